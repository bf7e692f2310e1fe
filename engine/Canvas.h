// Canvas: a premultiplied ARGB picture that nodes draw into, backed by pixman.
//
// The canvas maps design space (origin lower left, y up) to its pixels
// (origin top left, y down) through designToPixel(); the window, headless
// screenshots and render textures all draw through this one path, so they
// show the same pixels.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Types.h"

typedef union pixman_image pixman_image_t;

namespace engine {

class Texture;

class Canvas {
public:
    // A canvas of w × h pixels showing a design board of designW × designH.
    Canvas(int w, int h, float designW = 1024.f, float designH = 768.f);
    // A canvas drawing into w × h pixels the caller owns (a locked window
    // texture, say), strideBytes a row (a multiple of 4, at least w * 4);
    // they must outlive the canvas. Nothing is drawn if the memory is unfit.
    Canvas(std::uint32_t* pixels, int w, int h, int strideBytes, float designW = 1024.f,
           float designH = 768.f);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    pixman_image_t* image() const { return image_; }
    // Premultiplied a8r8g8b8 pixels, stride() bytes a row.
    const std::uint32_t* pixels() const;
    int stride() const;

    void clear(Color4B color);
    const Affine& designToPixel() const { return designToPixel_; }

    struct Quad {
        const Texture* texture = nullptr;
        // Maps the texture's pixel rectangle (0,0)-(w,h), y up, into design space.
        Affine toDesign;
        std::uint8_t opacity = 255;
        Color3B color;  // multiplied in; white leaves the picture as it is
        bool flipX = false, flipY = false;
        // The picture's angle or shape changed since its last frame: while
        // it turns, a turned picture takes the nearest pixel, for speed.
        bool turning = false;
    };
    // Pictures are culled when they fall outside the canvas. Their filter is
    // picked per case: an unscaled, unrotated picture is copied at whole
    // pixels, flips and quarter turns use the nearest pixel, anything scaled
    // or turned otherwise is filtered bilinearly, except a turned picture
    // that is turning (see Quad::turning). A turned picture drawn the same
    // way twice is kept, turned, with its texture, so a sprite resting at an
    // angle costs a plain copy from then on; so is a scaled one, drawn from
    // then on with the very pixels it would have been drawn with.
    void drawTexture(const Quad& quad);
    // Draws only part of the picture: region is given in the quad's picture
    // space (texture pixels, y up, after its flips) and rounded to pixels.
    void drawTexture(const Quad& quad, const Rect& region);

    enum class Blend { Normal, Additive };
    // The texture as a mask filled with one colour (a white picture shows the
    // colour; alpha multiplies), through toDesign with the nearest pixel:
    // the cheap path for particles.
    void drawColored(const Texture& texture, const Affine& toDesign, Color4B color, Blend blend);
    // Another canvas's picture, its pixels mapped like a texture's.
    void drawCanvas(const Canvas& other, const Affine& toDesign, std::uint8_t opacity);
    // A filled rectangle in design space through a transform.
    void fillRect(const Rect& rect, const Affine& toDesign, Color4B color);

    // Straight (not premultiplied) RGBA copy, for saving and comparing.
    bool savePng(const std::string& path) const;

private:
    int w_, h_;
    int stride_;  // in bytes
    bool ownsBits_ = true;
    std::uint32_t* bits_ = nullptr;
    pixman_image_t* image_ = nullptr;
    Affine designToPixel_;
    pixman_image_t* opacityMasks_[256] = {};  // solid alpha masks, made on first use

    pixman_image_t* opacityMask(std::uint8_t opacity);
    // Draws a turned picture from the texture's kept copy for this transform;
    // false when there is none (yet) and it must be drawn directly.
    bool drawTurnedCopy(const Texture& texture, Color3B color, const Affine& m,
                        std::uint8_t opacity);
    // The same for a scaled picture, kept as it would be drawn directly, so
    // that drawing it from the copy gives the same pixels.
    bool drawScaledCopy(const Texture& texture, Color3B color, const Affine& m,
                        std::uint8_t opacity);
};

}  // namespace engine
