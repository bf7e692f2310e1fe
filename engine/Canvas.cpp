#include "engine/Canvas.h"

#include <pixman.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/RenderImage.h"
#include "engine/Texture.h"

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

constexpr int kBandRows = 8;

// The rows [y0, y1) of a convex quad (corners in order) as bands of
// kBandRows rows, each as wide as the quad is within it plus a pixel of
// filter fringe on each side, inside the box x0..x1.
void rowBands(pixman_region32_t& region, const Vec2 (&quad)[4], int x0, int y0, int x1, int y1) {
    pixman_box32_t boxes[4096 / kBandRows + 1];
    int count = 0;
    for (int top = y0; top < y1 && count < static_cast<int>(std::size(boxes)); top += kBandRows) {
        const int bottom = std::min(y1, top + kBandRows);
        const float lo = static_cast<float>(top), hi = static_cast<float>(bottom);
        float left = static_cast<float>(x1), right = static_cast<float>(x0);
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = quad[i], b = quad[(i + 1) % 4];
            // The part of edge a-b between the band's top and bottom.
            const float ya = std::clamp(a.y, lo, hi), yb = std::clamp(b.y, lo, hi);
            if ((a.y < lo && b.y < lo) || (a.y > hi && b.y > hi)) continue;
            for (float y : {ya, yb}) {
                const float t = b.y != a.y ? (y - a.y) / (b.y - a.y) : 0.f;
                const float x = a.x + (b.x - a.x) * std::clamp(t, 0.f, 1.f);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        const int from = std::max(x0, static_cast<int>(std::floor(left)) - 1);
        const int to = std::min(x1, static_cast<int>(std::ceil(right)) + 1);
        if (from < to) boxes[count++] = {from, top, to, bottom};
    }
    pixman_region32_init_rects(&region, boxes, count);
}

// A filtered draw: the target pixels [x0, x1) × [y0, y1) it covers, and
// pixman's mapping from them, measured from (x0, y0), back to the picture.
struct Mapping {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pixman_transform_t toPicture;
};

// False when a filtered draw through m, whose picture lands within bounds,
// covers no pixel of the target or cannot be mapped in fixed point.
bool mapFiltered(const Target& dst, const Bounds& bounds, const Affine& m, Mapping& map) {
    map.x0 = std::max(0, static_cast<int>(std::floor(bounds.minX)));
    map.y0 = std::max(0, static_cast<int>(std::floor(bounds.minY)));
    map.x1 = std::min(dst.w, static_cast<int>(std::ceil(bounds.maxX)));
    map.y1 = std::min(dst.h, static_cast<int>(std::ceil(bounds.maxY)));
    if (map.x0 >= map.x1 || map.y0 >= map.y1) return false;
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f)) return false;

    // pixman maps canvas pixels back to picture pixels. Measuring from the
    // corner of the drawn box keeps every entry small enough for its fixed
    // point; a picture shrunk beyond that is well under a pixel anyway.
    const Affine inv =
        m.inverse() * Affine::translation(static_cast<float>(map.x0), static_cast<float>(map.y0));
    for (float v : {inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty}) {
        if (!(std::fabs(v) < kFixedLimit)) return false;
    }
    map.toPicture = {{{fixed(inv.a), fixed(inv.c), fixed(inv.tx)},
                      {fixed(inv.b), fixed(inv.d), fixed(inv.ty)},
                      {0, 0, pixman_fixed_1}}};
    return true;
}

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

    Mapping map;
    if (!mapFiltered(dst, bounds, m, map)) return;
    const int x0 = map.x0, y0 = map.y0, x1 = map.x1, y1 = map.y1;
    pixman_image_set_transform(layer.shaped, &map.toPicture);
    pixman_image_set_filter(
        layer.shaped,
        sampling == Sampling::Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);

    // A turned picture fills only part of its bounding box; clipping the
    // canvas to bands of rows around it spares pixman the empty corners.
    const bool turned = !(isZero(m.b) && isZero(m.c));
    pixman_region32_t bands;
    if (turned) {
        const Vec2 quad[4] = {m.apply({0.f, 0.f}), m.apply({static_cast<float>(w), 0.f}),
                              m.apply({static_cast<float>(w), static_cast<float>(h)}),
                              m.apply({0.f, static_cast<float>(h)})};
        rowBands(bands, quad, x0, y0, x1, y1);
        pixman_image_set_clip_region32(dst.image, &bands);
    }
    pixman_image_composite32(layer.op, layer.src, layer.mask, dst.image, 0, 0, 0, 0, x0, y0,
                             x1 - x0, y1 - y0);
    if (turned) {
        pixman_image_set_clip_region32(dst.image, nullptr);
        pixman_region32_fini(&bands);
    }
    pixman_image_set_transform(layer.shaped, nullptr);
}

// --- Turning pictures --------------------------------------------------------
//
// pixman has no fast path for a turned picture: its general bilinear path
// costs several times a plain copy. A picture whose angle changes from frame
// to frame is drawn here instead, with the nearest pixel, in one pass per
// canvas row over just the pixels it covers (fetch, opacity and blend
// together). Its edges are not smoothed while it turns; once it rests it is
// filtered again.

// Each channel times k / 255, rounded, two channels at a time.
inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0xff00ffu) * k + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    std::uint32_t ag = ((p >> 8) & 0xff00ffu) * k + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// Premultiplied src over dst.
inline std::uint32_t overPixel(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255) return src;
    if (alpha == 0) return dst;
    return src + scalePixel(dst, 255 - alpha);
}

#if defined(__SSE2__)
// Each 16-bit lane of x times the one of k, / 255 rounded.
inline __m128i scaleLanes(__m128i x, __m128i k) {
    const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(x, k), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// 255 - the alpha of each of the two pixels in 16-bit lanes, in all four lanes.
inline __m128i inverseAlphas(__m128i pixels) {
    const __m128i alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_xor_si128(alphas, _mm_set1_epi16(0xff));
}

// Four pixels of src over the four at dst, each as overPixel does.
inline void blendFour(__m128i s, std::uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i low =
        scaleLanes(_mm_unpacklo_epi8(d, zero), inverseAlphas(_mm_unpacklo_epi8(s, zero)));
    const __m128i high =
        scaleLanes(_mm_unpackhi_epi8(d, zero), inverseAlphas(_mm_unpackhi_epi8(s, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                     _mm_add_epi32(s, _mm_packus_epi16(low, high)));
}
#endif

// Narrows [from, to) to the x where first + step * x lies in [lo, hi).
void spanInside(double first, double step, double lo, double hi, int& from, int& to) {
    if (std::fabs(step) < 1e-12) {
        if (!(first >= lo && first < hi)) to = from;
        return;
    }
    double a = (lo - first) / step, b = (hi - first) / step;
    if (a > b) std::swap(a, b);
    if (!(a < static_cast<double>(to) && b > static_cast<double>(from))) {
        to = from;
        return;
    }
    from = std::max(from, static_cast<int>(std::ceil(a)));
    to = std::min(to, static_cast<int>(std::ceil(b)));
}

struct TurnedSource {
    const std::uint32_t* pixels;
    int w, h;  // rows of w pixels
};

// Draws src, whose pixel space maps to canvas pixels through m, over the
// canvas rows [y0, y1) and columns [x0, x1), each canvas pixel taking the
// picture pixel under its centre.
void drawTurnedNearest(std::uint32_t* canvas, int canvasW, const TurnedSource& src, const Affine& m,
                       std::uint8_t opacity, int x0, int y0, int x1, int y1) {
    // Canvas to picture, in double; along a row in 16.16 fixed point.
    const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
    constexpr double kOne = 65536.0;
    const auto du = static_cast<std::int32_t>(std::lround(ia * kOne));
    const auto dv = static_cast<std::int32_t>(std::lround(ib * kOne));
    const std::int64_t uEnd = static_cast<std::int64_t>(src.w) << 16;
    const std::int64_t vEnd = static_cast<std::int64_t>(src.h) << 16;

    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        const double u0 = ia * 0.5 + ic * cy + itx, v0 = ib * 0.5 + id * cy + ity;
        int from = x0, to = x1;
        spanInside(u0, ia, 0.0, src.w, from, to);
        spanInside(v0, ib, 0.0, src.h, from, to);
        if (from >= to) continue;
        auto u = static_cast<std::int32_t>(std::lround((u0 + ia * from) * kOne));
        auto v = static_cast<std::int32_t>(std::lround((v0 + ib * from) * kOne));
        // Rounding along the row may step a hair past an edge: trim the ends
        // so that every fetch lands inside.
        auto inside = [&](int x) {
            const std::int64_t n = x - from;
            const std::int64_t ux = u + n * du, vx = v + n * dv;
            return ux >= 0 && vx >= 0 && ux < uEnd && vx < vEnd;
        };
        while (from < to && !inside(from)) {
            ++from, u += du, v += dv;
        }
        while (to > from && !inside(to - 1)) --to;
        std::uint32_t* out = canvas + static_cast<std::size_t>(y) * canvasW;
        const std::uint32_t* pixels = src.pixels;
        const auto stride = static_cast<std::size_t>(src.w);
        if (opacity == 255) {
            int x = from;
#if defined(__SSE2__)
            // Four at a time: each fetch's row and column as the 16-bit
            // halves of a lane (both under kMaxSide), times the stride and 1.
            auto at = [](std::int32_t first, std::int32_t step, std::uint32_t n) {
                return static_cast<int>(static_cast<std::uint32_t>(first) +
                                        n * static_cast<std::uint32_t>(step));
            };
            __m128i us = _mm_set_epi32(at(u, du, 3), at(u, du, 2), at(u, du, 1), u);
            __m128i vs = _mm_set_epi32(at(v, dv, 3), at(v, dv, 2), at(v, dv, 1), v);
            const __m128i du4 = _mm_set1_epi32(at(0, du, 4)), dv4 = _mm_set1_epi32(at(0, dv, 4));
            const __m128i rowHalf = _mm_set1_epi32(static_cast<int>(0xffff0000u));
            const __m128i weights = _mm_set1_epi32(static_cast<int>((stride << 16) | 1u));
            for (; x + 4 <= to; x += 4) {
                const __m128i index = _mm_madd_epi16(
                    _mm_or_si128(_mm_and_si128(vs, rowHalf), _mm_srli_epi32(us, 16)), weights);
                const std::uint32_t p0 = pixels[_mm_cvtsi128_si32(index)];
                const std::uint32_t p1 = pixels[_mm_cvtsi128_si32(_mm_shuffle_epi32(index, 1))];
                const std::uint32_t p2 = pixels[_mm_cvtsi128_si32(_mm_shuffle_epi32(index, 2))];
                const std::uint32_t p3 = pixels[_mm_cvtsi128_si32(_mm_shuffle_epi32(index, 3))];
                blendFour(_mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2),
                                        static_cast<int>(p1), static_cast<int>(p0)),
                          out + x);
                us = _mm_add_epi32(us, du4);
                vs = _mm_add_epi32(vs, dv4);
            }
            u = _mm_cvtsi128_si32(us);
            v = _mm_cvtsi128_si32(vs);
#endif
            for (; x < to; ++x, u += du, v += dv) {
                const std::uint32_t p = pixels[(v >> 16) * stride + (u >> 16)];
                if (p >= 0xff000000u) {
                    out[x] = p;
                } else if (p != 0) {
                    out[x] = p + scalePixel(out[x], 255 - (p >> 24));
                }
            }
        } else {
            for (int x = from; x < to; ++x, u += du, v += dv) {
                const std::uint32_t p = pixels[(v >> 16) * stride + (u >> 16)];
                out[x] = overPixel(scalePixel(p, opacity), out[x]);
            }
        }
    }
}

// Draws a turning picture straight onto a w × h canvas; false when the
// mapping is out of this path's range (the caller then leaves it to pixman).
bool drawTurning(std::uint32_t* canvas, int w, int h, const TurnedSource& src, const Affine& m,
                 std::uint8_t opacity) {
    constexpr int kMaxSide = 16384;  // keeps the 16.16 sample positions in range
    if (src.pixels == nullptr || src.w > kMaxSide || src.h > kMaxSide) return false;
    const Bounds bounds = boundsOf(m, static_cast<float>(src.w), static_cast<float>(src.h));
    if (!mayShow(bounds, w, h)) return true;
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f)) return true;
    const Affine inv = m.inverse();
    for (float v : {inv.a, inv.b, inv.c, inv.d}) {
        if (!(std::fabs(v) < kFixedLimit)) return false;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.minY)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(bounds.maxX)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(bounds.maxY)));
    if (x0 < x1 && y0 < y1) drawTurnedNearest(canvas, w, src, m, opacity, x0, y0, x1, y1);
    return true;
}

// --- Pictures drawn at whole pixels ----------------------------------------
//
// Most sprites are drawn unscaled over what is below, and most of their
// pixels are either wholly transparent or opaque. Knowing where those runs
// lie in each row, the canvas skips the first and copies the second, and
// blends only the pixels between: premultiplied src over dst, each channel
// src + dst × (255 - src alpha) / 255 rounded as pixman rounds it, so the
// bytes are pixman's. The blend is worth it only in vector registers; where
// there are none, pixman draws these too.

#if defined(__SSE2__)
constexpr bool kDrawsRows = true;
#else
constexpr bool kDrawsRows = false;
#endif
// Pixels blended at once.
constexpr int kBlendStep = 4;

// Widens the runs of a row to be blended to whole steps of the blend, where
// the row has pixels to spare beside them: transparent ones outside
// [from, to) are left as they are when blended, opaque ones are copied.
void widen(Texture::Row& r, int w) {
    const int leftPad = (kBlendStep - (r.opaqueFrom - r.from) % kBlendStep) % kBlendStep;
    if (r.opaqueFrom + leftPad <= r.opaqueTo) {
        r.opaqueFrom += leftPad;
    } else if (r.from - leftPad >= 0) {
        r.from -= leftPad;
    }
    const int rightPad = (kBlendStep - (r.to - r.opaqueTo) % kBlendStep) % kBlendStep;
    if (r.to + rightPad <= w) {
        r.to += rightPad;
    } else if (r.opaqueTo - rightPad >= r.opaqueFrom) {
        r.opaqueTo -= rightPad;
    }
}

// The rows of a w × h picture.
void findRows(const std::uint32_t* pixels, int w, int h, Texture::Rows& rows) {
    rows.found = true;
    rows.premultiplied = true;
    rows.rows.assign(static_cast<std::size_t>(h), Texture::Row{});
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * w;
        Texture::Row& r = rows.rows[static_cast<std::size_t>(y)];
        int from = 0;
        while (from < w && row[from] == 0) ++from;
        int to = w;
        while (to > from && row[to - 1] == 0) --to;
        r.from = r.opaqueFrom = r.opaqueTo = from;
        r.to = to;
        for (int x = from; x < to;) {
            if (row[x] < 0xff000000u) {
                const std::uint32_t p = row[x], a = p >> 24;
                if (((p >> 16) & 0xff) > a || ((p >> 8) & 0xff) > a || (p & 0xff) > a) {
                    rows.premultiplied = false;
                }
                ++x;
                continue;
            }
            int end = x;
            while (end < to && row[end] >= 0xff000000u) ++end;
            if (end - x > r.opaqueTo - r.opaqueFrom) r.opaqueFrom = x, r.opaqueTo = end;
            x = end;
        }
        if (from < to) widen(r, w);
    }
}

// src over dst for n pixels of a row.
inline void blendRun(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + kBlendStep <= n; x += kBlendStep) {
        blendFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), dst + x);
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t p = src[x];
        dst[x] = p + scalePixel(dst[x], 255 - (p >> 24));
    }
}

struct Canvas32 {
    std::uint32_t* bits;
    int w, h, stridePixels;
};

// Draws a w × h picture with its rows, its top left corner at canvas pixel
// (x, y), over the canvas.
void drawWhole(const Canvas32& canvas, const std::uint32_t* pixels, int w, int h,
               const Texture::Rows& rows, int x, int y) {
    const int top = std::max(0, -y), bottom = std::min(h, canvas.h - y);
    const int left = std::max(0, -x), right = std::min(w, canvas.w - x);
    for (int row = top; row < bottom; ++row) {
        const Texture::Row& r = rows.rows[static_cast<std::size_t>(row)];
        // Cut to the canvas (which may cost a blend step its width).
        const int blendFrom = std::max(r.from, left), blendTo = std::min(r.to, right);
        if (blendFrom >= blendTo) continue;
        const int opaqueFrom = std::clamp(r.opaqueFrom, left, right);
        const int opaqueTo = std::clamp(r.opaqueTo, left, right);
        const std::uint32_t* src = pixels + static_cast<std::size_t>(row) * w;
        std::uint32_t* dst = canvas.bits + static_cast<std::size_t>(y + row) * canvas.stridePixels;
        blendRun(src + blendFrom, dst + (x + blendFrom), opaqueFrom - blendFrom);
        std::memcpy(dst + (x + opaqueFrom), src + opaqueFrom,
                    static_cast<std::size_t>(opaqueTo - opaqueFrom) * sizeof(std::uint32_t));
        blendRun(src + opaqueTo, dst + (x + opaqueTo), blendTo - opaqueTo);
    }
}

bool isTurned(const Affine& m) {
    return !(isZero(m.b) && isZero(m.c));
}

// pixman has fast paths for copies and for bilinear scaling, none for
// turns, flips or half turns: those are worth keeping as drawn.
bool keepsTurnedCopy(const Affine& m) {
    return isTurned(m) || samplingFor(m) == Sampling::Nearest;
}

// Copies kept per texture, turned and scaled ones apart: how many transforms
// of each kind are remembered, how many pixels the copies of a kind may take
// together, and the sub-pixel steps of turned ones. A turned copy draws the
// picture a little differently from a direct draw, so which of them are kept
// shows; scaled copies draw the same pixels and never push turned ones out.
constexpr std::size_t kTurnedKept = 32;
constexpr std::size_t kScaledKept = 128;
constexpr long long kKeptPixels = 2048 * 1024;
constexpr float kFractionSteps = 8.f;
unsigned long long g_turnedClock = 0;

using TurnedList = std::vector<Texture::Turned>;

bool sameKey(const Texture::Turned& t, const Texture::Turned& key) {
    if (t.scaled != key.scaled || !(t.color == key.color)) return false;
    if (key.scaled) {
        return t.w == key.w && t.h == key.h &&
               std::equal(std::begin(t.toPicture), std::end(t.toPicture), key.toPicture);
    }
    return t.a == key.a && t.b == key.b && t.c == key.c && t.d == key.d &&
           t.fractionX == key.fractionX && t.fractionY == key.fractionY;
}

TurnedList::iterator find(TurnedList& kept, const Texture::Turned& key) {
    return std::find_if(kept.begin(), kept.end(),
                        [&key](const Texture::Turned& t) { return sameKey(t, key); });
}

// Order does not matter (lastUse tells the oldest): the last entry takes the
// place of the one forgotten.
void forget(TurnedList& kept, TurnedList::iterator it) {
    if (it->image != nullptr) pixman_image_unref(it->image);
    std::free(it->pixels);
    *it = std::move(kept.back());
    kept.pop_back();
}

// Forgets the least recently used entry of a kind, among those with a copy
// if asked.
bool forgetOldest(TurnedList& kept, bool scaled, bool withCopy) {
    auto oldest = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->scaled != scaled || (withCopy && it->image == nullptr)) continue;
        if (oldest == kept.end() || it->lastUse < oldest->lastUse) oldest = it;
    }
    if (oldest == kept.end()) return false;
    forget(kept, oldest);
    return true;
}

std::size_t entries(const TurnedList& kept, bool scaled) {
    return static_cast<std::size_t>(
        std::count_if(kept.begin(), kept.end(),
                      [scaled](const Texture::Turned& t) { return t.scaled == scaled; }));
}

long long copiedPixels(const TurnedList& kept, bool scaled) {
    long long total = 0;
    for (const Texture::Turned& t : kept) {
        if (t.scaled == scaled && t.image != nullptr) total += static_cast<long long>(t.w) * t.h;
    }
    return total;
}

// The entry for key, marked as just used, made if missing (the least recently
// used one of its kind goes when the kind has all its entries). Null while it has no copy and has
// been seen once only: it may be changing from draw to draw.
Texture::Turned* usedEntry(TurnedList& kept, const Texture::Turned& key) {
    auto found = find(kept, key);
    if (found == kept.end()) {
        const std::size_t most = key.scaled ? kScaledKept : kTurnedKept;
        if (entries(kept, key.scaled) >= most) forgetOldest(kept, key.scaled, false);
        kept.push_back(key);
        found = kept.end() - 1;
    }
    found->lastUse = ++g_turnedClock;
    if (found->image == nullptr && ++found->uses < 2) return nullptr;
    return &*found;
}

// Gives the entry for key an empty w × h copy, forgetting the least recently
// used copies of its kind while theirs would take more than their pixels;
// null when there is no room for it, in its kind or as roomFor(bytes) says
// (the picture cache's budget), or no memory.
template <class Room>
Texture::Turned* withNewCopy(TurnedList& kept, const Texture::Turned& key, int w, int h,
                             Room roomFor) {
    const long long size = static_cast<long long>(w) * h;
    if (size > kKeptPixels) return nullptr;
    while (copiedPixels(kept, key.scaled) + size > kKeptPixels &&
           forgetOldest(kept, key.scaled, true)) {
    }
    const auto found = find(kept, key);  // forgetting moved it
    if (found == kept.end()) return nullptr;
    // Within the picture cache's budget, or drawn directly.
    if (!roomFor(static_cast<std::size_t>(size) * 4)) return nullptr;
    std::uint32_t* pixels = detail::allocatePixels(w, h);
    pixman_image_t* image =
        pixels ? pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels, w * 4) : nullptr;
    if (image == nullptr) {
        std::free(pixels);
        return nullptr;
    }
    found->pixels = pixels;
    found->image = image;
    found->w = w, found->h = h;
    return &*found;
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
    : w_(std::max(w, 1)), h_(std::max(h, 1)), stride_(w_ * 4) {
    bits_ = detail::allocatePixels(w_, h_);
    image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, bits_, stride_);
    designToPixel_.a = designW > 0.f ? static_cast<float>(w_) / designW : 1.f;
    designToPixel_.d = designH > 0.f ? -static_cast<float>(h_) / designH : -1.f;
    designToPixel_.ty = static_cast<float>(h_);
}

Canvas::Canvas(std::uint32_t* pixels, int w, int h, int strideBytes, float designW, float designH)
    : w_(std::max(w, 1)), h_(std::max(h, 1)), stride_(strideBytes), ownsBits_(false) {
    if (pixels != nullptr && w > 0 && h > 0 && strideBytes % 4 == 0 && strideBytes / 4 >= w) {
        bits_ = pixels;
        image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, bits_, stride_);
    }
    designToPixel_.a = designW > 0.f ? static_cast<float>(w_) / designW : 1.f;
    designToPixel_.d = designH > 0.f ? -static_cast<float>(h_) / designH : -1.f;
    designToPixel_.ty = static_cast<float>(h_);
}

Canvas::~Canvas() {
    for (pixman_image_t* mask : opacityMasks_) {
        if (mask != nullptr) pixman_image_unref(mask);
    }
    if (image_ != nullptr) pixman_image_unref(image_);
    if (ownsBits_) std::free(bits_);
}

const std::uint32_t* Canvas::pixels() const {
    return bits_;
}

int Canvas::stride() const {
    return stride_;
}

void Canvas::clear(Color4B color) {
    if (bits_ == nullptr) return;
    const std::uint32_t pixel = detail::premultiplied(color);
    const int rowPixels = stride_ / 4;
    if (pixman_fill(bits_, rowPixels, 32, 0, 0, w_, h_, pixel)) return;
    for (int y = 0; y < h_; ++y) {
        std::uint32_t* row = bits_ + static_cast<std::size_t>(y) * rowPixels;
        std::fill(row, row + w_, pixel);
    }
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
    const int w = texture.width(), h = texture.height();
    const Affine m =
        designToPixel_ * quad.toDesign * flips(quad.flipX, quad.flipY, w, h) * rowsUp(h);
    if (!mayShow(boundsOf(m, static_cast<float>(w), static_cast<float>(h)), w_, h_)) return;
    if (texture.image() == nullptr) return;  // no memory for its pixels
    const bool turned = isTurned(m) && samplingFor(m) == Sampling::Bilinear;
    if (quad.turning && turned &&
        drawTurning(bits_, w_, h_, {texture.tintedPixels(quad.color), w, h}, m, quad.opacity)) {
        return;
    }
    if (keepsTurnedCopy(m)) {
        if (drawTurnedCopy(texture, quad.color, m, quad.opacity)) return;
    } else if (samplingFor(m) == Sampling::Bilinear &&
               drawScaledCopy(texture, quad.color, m, quad.opacity)) {
        return;
    }
    // An opaque picture drawn whole is a plain copy already.
    if (kDrawsRows && samplingFor(m) == Sampling::Copy && quad.opacity == 255 &&
        !texture.isOpaque()) {
        Texture::Rows& rows = texture.rows_;
        if (!rows.found) findRows(texture.pixels(), w, h, rows);
        if (rows.premultiplied) {
            drawWhole({bits_, w_, h_, stride_ / 4}, texture.tintedPixels(quad.color), w, h, rows,
                      static_cast<int>(std::round(m.tx)), static_cast<int>(std::round(m.ty)));
            return;
        }
    }

    Pass layer;
    layer.src = layer.shaped = texture.tintedImage(quad.color);
    layer.mask = opacityMask(quad.opacity);
    layer.opaque = texture.isOpaque();
    composite({image_, w_, h_}, layer, w, h, m);
}

bool Canvas::drawTurnedCopy(const Texture& texture, Color3B color, const Affine& m,
                            std::uint8_t opacity) {
    // Keyed by the linear part, the sub-pixel offset and the tint: a sprite
    // that keeps still (or moves by whole pixels) finds its copy again.
    // Quarter turns take the nearest pixel, which ignores the sub-pixel part.
    const bool filtered = samplingFor(m) == Sampling::Bilinear;
    const float wholeX = filtered ? std::floor(m.tx) : std::round(m.tx);
    const float wholeY = filtered ? std::floor(m.ty) : std::round(m.ty);
    Texture::Turned key;
    key.a = m.a, key.b = m.b, key.c = m.c, key.d = m.d;
    key.fractionX = filtered ? static_cast<int>(std::lround((m.tx - wholeX) * kFractionSteps)) : 0;
    key.fractionY = filtered ? static_cast<int>(std::lround((m.ty - wholeY) * kFractionSteps)) : 0;
    key.color = color;
    TurnedList& kept = texture.turned_;
    const Texture::Turned* turned = usedEntry(kept, key);
    if (turned == nullptr) return false;  // drawn directly for now

    if (turned->image == nullptr) {
        Affine local = m;
        local.tx = static_cast<float>(key.fractionX) / kFractionSteps;
        local.ty = static_cast<float>(key.fractionY) / kFractionSteps;
        const Bounds b = boundsOf(local, static_cast<float>(texture.width()),
                                  static_cast<float>(texture.height()));
        const int left = static_cast<int>(std::floor(b.minX)) - 1;
        const int top = static_cast<int>(std::floor(b.minY)) - 1;
        const int w = static_cast<int>(std::ceil(b.maxX)) + 1 - left;
        const int h = static_cast<int>(std::ceil(b.maxY)) + 1 - top;
        Texture::Turned* made =
            withNewCopy(kept, key, w, h, [&](std::size_t bytes) { return texture.roomFor(bytes); });
        if (made == nullptr) return false;
        made->left = left, made->top = top;
        Pass once;
        once.src = once.shaped = texture.tintedImage(color);
        composite({made->image, w, h}, once, texture.width(), texture.height(),
                  Affine::translation(static_cast<float>(-left), static_cast<float>(-top)) * local);
        if (kDrawsRows) findRows(made->pixels, w, h, made->rows);
        turned = made;
    }
    if (opacity == 255 && turned->rows.premultiplied) {
        drawWhole({bits_, w_, h_, stride_ / 4}, turned->pixels, turned->w, turned->h, turned->rows,
                  static_cast<int>(wholeX) + turned->left, static_cast<int>(wholeY) + turned->top);
        return true;
    }

    Pass copy;
    copy.src = copy.shaped = turned->image;
    copy.mask = opacityMask(opacity);
    composite({image_, w_, h_}, copy, turned->w, turned->h,
              Affine::translation(wholeX + static_cast<float>(turned->left),
                                  wholeY + static_cast<float>(turned->top)));
    return true;
}

bool Canvas::drawScaledCopy(const Texture& texture, Color3B color, const Affine& m,
                            std::uint8_t opacity) {
    Mapping map;
    const Bounds bounds =
        boundsOf(m, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    if (!mapFiltered({image_, w_, h_}, bounds, m, map)) return true;  // covers nothing
    // The copy holds what the direct draw would put over a transparent
    // canvas: the same pixels sampled through the same mapping. Drawn over
    // the canvas with the opacity, it blends as the direct draw does.
    Texture::Turned key;
    key.scaled = true;
    key.color = color;
    key.w = map.x1 - map.x0, key.h = map.y1 - map.y0;
    for (int i = 0; i < 6; ++i) key.toPicture[i] = map.toPicture.matrix[i / 3][i % 3];
    TurnedList& kept = texture.turned_;
    Texture::Turned* scaled = usedEntry(kept, key);
    if (scaled == nullptr) return false;  // drawn directly for now

    if (scaled->image == nullptr) {
        scaled = withNewCopy(kept, key, key.w, key.h,
                             [&](std::size_t bytes) { return texture.roomFor(bytes); });
        if (scaled == nullptr) return false;
        pixman_image_t* picture = texture.tintedImage(color);
        pixman_image_set_transform(picture, &map.toPicture);
        pixman_image_set_filter(picture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_OVER, picture, nullptr, scaled->image, 0, 0, 0, 0, 0, 0,
                                 key.w, key.h);
        pixman_image_set_transform(picture, nullptr);
        if (kDrawsRows) findRows(scaled->pixels, key.w, key.h, scaled->rows);
    }
    if (opacity == 255 && scaled->rows.premultiplied) {
        drawWhole({bits_, w_, h_, stride_ / 4}, scaled->pixels, key.w, key.h, scaled->rows, map.x0,
                  map.y0);
        return true;
    }
    pixman_image_composite32(PIXMAN_OP_OVER, scaled->image, opacityMask(opacity), image_, 0, 0, 0,
                             0, map.x0, map.y0, key.w, key.h);
    return true;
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
    if (texture.image() == nullptr) return;  // no memory for its pixels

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
