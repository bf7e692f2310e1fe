/*
 * Finds the format and pixel size of a PNG, JPEG or BMP from its leading bytes and judges whether
 * it may be decoded. readPictureHeader wraps the bytes in a Reader and tries the format functions
 * in turn; each leaves the type Unknown when the bytes do not suit it. refusePicture then weighs
 * the result against the side and memory limits and gives a reason, or an empty string.
 */
#include "engine/PictureHeader.h"

#include <cstdint>
#include <cstring>

namespace engine::detail {

namespace {

// The be16, be32 and le32 readers index p unchecked, so a has() covering the same bytes must come
// first.
struct Reader {
    const unsigned char* p;
    std::size_t n;

    // Written as a subtraction because at + count could wrap; at <= n is tested first so that n -
    // at cannot.
    bool has(std::size_t at, std::size_t count) const { return at <= n && count <= n - at; }
    unsigned be16(std::size_t at) const { return p[at] << 8 | p[at + 1]; }
    std::uint32_t be32(std::size_t at) const {
        return std::uint32_t{p[at]} << 24 | std::uint32_t{p[at + 1]} << 16 |
               std::uint32_t{p[at + 2]} << 8 | p[at + 3];
    }
    std::int32_t le32(std::size_t at) const {
        return static_cast<std::int32_t>(std::uint32_t{p[at + 3]} << 24 |
                                         std::uint32_t{p[at + 2]} << 16 |
                                         std::uint32_t{p[at + 1]} << 8 | p[at]);
    }
};

PictureHeader png(const Reader& r) {
    PictureHeader h;
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach from the signature through chunk length (8), IHDR (12) and width (16) to the
    // end of the height (20).
    if (!r.has(0, 24) || std::memcmp(r.p, signature, 8) != 0 || std::memcmp(r.p + 12, "IHDR", 4))
        return h;
    h.type = PictureType::Png;
    h.width = static_cast<long>(r.be32(16));
    h.height = static_cast<long>(r.be32(20));
    return h;
}

// The frame header (SOF0 to SOF15, but not DHT, JPG and DAC) holds the size.
PictureHeader jpeg(const Reader& r) {
    PictureHeader h;
    if (!r.has(0, 3) || r.p[0] != 0xff || r.p[1] != 0xd8 || r.p[2] != 0xff) return h;
    std::size_t at = 2;
    for (;;) {
        if (!r.has(at, 4)) {
            h.cut = true;
            return h;
        }
        if (r.p[at] != 0xff) return h;
        const unsigned marker = r.p[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;  // markers without a length
            continue;
        }
        const std::size_t length = r.be16(at + 2);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            if (!r.has(at, 9)) {
                h.cut = true;
                return h;
            }
            h.type = PictureType::Jpeg;
            // Marker, length and one precision byte come first, then height before width, hence
            // the 9 bytes asked for.
            h.height = static_cast<long>(r.be16(at + 5));
            h.width = static_cast<long>(r.be16(at + 7));
            return h;
        }
        if (length < 2) return h;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next at 20. A jump past the end fails has() at the top of the loop and sets
        // cut.
        at += 2 + length;
    }
}

// The info header of a BMP; a negative height is a picture stored top down.
PictureHeader bmp(const Reader& r) {
    PictureHeader h;
    if (!r.has(0, 26) || r.p[0] != 'B' || r.p[1] != 'M') return h;
    const std::int32_t info = r.le32(14);
    h.type = PictureType::Bmp;
    if (info == 12) {  // the old core header: 16-bit sizes
        h.width = static_cast<long>(r.p[18] | r.p[19] << 8);
        h.height = static_cast<long>(r.p[20] | r.p[21] << 8);
    } else {
        h.width = static_cast<long>(r.le32(18));
        const long height = static_cast<long>(r.le32(22));
        h.height = height < 0 ? -height : height;
    }
    return h;
}

}  // namespace

PictureHeader readPictureHeader(const void* bytes, std::size_t size) {
    // Null counts as zero bytes, so each format's first has() fails before p is read.
    const Reader r{static_cast<const unsigned char*>(bytes), bytes != nullptr ? size : 0};
    for (auto read : {png, jpeg, bmp}) {
        PictureHeader h = read(r);
        // A cut JPEG ends the search too, so that the flag reaches the caller.
        if (h.known() || h.cut) return h;
    }
    return {};
}

std::size_t PictureHeader::pixelBytes() const {
    if (!known() || width < 1 || height < 1) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::string refusePicture(const PictureHeader& header, const std::string& name,
                          std::size_t maxBytes) {
    if (!header.known()) return "'" + name + "' is not a PNG, JPEG or BMP picture";
    const std::string size =
        std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    if (header.width < 1 || header.height < 1 || header.width > kMaxPictureSide ||
        header.height > kMaxPictureSide) {
        return "'" + name + "' is " + size + ", not within 1 to " +
               std::to_string(kMaxPictureSide) + " a side";
    }
    // Both sides are bounded by now, so the product is at most 8192 * 8192 * 4 = 268435456 and
    // cannot wrap.
    if (header.pixelBytes() > maxBytes) {
        return "'" + name + "' is " + size + ", " + std::to_string(header.pixelBytes()) +
               " bytes decoded, over the " + std::to_string(maxBytes) +
               " bytes all pictures may take";
    }
    return {};
}

}  // namespace engine::detail
