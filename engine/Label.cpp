/*
 * Finds and caches fonts, breaks text into lines that fit a width, and measures and draws those
 * lines into 32-bit pixels; the Label node is built on these steps. A new string or text colour
 * goes through rebuild(), which opens the font, wraps, measures, sets the content size and creates
 * a texture with a paint callback. draw() only submits that texture. Font pointers come from one
 * cache for the whole program, so a callback that runs later can still use the one it captured.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/Canvas.h"
#include "engine/FileUtils.h"
#include "engine/RenderImage.h"
#include "engine/Texture.h"
#include "engine/detail/RenderText.h"

namespace engine {

// --- fonts -------------------------------------------------------------------

namespace detail {

namespace {

// Where systems keep their fonts; searched at run time for the fallback.
const char* const kFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts",
                                    "/usr/X11R6/lib/X11/fonts", "/System/Library/Fonts",
                                    "/Library/Fonts"};
const char* const kPreferredFonts[] = {"DejaVuSans.ttf", "LiberationSans-Regular.ttf",
                                       "FreeSans.ttf"};

// The first preferred font found under the font folders, else any TrueType.
std::string findSystemFont() {
    namespace fs = std::filesystem;
    std::string anyFont;
    std::map<std::string, std::string> found;
    for (const char* folder : kFontFolders) {
        // Each folder gets its own error code: a folder that is missing or cannot be walked ends
        // its own loop, and the search goes on with the next one.
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            const std::string ext = it->path().extension().string();
            if (ext != ".ttf" && ext != ".TTF") continue;
            // emplace keeps the first path seen for a file name, so a copy in an earlier folder
            // wins over one in a later folder.
            found.emplace(name, it->path().string());
            if (anyFont.empty()) anyFont = it->path().string();
        }
    }
    // The order of preference counts here, not the order of discovery, which is why the walk above
    // has to finish before a font is chosen.
    for (const char* preferred : kPreferredFonts) {
        auto hit = found.find(preferred);
        if (hit != found.end()) return hit->second;
    }
    return anyFont;
}

// Fonts stay open for the life of the program, one per file and size.
class FontCache {
public:
    static FontCache& instance() {
        static FontCache cache;
        return cache;
    }
    // Fonts must be closed while SDL_ttf is still initialised, so TTF_Quit comes last. Remembered
    // failures are null entries and are skipped.
    ~FontCache() {
        for (auto& entry : fonts_) {
            if (entry.second != nullptr) TTF_CloseFont(entry.second);
        }
        if (ready_) TTF_Quit();
    }

    TTF_Font* open(const std::string& path, int pixelSize) {
        // A failed TTF_Init is tried again at the next call. Returning null here stores nothing,
        // so a font asked for too early is not remembered as a failure.
        if (!ready_) ready_ = TTF_Init() == 0;
        if (!ready_ || path.empty()) return nullptr;
        auto key = std::make_pair(path, pixelSize);
        auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        fonts_.emplace(std::move(key), font);  // a failure is remembered too
        return font;
    }

    const std::string& systemFont() {
        // The flag, not the string, records that the search is done: a machine without fonts
        // leaves the path empty, and the folders are still walked only once.
        if (!systemSearched_) {
            systemFont_ = findSystemFont();
            systemSearched_ = true;
        }
        return systemFont_;
    }

private:
    FontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::string systemFont_;
    bool systemSearched_ = false;
    bool ready_ = false;
};

// Text that is empty or cannot be measured counts as 0 wide, so the wrapping code treats it as
// fitting.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the first `chars` UTF-8 characters of s.
std::size_t utf8Prefix(const std::string& s, int chars) {
    std::size_t i = 0;
    for (; i < s.size() && chars > 0; --chars) {
        // Steps over a lead byte, then over its continuation bytes (10xxxxxx). For "aéb" and chars
        // = 2, i goes to 1, then to 2 and on to 3, so the cut never splits the é.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Breaks a word too wide for the line between characters.
void breakWord(TTF_Font* font, std::string word, int maxWidth, std::vector<std::string>& lines,
               std::string& rest) {
    while (textWidth(font, word) > maxWidth) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(font, word.c_str(), maxWidth, &extent, &count);
        // At least one character is taken even when none fits; a cut of 0 would repeat this loop
        // forever.
        const std::size_t cut = utf8Prefix(word, std::max(count, 1));
        // A single character wider than the line cannot be split, so it is left whole as the rest.
        if (cut >= word.size()) break;
        lines.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
    rest = std::move(word);
}

}  // namespace

TTF_Font* openFont(const std::string& fontFile, int pixelSize) {
    FontCache& cache = FontCache::instance();
    // Keeps the size in a range that can be opened; a font size that rounds to 0 becomes 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    TTF_Font* font = nullptr;
    if (!fontFile.empty()) {
        font = cache.open(FileUtils::instance().fullPathForFilename(fontFile), pixelSize);
    }
    // Reached when no file was named and also when the named one would not open. The result is
    // still null if no system font opens, so callers have to check it.
    if (font == nullptr) font = cache.open(cache.systemFont(), pixelSize);
    return font;
}

std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        // Without a further newline, npos - start exceeds what is left and substr stops at the end
        // of the text.
        const std::string paragraph = text.substr(start, newline - start);
        if (maxWidth <= 0 || font == nullptr) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                // Spaces only separate words here: leading ones vanish and a run becomes the
                // single space added below. Text that is not wrapped keeps its spaces as they are.
                const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
                if (wordStart == std::string::npos) break;
                const std::size_t wordEnd =
                    std::min(paragraph.find(' ', wordStart), paragraph.size());
                const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
                at = wordEnd;
                const std::string joined = line.empty() ? word : line + " " + word;
                if (textWidth(font, joined) <= maxWidth) {
                    line = joined;
                    continue;
                }
                // An empty line is not pushed, so an overlong first word leaves no blank line
                // above it. With a width of 100 and two words 60 wide, the first is pushed here
                // and the second, which fits alone, becomes the new line through breakWord().
                if (!line.empty()) lines.push_back(line);
                breakWord(font, word, maxWidth, lines, line);
            }
            // Pushed even when empty, so blank paragraphs keep their height: "a\n\nb" gives three
            // lines, and a trailing newline adds an empty one.
            lines.push_back(line);
        }
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

Size measureLines(TTF_Font* font, const std::vector<std::string>& lines) {
    if (font == nullptr || lines.empty()) return {};
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, textWidth(font, line));
    // Only the first line counts with its full height, the others with the line skip: height 20,
    // skip 24 and three lines give 20 + 2 * 24 = 68.
    const int height =
        TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font);
    return Size(static_cast<float>(widest), static_cast<float>(height));
}

void drawLines(TTF_Font* font, const std::vector<std::string>& lines, Color4B color,
               TextHAlignment h, TextVAlignment v, std::uint32_t* pixels, int w, int hgt) {
    if (font == nullptr || pixels == nullptr) return;
    const Size block = measureLines(font, lines);
    // May turn negative when the text is taller than the picture; the row loop below clips what
    // sticks out.
    int top = 0;
    if (v == TextVAlignment::Center) top = (hgt - static_cast<int>(block.height)) / 2;
    if (v == TextVAlignment::Bottom) top = hgt - static_cast<int>(block.height);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineTop = top + static_cast<int>(i) * TTF_FontLineSkip(font);
        if (lines[i].empty() || lineTop >= hgt) continue;
        // Glyph coverage in white; the colour is applied while blending.
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, lines[i].c_str(), {255, 255, 255, 255});
        if (text == nullptr) continue;
        // The conversion guarantees that alpha sits in the top byte, where the blending loop reads
        // it.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(text);
        if (argb == nullptr) continue;

        int left = 0;
        if (h == TextHAlignment::Center) left = (w - argb->w) / 2;
        if (h == TextHAlignment::Right) left = w - argb->w;
        SDL_LockSurface(argb);
        // Starts at the first row inside the picture: with lineTop = -3, y begins at 3 and writes
        // to row 0. The x loop clips the left and right edges the same way.
        for (int y = std::max(0, -lineTop); y < argb->h && lineTop + y < hgt; ++y) {
            // pitch is in bytes and may include padding, so the row is found before the cast; the
            // target rows are packed, w pixels each.
            const auto* src = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            std::uint32_t* dst = pixels + static_cast<std::size_t>(lineTop + y) * w;
            for (int x = std::max(0, -left); x < argb->w && left + x < w; ++x) {
                const std::uint32_t coverage = src[x] >> 24;
                if (coverage == 0) continue;
                Color4B ink = color;
                ink.a = static_cast<std::uint8_t>(mul255(color.a, coverage));
                dst[left + x] = over(premultiplied(ink), dst[left + x]);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
}

}  // namespace detail

// --- Label -------------------------------------------------------------------

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size box, TextHAlignment h, TextVAlignment v) {
    return initAutoreleased(new (std::nothrow) Label(), text, fontFile, fontSize, box, h, v);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                 TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    font_ = fontFile;
    fontSize_ = fontSize;
    // Negative sizes become 0, which means no box. A height given without a width has no effect in
    // rebuild().
    box_ = Size(std::max(0.f, box.width), std::max(0.f, box.height));
    h_ = h;
    v_ = v;
    rebuild();
    return true;
}

Label::~Label() {
    if (texture_ != nullptr) texture_->release();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    rebuild();
}

void Label::rebuild() {
    // The old texture goes first, so every early return below leaves the label without one and
    // draw() then does nothing.
    if (texture_ != nullptr) texture_->release();
    texture_ = nullptr;

    TTF_Font* font = detail::openFont(font_, static_cast<int>(std::lround(fontSize_)));
    const bool boxed = box_.width > 0.f;
    const int wrapWidth = boxed ? static_cast<int>(std::floor(box_.width)) : 0;
    const auto lines =
        text_.empty() ? std::vector<std::string>() : detail::wrapText(font, text_, wrapWidth);
    const Size textSize = detail::measureLines(font, lines);
    // A box of zero height is as high as its text.
    const Size size =
        boxed ? Size(box_.width, box_.height > 0.f ? box_.height : textSize.height) : textSize;
    // Set before the early return, so a label without a picture still reports its size: an empty
    // string in a box keeps the box's width.
    setContentSize(size);

    // Rounding up keeps a fractional edge from being cut off: a height of 20.4 needs 21 rows, and
    // draw() moves the picture down by 0.6 to make up for it.
    const int w = static_cast<int>(std::ceil(size.width));
    const int h = static_cast<int>(std::ceil(size.height));
    if (w <= 0 || h <= 0 || font == nullptr) return;
    // The text is drawn the first time the label is (fonts stay open).
    texture_ =
        Texture::createPainted(w, h, text_,
                               [font, lines, color = textColor_, across = h_, down = v_](
                                   std::uint32_t* px, int pw, int ph) {
                                   // Works on copies of the lines, colour and alignment rather
                                   // than on the label, which may have changed by the time this
                                   // runs.
                                   detail::drawLines(font, lines, color, across, down, px, pw, ph);
                               });
    // This reference is the label's own; rebuild() and the destructor release it.
    if (texture_ != nullptr) texture_->retain();
}

void Label::draw(Canvas& canvas, const Affine& nodeToWorld) {
    if (texture_ == nullptr || getOpacity() == 0) return;
    Canvas::Quad quad;
    quad.texture = texture_;
    // The picture is rounded up to whole pixels; its top edge stays at the top.
    quad.toDesign =
        nodeToWorld *
        Affine::translation(0.f, getContentSize().height - static_cast<float>(texture_->height()));
    quad.opacity = getOpacity();
    // Read afresh at each draw, unlike the text colour, which is already in the pixels and needs
    // rebuild() to change.
    quad.color = getColor();
    canvas.drawTexture(quad);
}

}  // namespace engine
