// Pixel helpers shared by the drawing classes: decoding images into
// premultiplied a8r8g8b8 pixels and writing pixels out as PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/PictureHeader.h"
#include "engine/Types.h"

namespace engine::detail {

// a * b / 255, rounded.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t packArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// A straight colour as one premultiplied a8r8g8b8 pixel.
inline std::uint32_t premultiplied(Color4B c) {
    return packArgb(c.a, mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a));
}

// Premultiplied src over premultiplied dst.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t keep = 255 - (src >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xff;
        const std::uint32_t d = (dst >> shift) & 0xff;
        out |= (s + mul255(d, keep)) << shift;
    }
    return out;
}

// A decoded picture: premultiplied a8r8g8b8, width * 4 bytes a row, in a
// malloc'ed buffer the receiver frees (Texture takes it over).
struct Pixels {
    int width = 0;
    int height = 0;
    std::uint32_t* data = nullptr;
};

// The largest picture file read: no picture the cache may hold needs more.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{128} << 20;

// Reads a picture file for decoding. Its first bytes are read first, and a
// header refused there (refusePicture, with maxBytes of pixels), like a file
// over kMaxPictureFileBytes, stops the read; a JPEG whose frame header lies
// further on is checked once the file is read. False, with a log line that
// says why (none for a missing file), when the picture is not to be decoded.
bool readPictureFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     PictureHeader& header);

// Decodes a picture as the format its header names, whatever else the bytes
// could be taken for. One that decodes to another size than its header gives
// is refused with a log line; an empty Pixels then, or when it does not
// decode at all.
Pixels decodePicture(const void* bytes, std::size_t size, const PictureHeader& header,
                     const std::string& name);

// A PNG, JPEG or BMP picture in memory (a particle list's own): its header
// checked as readPictureFile does, then decoded; an empty Pixels, with a
// log line naming it, when it is refused or damaged.
Pixels loadImageMemory(const void* bytes, std::size_t size, const std::string& name,
                       std::size_t maxBytes);

// A malloc'ed, zeroed (fully transparent) buffer of w * h pixels.
std::uint32_t* allocatePixels(int w, int h);

// Writes premultiplied pixels (strideBytes a row) as a PNG with straight
// alpha, or opaque over black without it. The file is written beside the
// target, in a file made for it alone, and renamed over it, so readers never
// see half a picture and no link planted there is written through.
bool writePng(const std::string& path, const std::uint32_t* pixels, int w, int h, int strideBytes,
              bool withAlpha);

}  // namespace engine::detail
