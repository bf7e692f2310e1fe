#include "engine/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

const Color3B Color3B::White{255, 255, 255};
const Color3B Color3B::Black{0, 0, 0};

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

namespace {

// Sine and cosine of an angle in degrees, exact at quarter turns so that
// nodes turned by 90, 180 or 270 degrees keep integral corners.
void sinCosDegrees(float degrees, float& s, float& c) {
    const float turns = degrees / 90.f;
    // Whole quarter turns are exact; fmod keeps huge counts in range (a cast
    // of a huge or infinite float to an integer is undefined).
    if (std::isfinite(turns) && turns == std::floor(turns)) {
        const int quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.f) + 4.f, 4.f));
        static const float kSin[4] = {0.f, 1.f, 0.f, -1.f};
        static const float kCos[4] = {1.f, 0.f, -1.f, 0.f};
        s = kSin[quarter];
        c = kCos[quarter];
        return;
    }
    const double radians = static_cast<double>(degrees) * (3.14159265358979323846 / 180.0);
    s = static_cast<float>(std::sin(radians));
    c = static_cast<float>(std::cos(radians));
}

}  // namespace

float cosDegrees(float degrees) {
    float s = 0.f, c = 1.f;
    sinCosDegrees(degrees, s, c);
    return c;
}

Affine Affine::rotationClockwise(float degrees) {
    float s = 0.f, c = 1.f;
    sinCosDegrees(degrees, s, c);
    // In a y-up space a clockwise turn takes (1, 0) to (cos, -sin).
    Affine r;
    r.a = c;
    r.b = -s;
    r.c = s;
    r.d = c;
    return r;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.f) {
        // A flattened transform has no inverse; map everything onto the
        // origin of the flattened space rather than producing infinities.
        Affine r;
        r.a = r.b = r.c = r.d = 0.f;
        r.tx = r.ty = 0.f;
        return r;
    }
    const float inv = 1.f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                             apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        out.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return out;
}

}  // namespace engine
