#include "engine/Canvas.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Texture.h"
#include "engine/detail/RenderImage.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-4f;
// pixman's 16.16 fixed point holds magnitudes below 32768; stay clear of it.
constexpr float kFixedLimit = 32000.f;

bool isZero(float v) {
    return std::fabs(v) < kEpsilon;
}
bool isUnit(float v) {
    return std::fabs(std::fabs(v) - 1.f) < kEpsilon;
}

enum class Sampling { Copy, Nearest, Bilinear };

// The cheapest filter that draws the mapping right: a plain copy for a
// whole-pixel move, the nearest pixel for flips and quarter turns (pixels
// land on pixels), bilinear for everything scaled or turned otherwise.
Sampling samplingFor(const Affine& m) {
    if (isZero(m.b) && isZero(m.c) && isUnit(m.a) && isUnit(m.d)) {
        return m.a > 0.f && m.d > 0.f ? Sampling::Copy : Sampling::Nearest;
    }
    if (isZero(m.a) && isZero(m.d) && isUnit(m.b) && isUnit(m.c)) return Sampling::Nearest;
    return Sampling::Bilinear;
}

pixman_color_t pixmanColor(Color4B c) {
    const std::uint32_t p = detail::premultiplied(c);
    auto wide = [p](int shift) { return static_cast<std::uint16_t>(((p >> shift) & 0xff) * 257); };
    return {wide(16), wide(8), wide(0), wide(24)};
}

struct Bounds {
    float minX, minY, maxX, maxY;
};

// Where a w × h rectangle lands through m.
Bounds boundsOf(const Affine& m, float w, float h) {
    const Vec2 p[4] = {m.apply({0.f, 0.f}), m.apply({w, 0.f}), m.apply({0.f, h}), m.apply({w, h})};
    Bounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& q : p) {
        b.minX = std::min(b.minX, q.x);
        b.maxX = std::max(b.maxX, q.x);
        b.minY = std::min(b.minY, q.y);
        b.maxY = std::max(b.maxY, q.y);
    }
    return b;
}

// False for anything that cannot show on a w × h canvas: off the canvas,
// not finite (sprites parked at 1e10 and beyond), or flattened to nothing.
bool mayShow(const Bounds& b, int w, int h) {
    if (!(std::isfinite(b.minX) && std::isfinite(b.maxX) && std::isfinite(b.minY) &&
          std::isfinite(b.maxY))) {
        return false;
    }
    return b.maxX > 0.f && b.maxY > 0.f && b.minX < static_cast<float>(w) &&
           b.minY < static_cast<float>(h) && b.maxX - b.minX > 0.f && b.maxY - b.minY > 0.f;
}

pixman_fixed_t fixed(float v) {
    return pixman_double_to_fixed(static_cast<double>(v));
}

struct Target {
    pixman_image_t* image;
    int w, h;
};

struct Pass {
    pixman_op_t op = PIXMAN_OP_OVER;
    pixman_image_t* src = nullptr;
    pixman_image_t* mask = nullptr;
    // The one of src and mask whose pixels the mapping places; the other is solid.
    pixman_image_t* shaped = nullptr;
    bool opaque = false;       // the shaped picture has no transparent pixel
    bool nearestOnly = false;  // trade bilinear filtering for speed
};

// Composites a w × h picture whose pixel space maps to canvas pixels through m.
void composite(const Target& dst, const Pass& layer, int w, int h, Affine m) {
    const Bounds bounds = boundsOf(m, static_cast<float>(w), static_cast<float>(h));
    if (!mayShow(bounds, dst.w, dst.h)) return;

    Sampling sampling = samplingFor(m);
    if (layer.nearestOnly && sampling == Sampling::Bilinear) sampling = Sampling::Nearest;
    if (sampling != Sampling::Bilinear) {
        // Whole-pixel placement keeps copies and quarter turns exact.
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }

    if (sampling == Sampling::Copy) {
        // Plain composite; pixman clips to the canvas and to the picture.
        const pixman_op_t op = layer.op == PIXMAN_OP_OVER && layer.opaque && layer.mask == nullptr
                                   ? PIXMAN_OP_SRC
                                   : layer.op;
        pixman_image_set_transform(layer.shaped, nullptr);
        pixman_image_composite32(op, layer.src, layer.mask, dst.image, 0, 0, 0, 0,
                                 static_cast<int>(m.tx), static_cast<int>(m.ty), w, h);
        return;
    }

    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.minY)));
    const int x1 = std::min(dst.w, static_cast<int>(std::ceil(bounds.maxX)));
    const int y1 = std::min(dst.h, static_cast<int>(std::ceil(bounds.maxY)));
    if (x0 >= x1 || y0 >= y1) return;
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f)) return;

    // pixman maps canvas pixels back to picture pixels. Measuring from the
    // corner of the drawn box keeps every entry small enough for its fixed
    // point; a picture shrunk beyond that is well under a pixel anyway.
    const Affine inv =
        m.inverse() * Affine::translation(static_cast<float>(x0), static_cast<float>(y0));
    for (float v : {inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty}) {
        if (!(std::fabs(v) < kFixedLimit)) return;
    }
    pixman_transform_t t = {{{fixed(inv.a), fixed(inv.c), fixed(inv.tx)},
                             {fixed(inv.b), fixed(inv.d), fixed(inv.ty)},
                             {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(layer.shaped, &t);
    pixman_image_set_filter(
        layer.shaped,
        sampling == Sampling::Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(layer.op, layer.src, layer.mask, dst.image, 0, 0, 0, 0, x0, y0,
                             x1 - x0, y1 - y0);
    pixman_image_set_transform(layer.shaped, nullptr);
}

// Picture rows run downwards; picture space in design terms runs upwards.
Affine rowsUp(int h) {
    return Affine{1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(h)};
}

Affine flips(bool flipX, bool flipY, int w, int h) {
    return Affine{flipX ? -1.f : 1.f,
                  0.f,
                  0.f,
                  flipY ? -1.f : 1.f,
                  flipX ? static_cast<float>(w) : 0.f,
                  flipY ? static_cast<float>(h) : 0.f};
}

}  // namespace

Canvas::Canvas(int w, int h, float designW, float designH)
    : w_(std::max(w, 1)), h_(std::max(h, 1)) {
    bits_ = detail::allocatePixels(w_, h_);
    image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, bits_, w_ * 4);
    designToPixel_.a = designW > 0.f ? static_cast<float>(w_) / designW : 1.f;
    designToPixel_.d = designH > 0.f ? -static_cast<float>(h_) / designH : -1.f;
    designToPixel_.ty = static_cast<float>(h_);
}

Canvas::~Canvas() {
    for (pixman_image_t* mask : opacityMasks_) {
        if (mask != nullptr) pixman_image_unref(mask);
    }
    if (image_ != nullptr) pixman_image_unref(image_);
    std::free(bits_);
}

const std::uint32_t* Canvas::pixels() const {
    return bits_;
}

int Canvas::stride() const {
    return w_ * 4;
}

void Canvas::clear(Color4B color) {
    if (bits_ == nullptr) return;
    if (color.a == 0) {
        std::memset(bits_, 0, static_cast<std::size_t>(w_) * h_ * 4);
        return;
    }
    std::fill(bits_, bits_ + static_cast<std::size_t>(w_) * h_, detail::premultiplied(color));
}

pixman_image_t* Canvas::opacityMask(std::uint8_t opacity) {
    if (opacity == 255) return nullptr;
    pixman_image_t*& mask = opacityMasks_[opacity];
    if (mask == nullptr) {
        const pixman_color_t alpha = {0, 0, 0, static_cast<std::uint16_t>(opacity * 257)};
        mask = pixman_image_create_solid_fill(&alpha);
    }
    return mask;
}

void Canvas::drawTexture(const Quad& quad) {
    if (quad.texture == nullptr || quad.opacity == 0 || image_ == nullptr) return;
    const Texture& texture = *quad.texture;
    Pass layer;
    layer.src = layer.shaped = texture.tintedImage(quad.color);
    layer.mask = opacityMask(quad.opacity);
    layer.opaque = texture.isOpaque();
    const int w = texture.width(), h = texture.height();
    composite({image_, w_, h_}, layer, w, h,
              designToPixel_ * quad.toDesign * flips(quad.flipX, quad.flipY, w, h) * rowsUp(h));
}

void Canvas::drawTexture(const Quad& quad, const Rect& region) {
    if (quad.texture == nullptr || quad.opacity == 0 || image_ == nullptr) return;
    const Texture& texture = *quad.texture;
    const int w = texture.width(), h = texture.height();

    // The region in picture rows: undo the flips, then turn y downwards.
    const Bounds r = boundsOf(rowsUp(h) * flips(quad.flipX, quad.flipY, w, h) *
                                  Affine::translation(region.origin.x, region.origin.y),
                              region.size.width, region.size.height);
    auto pixel = [](float v, int limit) {
        return std::isfinite(v) ? std::clamp(static_cast<int>(std::lround(v)), 0, limit) : 0;
    };
    const int x0 = pixel(r.minX, w), x1 = pixel(r.maxX, w);
    const int y0 = pixel(r.minY, h), y1 = pixel(r.maxY, h);
    if (x0 >= x1 || y0 >= y1) return;

    // A view into the texture's own pixels, no copy.
    auto* first = const_cast<std::uint32_t*>(texture.tintedPixels(quad.color)) +
                  static_cast<std::size_t>(y0) * w + x0;
    pixman_image_t* view =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, x1 - x0, y1 - y0, first, w * 4);
    if (view == nullptr) return;
    Pass layer;
    layer.src = layer.shaped = view;
    layer.mask = opacityMask(quad.opacity);
    layer.opaque = texture.isOpaque();
    composite({image_, w_, h_}, layer, x1 - x0, y1 - y0,
              designToPixel_ * quad.toDesign * flips(quad.flipX, quad.flipY, w, h) * rowsUp(h) *
                  Affine::translation(static_cast<float>(x0), static_cast<float>(y0)));
    pixman_image_unref(view);
}

void Canvas::drawColored(const Texture& texture, const Affine& toDesign, Color4B color,
                         Blend blend) {
    if (color.a == 0 || image_ == nullptr) return;
    const pixman_color_t fill = pixmanColor(color);
    pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
    if (solid == nullptr) return;
    Pass layer;
    layer.op = blend == Blend::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    layer.src = solid;
    layer.mask = layer.shaped = texture.maskImage();
    layer.nearestOnly = true;
    if (layer.mask != nullptr) {
        composite({image_, w_, h_}, layer, texture.width(), texture.height(),
                  designToPixel_ * toDesign * rowsUp(texture.height()));
    }
    pixman_image_unref(solid);
}

void Canvas::drawCanvas(const Canvas& other, const Affine& toDesign, std::uint8_t opacity) {
    if (opacity == 0 || image_ == nullptr || other.image_ == nullptr || &other == this) return;
    Pass layer;
    layer.src = layer.shaped = other.image_;
    layer.mask = opacityMask(opacity);
    composite({image_, w_, h_}, layer, other.w_, other.h_,
              designToPixel_ * toDesign * rowsUp(other.h_));
}

void Canvas::fillRect(const Rect& rect, const Affine& toDesign, Color4B color) {
    if (color.a == 0 || image_ == nullptr) return;
    const Affine m = designToPixel_ * toDesign * Affine::translation(rect.origin.x, rect.origin.y);
    const Bounds b = boundsOf(m, rect.size.width, rect.size.height);
    if (!mayShow(b, w_, h_)) return;
    const pixman_color_t fill = pixmanColor(color);

    if (isZero(m.b) && isZero(m.c)) {
        auto clampTo = [](float v, int limit) {
            return std::clamp(static_cast<int>(std::lround(v)), 0, limit);
        };
        const pixman_box32_t box = {clampTo(b.minX, w_), clampTo(b.minY, h_), clampTo(b.maxX, w_),
                                    clampTo(b.maxY, h_)};
        if (box.x1 < box.x2 && box.y1 < box.y2) {
            pixman_image_fill_boxes(PIXMAN_OP_OVER, image_, &fill, 1, &box);
        }
        return;
    }

    // A turned rectangle as two triangles, edges anti-aliased.
    const Vec2 p0 = m.apply({0.f, 0.f}), p1 = m.apply({rect.size.width, 0.f});
    const Vec2 p2 = m.apply({0.f, rect.size.height});
    const Vec2 p3 = m.apply({rect.size.width, rect.size.height});
    for (const Vec2& p : {p0, p1, p2, p3}) {
        if (!(std::fabs(p.x) < kFixedLimit && std::fabs(p.y) < kFixedLimit)) return;
    }
    auto point = [](Vec2 p) { return pixman_point_fixed_t{fixed(p.x), fixed(p.y)}; };
    const pixman_triangle_t triangles[2] = {{point(p0), point(p1), point(p3)},
                                            {point(p0), point(p3), point(p2)}};
    pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
    if (solid == nullptr) return;
    pixman_composite_triangles(PIXMAN_OP_OVER, solid, image_, PIXMAN_a8, 0, 0, 0, 0, 2, triangles);
    pixman_image_unref(solid);
}

bool Canvas::savePng(const std::string& path) const {
    return detail::writePng(path, bits_, w_, h_, stride(), true);
}

}  // namespace engine
