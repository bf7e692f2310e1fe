// The size a picture file says it has, read from its header before anything
// is decoded, so that a damaged or hostile header cannot decide how much
// memory decoding asks for.
#pragma once

#include <cstddef>
#include <string>

namespace engine::detail {

// The largest width and height of a picture the game loads; placeholders are
// held to the same bounds.
constexpr int kMaxPictureSide = 8192;

// The formats whose size this reads; a picture is decoded as the one its
// header names, never as what a decoder would take the bytes for.
enum class PictureType { Unknown, Png, Jpeg, Bmp };

struct PictureHeader {
    PictureType type = PictureType::Unknown;
    long width = 0, height = 0;
    // The bytes end inside the segments that come before a JPEG's frame
    // header: more of the file may hold its size.
    bool cut = false;
    bool known() const { return type != PictureType::Unknown; }
    // What its pixels take decoded (premultiplied ARGB), 0 when unknown.
    std::size_t pixelBytes() const;
};

PictureHeader readPictureHeader(const void* bytes, std::size_t size);

// Empty when the picture may be decoded, its pixels taking at most maxBytes;
// otherwise why not, for the log ("'name' is 100000 x 100000 pixels, not
// within 1 to 8192 a side").
std::string refusePicture(const PictureHeader& header, const std::string& name,
                          std::size_t maxBytes);

}  // namespace engine::detail
