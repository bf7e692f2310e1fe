// Textures and the texture cache.
//
// A texture is a picture in memory (premultiplied ARGB, pixman). Textures are
// shared and reference-counted: the cache holds one reference per file and
// every sprite showing the picture holds another, so purging the cache never
// takes a picture away from a sprite.
//
// A missing or damaged image never fails: it becomes a placeholder of
// kPlaceholderSize (or the size given for its file name in the optional
// "placeholder-sizes.txt" of the asset folder, lines "NAME WIDTH HEIGHT"),
// drawn as a framed box that shows its file name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

typedef union pixman_image pixman_image_t;

namespace engine {

constexpr Size kPlaceholderSize{100.f, 100.f};

class Texture : public Ref {
public:
    // Takes ownership of premultiplied a8r8g8b8 pixels (malloc'ed, w*4 stride).
    static Texture* createWithPixels(int w, int h, std::uint32_t* pixels, std::string name);
    static Texture* createPlaceholder(const std::string& name, Size size);
    ~Texture() override;

    int width() const { return w_; }
    int height() const { return h_; }
    Size getContentSize() const { return Size(static_cast<float>(w_), static_cast<float>(h_)); }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    pixman_image_t* image() const { return image_; }
    const std::uint32_t* pixels() const { return pixels_; }

private:
    Texture() = default;
    int w_ = 0, h_ = 0;
    std::uint32_t* pixels_ = nullptr;
    pixman_image_t* image_ = nullptr;
    std::string name_;
    bool placeholder_ = false;
};

class TextureCache {
public:
    static TextureCache& instance();

    // The texture for an image file (searched through FileUtils); loads it on
    // first use. Never null.
    Texture* addImage(const std::string& file);
    void removeAllTextures();
    void removeUnusedTextures();
    std::size_t size() const { return textures_.size(); }
    // Reloads the placeholder size table from the asset folder.
    void reloadPlaceholderSizes();

private:
    std::map<std::string, Texture*> textures_;
    std::map<std::string, Size> placeholderSizes_;
    bool sizesLoaded_ = false;
};

}  // namespace engine
