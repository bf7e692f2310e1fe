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

struct PictureHeader {
    bool known = false;  // a format whose size this reads: PNG, JPEG, BMP
    long width = 0, height = 0;
};

PictureHeader readPictureHeader(const void* bytes, std::size_t size);

// Empty when the picture may be decoded; otherwise why not, for the log
// ("'name' is 100000 x 100000 pixels, not within 1 to 8192 a side").
std::string refusePicture(const PictureHeader& header, const std::string& name);

}  // namespace engine::detail
