// Picture files that lie about themselves, for the tests of what the game
// does with damaged assets.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace damaged {

inline std::string be32(std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG that is only its signature and a well-formed header chunk claiming
// w x h pixels of 8-bit RGBA: a decoder would believe it.
inline std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string chunk = "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(crc);
}

// The start of a JPEG, its frame header claiming w x h pixels with a length
// that runs past the end of the file, as a decoder's format sniffer reads it.
inline std::string jpegClaiming(std::uint16_t w, std::uint16_t h) {
    auto be16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    return std::string("\xff\xd8\xff\xc0\xff\xff\x08", 7) + be16(h) + be16(w) + "\x03";
}

}  // namespace damaged
