// Textures and the texture cache.
//
// A texture is a picture in memory (premultiplied ARGB, pixman). Textures are
// shared and reference-counted: the cache holds one reference per file and
// every sprite showing the picture holds another, so purging the cache never
// takes a picture away from a sprite.
//
// A missing or damaged image never fails: it becomes a placeholder, a light
// translucent box with a dark frame, two diagonals and its file name written
// inside, so a screenshot shows what would be there. The placeholder is
// kPlaceholderSize unless a size table gives its size. Making one costs what
// a box costs: it has its size and name, and its pixels are painted the
// first time something asks for them (drawing it), then kept. A picture
// file's header is read from its first bytes before the rest; a picture
// whose header gives no size, or one over the placeholders' bounds, is not
// read on nor decoded, and a log line says why. A picture is decoded as the
// format its header names, whatever else its bytes could be taken for, and
// one that decodes to another size than its header gives is not kept (a log
// line says so too).
//
// The cache is bounded. Pictures no node shows any more (the cache holds
// their only reference) are released when the director retires a scene,
// and whenever the pictures in memory would pass the budget, the least
// recently asked for of those are released first; a picture handed out in
// the current frame is never among them, nor one a sprite still shows. The
// budget bounds what the cache's pictures take, painted placeholders and
// their tinted and turned copies included: a picture whose pixels alone
// pass it is not decoded (a log line says so), and when the pictures that
// must stay fill it, what would take more waits for room. A picture is then
// not decoded (its placeholder stands in, with a log line, and the file is
// tried again when next asked for once the placeholder has gone), a
// placeholder is not painted (it draws nothing until room is made, and the
// log says so once), a tint draws untinted and a turned copy is drawn
// afresh each time.
//
// Size tables: every file named "placeholder-sizes*.txt" in the asset search
// folders (for example "placeholder-sizes-frame.txt"), read as the asset
// tables of engine/AssetTables.h are. One entry a line:
//
//     # comment
//     GnRBench1.png 220 140
//     Gallery Frame 1.png 64 48   # names may hold spaces
//
// The last two words are the width and the height in pixels (1 to 8192),
// everything before them is the file name as the game asks for it, or that
// name in double quotes. Lines that do not parse are ignored. The first
// entry for a name wins, as the first folder does for assets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

typedef union pixman_image pixman_image_t;

namespace engine {

constexpr Size kPlaceholderSize{100.f, 100.f};

class Texture : public Ref {
public:
    // Takes ownership of premultiplied a8r8g8b8 pixels (malloc'ed, w*4 stride).
    // Both factories return an autoreleased texture.
    static Texture* createWithPixels(int w, int h, std::uint32_t* pixels, std::string name);
    static Texture* createPlaceholder(const std::string& name, Size size);
    // Paints w x h cleared pixels (premultiplied, w*4 stride) in place.
    using Painter = std::function<void(std::uint32_t* pixels, int w, int h)>;
    // A texture whose pixels paint draws the first time they are asked for.
    static Texture* createPainted(int w, int h, std::string name, Painter paint);
    ~Texture() override;

    int width() const { return w_; }
    int height() const { return h_; }
    Size getContentSize() const { return Size(static_cast<float>(w_), static_cast<float>(h_)); }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // A placeholder's (or a painted texture's) pixels are painted on the
    // first call of any of the accessors below. pixels() and image() are null
    // only when memory for them could not be had.
    // Every pixel fully opaque: it can be copied instead of blended.
    bool isOpaque() const;
    pixman_image_t* image() const;
    const std::uint32_t* pixels() const;
    // Whether its pixels are in memory (a painted one's only once painted).
    bool hasPixels() const { return pixels_ != nullptr; }
    // The memory its pixels take now, its tinted, turned and scaled copies
    // and what the canvas keeps of its rows included.
    std::size_t memoryBytes() const;

    // The picture multiplied by a colour (white gives the picture itself).
    // Made on first use; the last few colours are kept.
    pixman_image_t* tintedImage(Color3B color) const;
    const std::uint32_t* tintedPixels(Color3B color) const;
    // The picture as a component-alpha mask, for drawing it in one colour.
    pixman_image_t* maskImage() const;

    // Where each row of a picture changes what it is drawn over (Canvas):
    // its pixels [from, to) hold all that are not wholly transparent (and
    // perhaps a few transparent ones beside them), and [opaqueFrom, opaqueTo)
    // opaque ones only, the longest run of them or most of it.
    struct Row {
        std::int32_t from = 0, opaqueFrom = 0, opaqueTo = 0, to = 0;
    };
    struct Rows {
        bool found = false;  // looked for yet
        // Every colour channel within its alpha, as premultiplied pixels are.
        bool premultiplied = false;
        std::vector<Row> rows;
    };

    // The picture drawn once through a turned or scaled transform, for
    // sprites that stay still: drawing it again is a plain copy (Canvas).
    struct Turned {
        float a = 0, b = 0, c = 0, d = 0;  // the transform's linear part
        int fractionX = 0, fractionY = 0;  // its sub-pixel offset, in eighths
        Color3B color;
        // A scaled copy is found instead by the exact mapping it was drawn
        // through, canvas pixels to picture pixels in pixman's 16.16, and is
        // the w × h pixels that drawing covered.
        bool scaled = false;
        std::int32_t toPicture[6] = {};
        unsigned uses = 0;
        unsigned long long lastUse = 0;
        int left = 0, top = 0, w = 0, h = 0;  // the copy's box, from the whole-pixel offset
        std::uint32_t* pixels = nullptr;
        pixman_image_t* image = nullptr;
        Rows rows;  // of the copy
    };

private:
    friend class TextureCache;
    friend class Canvas;
    Texture() = default;
    // A texture holding the one reference the caller owns (not autoreleased).
    static Texture* make(int w, int h, std::uint32_t* pixels, std::string name, bool placeholder,
                         Painter paint = {});
    static Texture* makePlaceholder(const std::string& name, Size size);

    struct Tint {
        Color3B color;
        std::uint32_t* pixels = nullptr;
        pixman_image_t* image = nullptr;
    };
    const Tint& tint(Color3B color) const;
    // Paints a texture not painted yet; false if it has no pixels.
    bool painted() const;
    // Whether bytes more may be had for its pixels: within the cache's
    // budget for a picture of the cache, always for any other.
    bool roomFor(std::size_t bytes) const;
    void adoptPixels(std::uint32_t* pixels) const;

    int w_ = 0, h_ = 0;
    mutable std::uint32_t* pixels_ = nullptr;
    mutable pixman_image_t* image_ = nullptr;
    std::string name_;
    bool placeholder_ = false;
    mutable Painter paint_;  // until it has painted
    mutable bool opaque_ = false;
    mutable std::vector<Tint> tints_;  // most recently used last
    mutable pixman_image_t* mask_ = nullptr;
    mutable std::vector<Turned> turned_;
    mutable Rows rows_;                   // of the picture; a tint leaves them as they are
    bool cached_ = false;                 // held by the cache, within its budget
    mutable bool waitedForRoom_ = false;  // its painting was put off, and logged
};

// What the pictures of the cache may take (see the bound above).
constexpr std::size_t kTextureBudgetBytes = std::size_t{96} << 20;

class TextureCache {
public:
    static TextureCache& instance();
    ~TextureCache();

    // The texture for an image file (searched through FileUtils); loads it on
    // first use. Never null: a missing or damaged file gives a placeholder.
    // The pointer is good for the current frame; whatever keeps it longer
    // retains it (a sprite does).
    Texture* addImage(const std::string& file);
    // Both also forget which files were found missing or damaged, so that
    // such a file is looked for again when next asked for.
    void removeAllTextures();
    // Drops the textures no one but the cache holds.
    void removeUnusedTextures();
    std::size_t size() const { return textures_.size(); }
    // The memory the cached textures' pixels take now.
    std::size_t memoryBytes() const;
    void setMemoryBudget(std::size_t bytes);
    std::size_t memoryBudget() const { return budget_; }
    // The director's end of a frame: what was handed out so far may be
    // released from now on, and when a scene retired, every texture no one
    // but the cache holds is released.
    void frameEnded(bool sceneRetired);
    // Reloads the placeholder size tables from the asset folders. They are
    // also reloaded by themselves when the search folders change.
    void reloadPlaceholderSizes();
    // The size a placeholder for this file gets.
    Size placeholderSize(const std::string& file);

private:
    friend class Texture;
    TextureCache() = default;
    // Whether bytes more fit within the budget once unused textures are
    // released, least recently asked for first; those handed out this frame
    // and the one asking stay.
    bool makeRoom(std::size_t bytes, const Texture* asking);
    // The texture of a picture file, decoded when its header allows and its
    // pixels fit; null otherwise. unloadable: the file itself is at fault.
    Texture* decode(const std::string& file, bool& unloadable);
    // Drops the textures no one but the cache holds, remembering which
    // files gave placeholders.
    void releaseUnused();
    // Lets go of the cache's reference to a texture.
    static void letGo(Texture* texture);

    struct Entry {
        Texture* texture = nullptr;
        unsigned long long lastUse = 0;  // the request count when it was last asked for
    };
    std::map<std::string, Entry> textures_;
    std::size_t budget_ = kTextureBudgetBytes;
    unsigned long long requests_ = 0;
    unsigned long long requestsBeforeFrame_ = 0;  // at the end of the last frame
    std::map<std::string, Size> placeholderSizes_;
    // Files found missing or damaged since the last purge or change of the
    // search folders: asked for again, they are a placeholder at once.
    std::set<std::string> unloadable_;
    std::vector<std::string> sizesSearchPaths_;
    bool sizesLoaded_ = false;
};

}  // namespace engine
