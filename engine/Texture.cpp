/*
 * Turns picture files and painter functions into premultiplied pixels and keeps those of the cache
 * within a memory budget. A name asked of the cache is checked by its header, given room and
 * decoded, or else gets a placeholder whose painting waits until its pixels are asked for.
 * Painting and tinting ask the cache for room in turn, so reading a cached texture can release
 * other, unused ones. The cache owns one reference to each of its textures and takes a count of 1
 * to mean that no one else holds it.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/AssetTables.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"
#include "engine/RenderImage.h"
#include "engine/detail/RenderText.h"

namespace engine {

// --- pixel helpers ---------------------------------------------------------

namespace detail {

// Cleared memory, so a painter starts from transparent pixels, and from the malloc family, since
// the pixels are later given to std::free. Sides below 1 count as 1, which avoids a request for
// zero bytes. Null when there is no memory.
std::uint32_t* allocatePixels(int w, int h) {
    const std::size_t count = static_cast<std::size_t>(std::max(w, 1)) * std::max(h, 1);
    return static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)));
}

namespace {

// Takes over an SDL surface of any format and returns its premultiplied pixels.
Pixels fromSurface(SDL_Surface* loaded) {
    Pixels out;
    if (loaded == nullptr) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The caller's surface is used up here whether or not the conversion worked, so it must not be
    // touched after the call.
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return out;

    out.data = allocatePixels(argb->w, argb->h);
    if (out.data != nullptr && SDL_LockSurface(argb) == 0) {
        out.width = argb->w;
        out.height = argb->h;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            // The source steps by its pitch in bytes, which may be more than w * 4; the copy is
            // packed without padding, as Texture expects.
            std::uint32_t* dst = out.data + static_cast<std::size_t>(y) * argb->w;
            for (int x = 0; x < argb->w; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                // Colour is scaled by alpha: red 200 at alpha 128 becomes about 100. Opaque pixels
                // would not change and are copied as they are.
                dst[x] = a == 255 ? p
                                  : packArgb(a, mul255((p >> 16) & 0xff, a),
                                             mul255((p >> 8) & 0xff, a), mul255(p & 0xff, a));
            }
        }
        SDL_UnlockSurface(argb);
    } else {
        std::free(out.data);
        out = Pixels();
    }
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace

namespace {

// The decoder of the format a header names, and only that one.
SDL_Surface* decodeAs(PictureType type, SDL_RWops* rw) {
    switch (type) {
        case PictureType::Png:
            return IMG_LoadPNG_RW(rw);
        case PictureType::Jpeg:
            return IMG_LoadJPG_RW(rw);
        case PictureType::Bmp:
            return IMG_LoadBMP_RW(rw);
        case PictureType::Unknown:
            break;
    }
    return nullptr;
}

// A JPEG's frame header usually comes within the first few kilobytes; what
// comes before it (an embedded thumbnail, a colour profile) may take more.
constexpr std::size_t kPictureHeadBytes = 64 * 1024;

}  // namespace

// Judges the header twice: acceptHead turns an unfit picture down from its first bytes, and the
// complete file is judged again, since a header cut short by the head was let through undecided.
// When refused holds a reason, that is logged instead of the reader's own.
bool readPictureFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     PictureHeader& header) {
    bytes.clear();
    header = {};
    if (path.empty()) return false;
    std::string refused;
    auto acceptHead = [&](const std::string& head) {
        const PictureHeader seen = readPictureHeader(head.data(), head.size());
        // Cut short by the head alone: the whole file says more.
        if (seen.cut && head.size() == kPictureHeadBytes) return true;
        // A header cut within a head shorter than 65536 bytes is also judged here, as waiting for
        // more is allowed for a full head alone.
        refused = refusePicture(seen, path, maxBytes);
        return refused.empty();
    };
    std::string why;
    if (!FileUtils::readRegularFile(path, kMaxPictureFileBytes, bytes, &why, acceptHead,
                                    kPictureHeadBytes)) {
        log("picture not loaded: %s",
            refused.empty() ? ("'" + path + "' " + why).c_str() : refused.c_str());
        return false;
    }
    header = readPictureHeader(bytes.data(), bytes.size());
    refused = refusePicture(header, path, maxBytes);
    if (refused.empty()) return true;
    log("picture not loaded: %s", refused.c_str());
    bytes.clear();
    return false;
}

Pixels decodePicture(const void* bytes, std::size_t size, const PictureHeader& header,
                     const std::string& name) {
    // SDL takes the size as an int, so a larger one could not be passed on without changing its
    // value.
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (rw == nullptr) return {};
    SDL_Surface* surface = decodeAs(header.type, rw);
    // The format's own loader leaves the stream open, so it is closed here whether decoding worked
    // or not.
    SDL_RWclose(rw);
    if (surface == nullptr) return {};
    // The header's size was checked, not the decoder's: they must agree.
    if (surface->w != header.width || surface->h != header.height) {
        log("picture not loaded: '%s' decodes to %d x %d pixels, its header gives %ld x %ld",
            name.c_str(), surface->w, surface->h, header.width, header.height);
        SDL_FreeSurface(surface);
        return {};
    }
    return fromSurface(surface);
}

// For bytes already in memory. It makes no room in the cache: maxBytes is the only budget applied
// here.
Pixels loadImageMemory(const void* bytes, std::size_t size, const std::string& name,
                       std::size_t maxBytes) {
    const PictureHeader header = readPictureHeader(bytes, size);
    const std::string refused = refusePicture(header, name, maxBytes);
    if (!refused.empty()) {
        log("picture not loaded: %s", refused.c_str());
        return {};
    }
    return decodePicture(bytes, size, header, name);
}

// PNG stores colour that is not multiplied by alpha, so the pixels are converted into a packed
// copy first. The stride is in bytes, which lets the rows of the source be wider than w.
bool writePng(const std::string& path, const std::uint32_t* pixels, int w, int h, int strideBytes,
              bool withAlpha) {
    if (pixels == nullptr || w <= 0 || h <= 0) return false;
    std::vector<std::uint32_t> straight(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                   static_cast<std::size_t>(y) * strideBytes);
        std::uint32_t* dst = straight.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (!withAlpha) {
                dst[x] = p | 0xff000000u;  // premultiplied colour is the colour over black
            } else if (a == 255 || a == 0) {
                dst[x] = a == 0 ? 0 : p;
            } else {
                // Divides alpha out again, rounding to nearest: 100 at alpha 128 gives (25500 +
                // 64) / 128 = 199, so a colour that began as 200 can come back one off. The cap
                // holds a channel that is greater than its alpha to 255.
                auto un = [a](std::uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
                dst[x] = packArgb(a, un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff));
            }
        }
    }

    // The surface borrows the memory of straight, which therefore has to live until the surface is
    // freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    const bool ok = FileUtils::writeThroughTemporary(
        path,
        [surface](int fd) {
            // Works on a duplicate descriptor, because fclose below closes the one it was given
            // and fd belongs to the caller of this function.
            std::FILE* file = fdopen(dup(fd), "wb");
            if (file == nullptr) return false;
            SDL_RWops* rw = SDL_RWFromFP(file, SDL_FALSE);
            const bool saved = rw != nullptr && IMG_SavePNG_RW(surface, rw, 0) == 0;
            if (rw != nullptr) SDL_RWclose(rw);  // leaves the file open
            // fclose stands first so that it runs even when saving failed. Its result counts
            // because buffered bytes may be written, and fail, only then.
            return std::fclose(file) == 0 && saved;
        },
        false);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace detail

// --- placeholder picture ---------------------------------------------------

namespace {

// A light colour of its own for each object: the hue comes from the file
// name without its digits and extension, so the frames and states of one
// object ("Pot1.png", "Pot2.png") share it and different objects tell apart.
Color4B placeholderFill(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // Without a dot, rfind gives npos and the whole name is hashed. Names made of digits alone
    // leave the hash at its start value and so share one colour.
    for (char c : name.substr(0, name.rfind('.'))) {
        if (c >= '0' && c <= '9') continue;
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The hue in sixths of the circle, from 0 up to but not including 6; its whole part picks the
    // case below. At 90 degrees it is 1.5: x is half the chroma, case 1 applies, and the colour
    // comes out as 200, 242, 157.
    const float hue = static_cast<float>(hash % 360u) / 60.f;
    const float saturation = 0.35f, value = 0.95f;
    const float chroma = value * saturation;
    const float x = chroma * (1.f - std::fabs(std::fmod(hue, 2.f) - 1.f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    const float m = value - chroma;
    auto byte = [m](float c) { return static_cast<std::uint8_t>(std::lround((c + m) * 255.f)); };
    return {byte(r), byte(g), byte(b), 150};
}

// Draws the missing-picture box: translucent fill, frame, diagonals, name.
void paintPlaceholder(std::uint32_t* px, int w, int h, const std::string& name) {
    const std::uint32_t fill = detail::premultiplied(placeholderFill(name));
    const std::uint32_t ink = detail::premultiplied({45, 45, 55, 255});
    const std::uint32_t line = detail::premultiplied({45, 45, 55, 160});
    auto at = [&](int x, int y) -> std::uint32_t& {
        return px[static_cast<std::size_t>(y) * w + x];
    };

    // The order of painting matters: the fill replaces every pixel, the frame covers the ends of
    // the diagonals, and the band dims what lies beneath before the name is drawn on it.
    std::fill(px, px + static_cast<std::size_t>(w) * h, fill);

    // Corner-to-corner diagonals, one pixel wide, stepping along the longer side.
    const int steps = std::max(w, h);
    // One step for each pixel of the longer side leaves no gaps. In a 100 x 50 box, i runs from 0
    // to 99 and the last step lands on x 99, y 49.
    for (int i = 0; i < steps; ++i) {
        const float t = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.f;
        const int x = std::min(w - 1, static_cast<int>(std::lround(t * static_cast<float>(w - 1))));
        const int y = std::min(h - 1, static_cast<int>(std::lround(t * static_cast<float>(h - 1))));
        at(x, y) = detail::over(line, at(x, y));
        at(w - 1 - x, y) = detail::over(line, at(w - 1 - x, y));
    }

    // The frame: whole rows at the top and bottom, short strips at the sides.
    const int frame = std::min(w, h) >= 8 ? 2 : 1;
    auto row = [&](int y) { return px + static_cast<std::size_t>(y) * w; };
    for (int y = 0; y < h; ++y) {
        if (y < frame || y >= h - frame) {
            std::fill(row(y), row(y) + w, ink);
        } else {
            std::fill(row(y), row(y) + std::min(frame, w), ink);
            std::fill(row(y) + std::max(0, w - frame), row(y) + w, ink);
        }
    }

    // The file name on a light band, so it reads over the diagonals.
    if (w < 16 || h < 10 || name.empty()) return;
    // An eighth of the shorter side, held between 9 and 14: a 100 x 100 box gets 12, a 64 x 48 box
    // gets 9 and a 220 x 140 box gets 14.
    const int fontPixels = std::clamp(std::min(w, h) / 8, 9, 14);
    TTF_Font* font = detail::openFont("", fontPixels);
    if (font == nullptr) return;
    const int margin = frame + 2;
    const auto lines = detail::wrapText(font, name, w - 2 * margin);
    const Size block = detail::measureLines(font, lines);
    // The band is kept inside the frame and centred in the box. The text is centred in the same
    // whole box, so the two line up.
    const int bandH = std::min(h - 2 * frame, static_cast<int>(block.height) + 2);
    const int bandW = std::min(w - 2 * frame, static_cast<int>(block.width) + 4);
    const int bandX = (w - bandW) / 2, bandY = (h - bandH) / 2;
    const std::uint32_t band = detail::premultiplied({255, 255, 255, 200});
    for (int y = bandY; y < bandY + bandH; ++y) {
        for (int x = bandX; x < bandX + bandW; ++x) at(x, y) = detail::over(band, at(x, y));
    }
    detail::drawLines(font, lines, {20, 20, 30, 255}, TextHAlignment::Center,
                      TextVAlignment::Center, px, w, h);
}

bool allOpaque(const std::uint32_t* px, std::size_t count) {
    return std::all_of(px, px + count, [](std::uint32_t p) { return (p >> 24) == 255; });
}

// The limit for each texture. A tint with pixels of its own takes as much memory as the picture
// itself.
constexpr std::size_t kKeptTints = 4;

}  // namespace

// --- Texture -----------------------------------------------------------------

Texture* Texture::make(int w, int h, std::uint32_t* pixels, std::string name, bool placeholder,
                       Painter paint) {
    // Owns pixels from the moment of the call: the failing paths free them, so the caller must
    // not. A texture that is returned carries one reference, which the caller has to keep, release
    // or autorelease.
    if ((pixels == nullptr && !paint) || w <= 0 || h <= 0) {
        std::free(pixels);
        return nullptr;
    }
    auto* t = new (std::nothrow) Texture();
    if (t == nullptr) {
        std::free(pixels);
        return nullptr;
    }
    t->w_ = w;
    t->h_ = h;
    t->name_ = std::move(name);
    t->placeholder_ = placeholder;
    if (pixels != nullptr) {
        t->adoptPixels(pixels);
    } else {
        t->paint_ = std::move(paint);
    }
    return t;
}

// The pixman image reads this same memory rather than a copy, so the pixels must outlive it.
// Opacity is worked out once here, so the pixels have to be complete by now.
void Texture::adoptPixels(std::uint32_t* pixels) const {
    pixels_ = pixels;
    opaque_ = allOpaque(pixels, static_cast<std::size_t>(w_) * h_);
    image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, pixels, w_ * 4);
}

Texture* Texture::makePlaceholder(const std::string& name, Size size) {
    // Rounded and then held to at least 1, so a size of 0 x 0 still gives a 1 x 1 texture that
    // make accepts. The painter captures its own copy of the name because it may run long after
    // this call.
    const int w = std::clamp(static_cast<int>(std::lround(size.width)), 1, detail::kMaxPictureSide);
    const int h =
        std::clamp(static_cast<int>(std::lround(size.height)), 1, detail::kMaxPictureSide);
    return make(w, h, nullptr, name, true,
                [name](std::uint32_t* px, int pw, int ph) { paintPlaceholder(px, pw, ph, name); });
}

// Passes itself along so that makeRoom does not release the very texture that is being painted or
// tinted. Textures outside the cache are not held to its budget.
bool Texture::roomFor(std::size_t bytes) const {
    return !cached_ || TextureCache::instance().makeRoom(bytes, this);
}

// Each accessor that needs pixels goes through here first. With no room the painter is kept and a
// later call tries again; once there is room it is used up, even if the allocation then fails.
bool Texture::painted() const {
    if (pixels_ != nullptr) return true;
    if (!paint_) return false;
    if (!roomFor(static_cast<std::size_t>(w_) * h_ * 4)) {
        // Put off until the pictures that stay leave room for it.
        if (!waitedForRoom_) {
            log("picture not drawn: '%s' is %d x %d pixels, and the pictures that stay in "
                "memory leave less than its %zu bytes of the %zu they may take",
                name_.c_str(), w_, h_, static_cast<std::size_t>(w_) * h_ * 4,
                TextureCache::instance().memoryBudget());
            waitedForRoom_ = true;
        }
        return false;
    }
    // Taken out before it runs: a painter that asked this same texture for its pixels would find
    // none left and get false, not run itself again.
    const Painter paint = std::move(paint_);
    paint_ = nullptr;  // tried once, whatever comes of it
    std::uint32_t* px = detail::allocatePixels(w_, h_);
    if (px == nullptr) return false;
    paint(px, w_, h_);
    adoptPixels(px);
    return true;
}

bool Texture::isOpaque() const {
    // painted() has to come first, as painting is what sets opaque_.
    return painted() && opaque_;
}

pixman_image_t* Texture::image() const {
    return painted() ? image_ : nullptr;
}

const std::uint32_t* Texture::pixels() const {
    return painted() ? pixels_ : nullptr;
}

// Four bytes a pixel, so a painted 100 x 100 placeholder counts 40000 and an unpainted one has no
// pixels to count. Copies that fell back to the picture have null pixels and add nothing; the mask
// shares the picture's pixels and is left out.
std::size_t Texture::memoryBytes() const {
    const std::size_t picture = static_cast<std::size_t>(w_) * h_ * 4;
    std::size_t bytes = pixels_ != nullptr ? picture : 0;
    for (const Tint& tint : tints_) bytes += tint.pixels != nullptr ? picture : 0;
    for (const Turned& turned : turned_) {
        if (turned.pixels != nullptr) bytes += static_cast<std::size_t>(turned.w) * turned.h * 4;
        bytes += turned.rows.rows.capacity() * sizeof(Row);
    }
    return bytes + rows_.rows.capacity() * sizeof(Row);
}

Texture* Texture::createWithPixels(int w, int h, std::uint32_t* pixels, std::string name) {
    Texture* t = make(w, h, pixels, std::move(name), false);
    if (t != nullptr) t->autorelease();
    return t;
}

Texture* Texture::createPainted(int w, int h, std::string name, Painter paint) {
    Texture* t = paint ? make(w, h, nullptr, std::move(name), false, std::move(paint)) : nullptr;
    if (t != nullptr) t->autorelease();
    return t;
}

Texture* Texture::createPlaceholder(const std::string& name, Size size) {
    Texture* t = makePlaceholder(name, size);
    if (t != nullptr) t->autorelease();
    return t;
}

// The pixman images are let go before the memory they read. pixels_ goes last because both mask_
// and image_ look into it.
Texture::~Texture() {
    for (Turned& turned : turned_) {
        if (turned.image != nullptr) pixman_image_unref(turned.image);
        std::free(turned.pixels);
    }
    for (Tint& tint : tints_) {
        pixman_image_unref(tint.image);
        std::free(tint.pixels);
    }
    if (mask_ != nullptr) pixman_image_unref(mask_);
    if (image_ != nullptr) pixman_image_unref(image_);
    std::free(pixels_);
}

// Needs a painted texture, since it reads pixels_ and image_ directly. The reference it returns
// points into tints_ and may be invalid after the next call, which can reorder or shrink the
// vector.
const Texture::Tint& Texture::tint(Color3B color) const {
    auto found = std::find_if(tints_.begin(), tints_.end(),
                              [color](const Tint& t) { return t.color == color; });
    if (found != tints_.end()) {
        // With red, green, blue and grey kept, asking for green leaves red, blue, grey, green; red
        // is still the first to go.
        std::rotate(found, found + 1, tints_.end());  // now the most recent
        return tints_.back();
    }
    // The oldest tint goes before room is asked for, so that its memory no longer counts against
    // the budget.
    if (tints_.size() == kKeptTints) {
        pixman_image_unref(tints_.front().image);
        std::free(tints_.front().pixels);
        tints_.erase(tints_.begin());
    }

    // Premultiplied channels times the colour stay premultiplied.
    const bool room = roomFor(static_cast<std::size_t>(w_) * h_ * 4);
    Tint made{color, room ? detail::allocatePixels(w_, h_) : nullptr, nullptr};
    const std::size_t count = static_cast<std::size_t>(w_) * h_;
    if (made.pixels != nullptr) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = pixels_[i];
            made.pixels[i] = detail::packArgb(p >> 24, detail::mul255((p >> 16) & 0xff, color.r),
                                              detail::mul255((p >> 8) & 0xff, color.g),
                                              detail::mul255(p & 0xff, color.b));
        }
        made.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, made.pixels, w_ * 4);
    }
    if (made.image == nullptr) {  // no memory or no room: draw untinted rather than nothing
        std::free(made.pixels);
        made.pixels = nullptr;
        // Takes a reference of its own, so that eviction and the destructor can unref this entry
        // like any other.
        made.image = pixman_image_ref(image_);
    }
    tints_.push_back(made);
    return tints_.back();
}

// The image is borrowed: a tinted one may be freed once kKeptTints other colours have been asked
// for. White uses no tint entry.
pixman_image_t* Texture::tintedImage(Color3B color) const {
    if (!painted()) return nullptr;
    if (color == Color3B::White) return image_;
    return tint(color).image;
}

const std::uint32_t* Texture::tintedPixels(Color3B color) const {
    if (!painted()) return nullptr;
    if (color == Color3B::White) return pixels_;
    const Tint& t = tint(color);
    // A tint that fell back has no pixels, so the picture's own stand in, matching what
    // tintedImage gives for that colour.
    return t.pixels != nullptr ? t.pixels : pixels_;
}

// A second image over the same pixels, because component alpha is a property of the whole image
// and must not change how image_ is used.
pixman_image_t* Texture::maskImage() const {
    if (mask_ == nullptr && painted()) {
        mask_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, pixels_, w_ * 4);
        if (mask_ != nullptr) pixman_image_set_component_alpha(mask_, 1);
    }
    return mask_;
}

// --- TextureCache ------------------------------------------------------------

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& file) {
    // The counter serves as a clock: a higher lastUse means asked for more recently, and makeRoom
    // compares it with the mark set at the end of the last frame.
    const unsigned long long request = ++requests_;
    auto found = textures_.find(file);
    if (found != textures_.end()) {
        found->second.lastUse = request;
        return found->second.texture;
    }

    // A file found missing or damaged before is not looked for again: its
    // placeholder is what the cache would still hold had it kept it.
    const Size size = placeholderSize(file);  // reloads the tables when the folders changed
    Texture* texture = nullptr;
    // Tested only after placeholderSize, whose reload empties unloadable_, so a change of search
    // folders gives the file another try.
    if (unloadable_.count(file) == 0) {
        bool unloadable = false;
        texture = decode(file, unloadable);
        if (unloadable) unloadable_.insert(file);
    }
    if (texture == nullptr) texture = Texture::makePlaceholder(file, size);
    if (texture == nullptr) texture = Texture::makePlaceholder(file, Size(1, 1));  // out of memory
    // Set before anything can ask for the pixels, so that the first painting already counts
    // against the budget. The reference from make passes to the cache and is given up in letGo.
    texture->cached_ = true;
    textures_.emplace(file, Entry{texture, request});
    return texture;
}

// unloadable starts out true, so the early returns blame the file. It is cleared when only room
// was lacking and when a texture was made, and addImage remembers the name otherwise.
Texture* TextureCache::decode(const std::string& file, bool& unloadable) {
    unloadable = true;
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    std::string bytes;
    detail::PictureHeader header;
    if (!detail::readPictureFile(path, budget_, bytes, header)) return nullptr;
    // Room is made before decoding asks for the memory.
    if (!makeRoom(header.pixelBytes(), nullptr)) {
        unloadable = false;  // the file is sound: it may fit later
        log("picture not loaded: '%s' is %ld x %ld pixels, and the pictures that stay in "
            "memory leave less than its %zu bytes of the %zu they may take",
            path.c_str(), header.width, header.height, header.pixelBytes(), budget_);
        return nullptr;
    }
    detail::Pixels decoded = detail::decodePicture(bytes.data(), bytes.size(), header, path);
    if (decoded.data == nullptr) return nullptr;
    Texture* texture = Texture::make(decoded.width, decoded.height, decoded.data, file, false);
    if (texture != nullptr) unloadable = false;
    return texture;
}

void TextureCache::letGo(Texture* texture) {
    // Cleared before the release, which may delete the texture. One that a sprite still holds
    // lives on outside the budget.
    texture->cached_ = false;  // a sprite may keep it: it is no longer the cache's
    texture->release();
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) letGo(entry.second.texture);
    textures_.clear();
    unloadable_.clear();
}

void TextureCache::removeUnusedTextures() {
    releaseUnused();
    unloadable_.clear();
}

// Leaves unloadable_ alone, unlike removeUnusedTextures, so the end of a scene does not cause
// missing files to be looked for again.
void TextureCache::releaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->referenceCount() == 1) {
            letGo(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Added up afresh each time, because a texture grows after it was cached, when it is painted,
// tinted or turned.
std::size_t TextureCache::memoryBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) bytes += entry.second.texture->memoryBytes();
    return bytes;
}

// The result is not used: pictures still held elsewhere or handed out this frame stay, even if
// they exceed a smaller budget.
void TextureCache::setMemoryBudget(std::size_t bytes) {
    budget_ = bytes;
    makeRoom(0, nullptr);
}

// Moves the mark that protects recent pictures. If 40 requests were made so far, a picture asked
// for as number 41 in the next frame is passed over by makeRoom until this runs again.
void TextureCache::frameEnded(bool sceneRetired) {
    requestsBeforeFrame_ = requests_;
    if (sceneRetired) releaseUnused();
}

bool TextureCache::makeRoom(std::size_t bytes, const Texture* asking) {
    // Also keeps budget_ - bytes, which is unsigned, from wrapping round in the tests below.
    if (bytes > budget_) return false;
    std::size_t held = memoryBytes();
    if (held <= budget_ - bytes) return true;
    std::vector<std::map<std::string, Entry>::iterator> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture != asking && it->second.texture->referenceCount() == 1 &&
            it->second.lastUse <= requestsBeforeFrame_)
            unused.push_back(it);
    }
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    // Oldest first, and only as many as needed: with a budget of 96 MiB, 90 held and 10 wanted, it
    // stops once 86 or less is held. Erasing from a map leaves the other saved iterators valid.
    for (auto it : unused) {
        if (held <= budget_ - bytes) break;
        // Measured before letGo, after which the texture may be gone.
        held -= it->second.texture->memoryBytes();
        letGo(it->second.texture);
        textures_.erase(it);
    }
    return held <= budget_ - bytes;
}

// Placeholders already in the cache keep the size they were made with; the new sizes count for
// those made later.
void TextureCache::reloadPlaceholderSizes() {
    placeholderSizes_.clear();
    unloadable_.clear();
    sizesSearchPaths_ = FileUtils::instance().getSearchPaths();
    sizesLoaded_ = true;
    // WIDTH HEIGHT in pixels; an entry out of range is skipped, so a later
    // one for the name may count.
    for (const detail::AssetTableEntry& entry :
         detail::readAssetTables(sizesSearchPaths_, "placeholder-sizes", 2)) {
        const double w = entry.numbers[0], h = entry.numbers[1];
        if (w < 1 || w > 8192 || h < 1 || h > 8192) continue;
        // emplace does not replace an existing entry, which is how the first valid one for a name
        // wins.
        placeholderSizes_.emplace(entry.name, Size(static_cast<float>(w), static_cast<float>(h)));
    }
}

Size TextureCache::placeholderSize(const std::string& file) {
    // sizesLoaded_ is needed as well, since an empty list of search paths would equal the empty
    // one the cache starts with and the tables would not be read.
    if (!sizesLoaded_ || sizesSearchPaths_ != FileUtils::instance().getSearchPaths()) {
        reloadPlaceholderSizes();
    }
    auto found = placeholderSizes_.find(file);
    return found != placeholderSizes_.end() ? found->second : kPlaceholderSize;
}

}  // namespace engine
