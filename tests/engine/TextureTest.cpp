// Loading pictures, the placeholder for missing or damaged ones and its size
// tables, and the shared, reference-counted cache.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DamagedPictures.h"
#include "RenderTestSupport.h"
#include "RunnerHarness.h"
#include "ThreadIo.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PictureHeader.h"
#include "engine/RenderImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Sprite;
using engine::Texture;
using engine::TextureCache;

namespace {

// Fixture for the texture tests. They work on the one cache of the process and several count its
// entries from zero, so it has to be empty when a test starts.
class TextureTest : public rendertest::RenderTest {
protected:
    TextureCache& cache() { return TextureCache::instance(); }

    // Returns the full path, while the cache is asked for the bare name. A failed write is only an
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::string writeAsset(const std::string& name, int w, int h, Color4B color) {
        const std::string path = assets.path() + name;
        EXPECT_TRUE(rendertest::writePng(path, w, h, [color](int, int) { return color; }));
        return path;
    }

    // Pixels are stored row after row, each as one 32-bit number with alpha in the top byte, then
    // red, green and blue. Asking for them makes an unpainted placeholder paint itself, and the
    // result is read here without a null check, so use this only where the budget leaves room.
    static std::uint32_t pixel(const Texture& t, int x, int y) {
        return t.pixels()[y * t.width() + x];
    }
};

TEST_F(TextureTest, LoadsPngAsPremultipliedPixels) {
    writeAsset("half.png", 7, 5, {200, 100, 50, 128});
    Texture* t = cache().addImage("half.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_FALSE(t->isOpaque());
    EXPECT_EQ(t->getContentSize(), Size(7, 5));
    // The last pixel of the last row, so a wrong row length would show. Premultiplied by alpha
    // 128, the colours become 200 x 128 / 255 = 100, 100 x 128 / 255 = 50 and 50 x 128 / 255 = 25,
    // give or take one for rounding.
    const std::uint32_t p = pixel(*t, 6, 4);
    EXPECT_EQ(p >> 24, 128u);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 100, 1);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 50, 1);
    EXPECT_NEAR(static_cast<int>(p & 0xff), 25, 1);

    writeAsset("solid.png", 2, 2, {1, 2, 3, 255});
    EXPECT_TRUE(cache().addImage("solid.png")->isOpaque());
}

TEST_F(TextureTest, SameFileIsOneSharedTexture) {
    writeAsset("a.png", 3, 3, {0, 0, 0, 255});
    Texture* first = cache().addImage("a.png");
    // The pointers are compared, not the contents: the second request must be answered from the
    // cache.
    EXPECT_EQ(cache().addImage("a.png"), first);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(TextureTest, MissingOrDamagedImageBecomesVisiblePlaceholder) {
    assets.write("broken.png", "\x89PNG\r\n\x1a\n this is not really a picture");
    assets.write("empty.png", "");
    // In turn: a file that is not there, a PNG signature followed by plain text, a file of no
    // bytes, and a path that climbs out of the asset folder. Each must give a texture and not
    // null, and under the name that was asked for.
    for (const char* name : {"nowhere.png", "broken.png", "empty.png", "../escape.png"}) {
        SCOPED_TRACE(name);
        Texture* t = cache().addImage(name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), engine::kPlaceholderSize);
        EXPECT_EQ(t->name(), name);
        // A frame you can see: the corner is dark and opaque, the inside lighter and translucent.
        const std::uint32_t corner = pixel(*t, 0, 0), inside = pixel(*t, 5, 30);
        EXPECT_EQ(corner >> 24, 255u);
        EXPECT_LT(corner & 0xff, 80u);
        EXPECT_GT(inside >> 24, 50u);
        EXPECT_LT(inside >> 24, 255u);
    }
}

TEST_F(TextureTest, PlaceholderFrameRunsRoundEveryEdgeAtAnySize) {
    // Two pixels of frame (one below 8 pixels) on all four sides, whatever
    // the shape; every other pixel is painted too (fill, diagonals, name).
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {2, 5}, {3, 7}, {7, 3}, {8, 8}, {40, 9}, {9, 40}, {201, 120}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Texture* t = Texture::createPlaceholder("Box.png", Size(size.w, size.h));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->width(), size.w);
        ASSERT_EQ(t->height(), size.h);
        // The corner belongs to the frame at any size, so its colour serves as the reference for
        // the other edge pixels.
        const std::uint32_t ink = pixel(*t, 0, 0);
        EXPECT_EQ(ink >> 24, 255u);
        // The shorter side decides: 40 x 9 has a frame of 2, 7 x 3 a frame of 1.
        const int frame = std::min(size.w, size.h) >= 8 ? 2 : 1;
        int inside = 0, inkInside = 0;
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                const std::uint32_t p = pixel(*t, x, y);
                // An ASSERT, so that a wrong picture stops at its first bad pixel instead of
                // reporting thousands.
                ASSERT_GE(p >> 24, 150u) << x << "," << y;
                const bool edge =
                    x < frame || y < frame || x >= size.w - frame || y >= size.h - frame;
                if (edge) {
                    ASSERT_EQ(p, ink) << x << "," << y;
                } else {
                    ++inside;
                    inkInside += p == ink;
                }
            }
        }
        // No inner pixel may have the frame's exact colour. That catches a frame drawn too thick,
        // which the edge check alone would let pass.
        EXPECT_EQ(inkInside, 0);
        // Small shapes are all frame: 2 x 5 has no inner pixel, while 3 x 7 has 1 x 5 = 5 of them.
        // This also confirms that the loops did look at an inside where there is one.
        EXPECT_EQ(inside > 0, size.w > 2 * frame && size.h > 2 * frame);
    }
}

// A BMP that is only its headers, claiming w x h at 32 bits a pixel.
std::string bmpHeader(std::int32_t w, std::int32_t h) {
    // Lowest byte first, as BMP wants it, whatever the machine's own byte order. 54 becomes 36 00
    // 00 00 in hex. A negative height goes through the unsigned type and keeps its two's
    // complement bits.
    auto le32 = [](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return std::string{static_cast<char>(u), static_cast<char>(u >> 8),
                           static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
    };
    // The file header of 14 bytes and the info header of 40 make 54, given both as the file's size
    // and as the place where pixels would start. The string with one plane and 32 bits needs its
    // explicit length, since it would otherwise end at its first zero byte.
    return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(w) + le32(h) +
           std::string("\x01\x00\x20\x00", 4) + le32(0) + le32(0) + le32(2835) + le32(2835) +
           le32(0) + le32(0);
}

TEST_F(TextureTest, PictureOverTheSizeCapIsNotDecoded) {
    // The header is read first: a picture it makes too big (or says nothing
    // of) is not decoded, so it cannot ask for gigabytes; it becomes a
    // placeholder and the log says why.
    writeAsset("wide.png", 9000, 1, {10, 20, 30, 255});
    // One pixel over the limit, while edge.png below sits exactly on it and must load.
    writeAsset("tall.png", 1, 8193, {10, 20, 30, 255});
    writeAsset("edge.png", 8192, 1, {10, 20, 30, 255});
    assets.write("huge.png", damaged::pngClaiming(100000, 100000));
    assets.write("empty-header.png", damaged::pngClaiming(0, 0));
    // A negative height is how BMP marks rows stored from the top down. The size check has to work
    // on its magnitude, and the log line gives it as 100000.
    assets.write("huge.bmp", bmpHeader(100000, -100000));
    // The extension says PNG, but it is the first bytes of the content that decide.
    assets.write("text.png", "GIF89a is not a picture the game reads");
    // 1 KB that would decode to 244 MiB: more than all pictures may take.
    assets.write("vast.jpg", damaged::jpegClaiming(8000, 8000) + std::string(1000, '\0'));
    struct Case {
        const char* name;
        const char* log;  // the end of the log line ("" when the picture loads)
    };
    // Two limits are at work. 8000 x 8000 is within 8192 a side, but at 4 bytes a pixel it takes
    // 256000000 bytes, more than the 100663296 the cache may hold, so only the second limit stops
    // vast.jpg.
    const Case cases[] = {
        {"wide.png", "/wide.png' is 9000 x 1 pixels, not within 1 to 8192 a side"},
        {"tall.png", "/tall.png' is 1 x 8193 pixels, not within 1 to 8192 a side"},
        {"huge.png", "/huge.png' is 100000 x 100000 pixels, not within 1 to 8192 a side"},
        {"empty-header.png", "/empty-header.png' is 0 x 0 pixels, not within 1 to 8192 a side"},
        {"huge.bmp", "/huge.bmp' is 100000 x 100000 pixels, not within 1 to 8192 a side"},
        {"text.png", "/text.png' is not a PNG, JPEG or BMP picture"},
        {"vast.jpg",
         "/vast.jpg' is 8000 x 8000 pixels, 256000000 bytes decoded, over the 100663296 bytes "
         "all pictures may take"},
        {"edge.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is counted before each load, so that the lines of earlier cases do not matter
        // and exactly one new line can be demanded.
        const std::size_t logged = traceOf("log").size();
        Texture* t = cache().addImage(c.name);
        ASSERT_NE(t, nullptr);
        const auto lines = traceOf("log");
        if (*c.log == '\0') {
            EXPECT_FALSE(t->isPlaceholder());
            EXPECT_EQ(lines.size(), logged);
            continue;
        }
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), engine::kPlaceholderSize);
        // Must hold before lines.back() is used, which needs at least one line.
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_NE(lines.back().find("picture not loaded: "), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(std::string(c.log)), std::string::npos) << lines.back();
    }
}

TEST_F(TextureTest, JpegAndBmpPicturesStillLoad) {
    for (const char* name : {"small.jpg", "small.bmp"}) {
        SCOPED_TRACE(name);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xff3060c0u);
        const std::string path = assets.path() + name;
        // The file name picks the writer. Both SDL calls return 0 on success.
        const bool jpeg = std::string(name).find(".jpg") != std::string::npos;
        ASSERT_EQ(
            jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : SDL_SaveBMP(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        Texture* t = cache().addImage(name);
        // Only kind and size are compared, not colours, because JPEG does not keep them exactly.
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->width(), 6);
        EXPECT_EQ(t->height(), 4);
    }
}

TEST_F(TextureTest, AJpegWhoseFrameHeaderComesLateStillLoads) {
    // Comment segments before the frame header push it past the first bytes
    // the header is looked for in: the whole file decides.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0xff3060c0u);
    const std::string small = assets.path() + "small.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, small.c_str(), 90), 0);
    SDL_FreeSurface(surface);
    const std::string jpeg = runnertest::readAll(small);
    std::string comments;
    // Each segment is the marker FF FE, a length of FFFF and the text. The length counts its own
    // two bytes, so the text is 0xFFFF - 2 = 0xFFFD bytes. One segment is thus 65537 bytes, and
    // three push the frame header back by 196611.
    for (int i = 0; i < 3; ++i)
        comments += std::string("\xff\xfe\xff\xff", 4) + std::string(0xfffd, 'c');
    // A JPEG has to begin with its two-byte start marker, so the comments go in after it. The part
    // passed in must come without its own start marker, which is why both callers cut two bytes
    // off.
    auto late = [&](const std::string& frameAndRest) {
        return jpeg.substr(0, 2) + comments + frameAndRest;
    };
    assets.write("late.jpg", late(jpeg.substr(2)));
    assets.write("late-vast.jpg", late(damaged::jpegClaiming(9000, 9000).substr(2)));

    Texture* loaded = cache().addImage("late.jpg");
    EXPECT_FALSE(loaded->isPlaceholder());
    EXPECT_EQ(loaded->getContentSize(), Size(6, 4));
    const std::size_t logged = traceOf("log").size();
    // The size limit must also hold for a frame header found late, or comments in front would be a
    // way round it.
    EXPECT_TRUE(cache().addImage("late-vast.jpg")->isPlaceholder());
    const auto lines = traceOf("log");
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_NE(lines.back().find("late-vast.jpg' is 9000 x 9000 pixels"), std::string::npos)
        << lines.back();
}

TEST_F(TextureTest, APictureIsDecodedOnlyAsTheFormatItsHeaderNames) {
    // A JPEG frame header whose length runs past the end (no JPEG decoder
    // takes it), then a drawing another decoder would take, at the header's
    // size or at another (the sizes hold no zero byte, which would hide the
    // drawing from that decoder's sniffer).
    const struct {
        const char* name;
        std::uint16_t w, h;  // the header's
        const char* drawing;
    } cases[] = {
        {"header-size.png", 300, 257, R"(<svg width="300" height="257"></svg>)"},
        {"other-size.png", 257, 257, R"(<svg width="300" height="200"></svg>)"},
        {"over-the-cap.png", 257, 257, R"(<svg width="10000" height="1"></svg>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes 300 = 0x012C and 257 = 0x0101 show why these sizes were usable: neither has a
        // zero byte in the header.
        assets.write(c.name, damaged::jpegClaiming(c.w, c.h) + c.drawing);
        Texture* t = cache().addImage(c.name);
        // In the first case the drawing has the very size the header gives, so comparing sizes
        // after decoding could not tell them apart. It is refused only if no other format's
        // decoder is tried.
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), engine::kPlaceholderSize);
    }
}

TEST_F(TextureTest, APictureThatDecodesToAnotherSizeThanItsHeaderGivesIsRefused) {
    writeAsset("seven.png", 7, 5, {9, 9, 9, 255});
    const std::string bytes = runnertest::readAll(assets.path() + "seven.png");
    // Reader and decoder are called directly, without the cache, so that the test can hand the
    // decoder a header that does not match the bytes.
    engine::detail::PictureHeader header =
        engine::detail::readPictureHeader(bytes.data(), bytes.size());
    ASSERT_EQ(header.width, 7);
    engine::detail::Pixels decoded =
        engine::detail::decodePicture(bytes.data(), bytes.size(), header, "seven.png");
    EXPECT_EQ(decoded.width, 7);
    // The caller owns the decoded pixels and releases them with std::free. It has to happen before
    // decoded is assigned again below, which would lose the pointer.
    std::free(decoded.data);

    // As a decoder that read another header than the game's would.
    header.width = 6;
    const std::size_t logged = traceOf("log").size();
    decoded = engine::detail::decodePicture(bytes.data(), bytes.size(), header, "seven.png");
    // A refused picture comes back with null data, so there is nothing to free.
    EXPECT_EQ(decoded.data, nullptr);
    const auto lines = traceOf("log");
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_NE(lines.back().find("picture not loaded: 'seven.png' decodes to 7 x 5 pixels, its "
                                "header gives 6 x 5"),
              std::string::npos)
        << lines.back();
}

TEST_F(TextureTest, APictureFileIsRefusedByItsHeaderBeforeItIsReadWhole) {
    // Sparse files: big on disk for nothing, and a read of them whole shows.
    auto sparse = [this](const std::string& name, const std::string& head, off_t size) {
        const std::string path = assets.write(name, head);
        // truncate makes the file longer here. The added part reads as zeros and takes up hardly
        // any disk space on file systems with sparse files.
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    };
    constexpr off_t kMiB = 1 << 20;
    sparse("claims-too-much.png", damaged::pngClaiming(100000, 100000), 100 * kMiB);
    sparse("not-a-picture.png", "just text", 100 * kMiB);
    // The 8 x 8 header would be accepted, so only the size of the file can refuse this one: 512
    // MiB against a limit of 134217728 bytes, which is 128 MiB.
    sparse("over-the-file-cap.png", damaged::pngClaiming(8, 8), 512 * kMiB);
    const struct {
        const char* name;
        const char* log;
    } cases[] = {
        {"claims-too-much.png", "is 100000 x 100000 pixels, not within 1 to 8192 a side"},
        {"not-a-picture.png", "is not a PNG, JPEG or BMP picture"},
        {"over-the-file-cap.png", "is over 134217728 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Linux counts in rchar the bytes that read calls have delivered, even when they came from
        // the page cache. The smallest file here is 100 MiB, so reading it whole would go far over
        // the 1 MiB allowed below. The count is for this thread, so the load has to do its reading
        // here.
        const long readBefore = threadSystemCalls("rchar");
        // A negative value means there is no count, and the difference taken later would prove
        // nothing.
        ASSERT_GE(readBefore, 0) << "no byte count for this thread";
        const std::size_t logged = traceOf("log").size();
        EXPECT_TRUE(cache().addImage(c.name)->isPlaceholder());
        EXPECT_LT(threadSystemCalls("rchar") - readBefore, kMiB);
        const auto lines = traceOf("log");
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_NE(lines.back().find(std::string(c.name) + "' " + c.log), std::string::npos)
            << lines.back();
    }
}

TEST_F(TextureTest, PlaceholderShowsItsFileName) {
    // Two frames of one object share their colour: only the writing inside
    // tells them apart.
    Texture* a = cache().addImage("Pot1.png");
    Texture* b = cache().addImage("Pot7.png");
    // Neither name has an entry in a size table, so both placeholders have the default size and
    // one pair of loops fits both. The threshold of 20 pixels asks for a visible difference, not a
    // stray one.
    int differing = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) differing += pixel(*a, x, y) != pixel(*b, x, y);
    EXPECT_GT(differing, 20);
}

TEST_F(TextureTest, PlaceholdersOfOneObjectShareAColourOthersDiffer) {
    // The point (5, 30) lies inside the frame of two pixels and is taken as a sample of the fill
    // colour.
    auto fill = [](Texture* t) { return pixel(*t, 5, 30); };
    EXPECT_EQ(fill(cache().addImage("GnRBench1.png")), fill(cache().addImage("GnRBench2.png")));
    EXPECT_NE(fill(cache().addImage("GnRBench1.png")), fill(cache().addImage("GnRFence1.png")));
}

TEST_F(TextureTest, PlaceholderSizeTables) {
    // The last two numbers on a line are the size and what stands before them is the name, so
    // blanks in a name need no quotes, though quotes are accepted. A line without two numbers, or
    // with a zero side, gives no entry, and its picture falls back to the default size.
    assets.write("placeholder-sizes.txt",
                 "# art that is not here yet\n"
                 "GnRBench1.png 220 140\n"
                 "Gallery Frame 1.png 64 48   # names may hold blanks\n"
                 "\"Gallery Frame 2.png\" 65 49\n"
                 "\n"
                 "bad line\n"
                 "NoHeight.png 30\n"
                 "Zero.png 0 10\n"
                 "Shared.png 11 12\n");
    // The hyphen sorts before the full stop, so this table is read first and Shared.png gets 99 x
    // 99 here, not the 11 x 12 of the other table.
    assets.write("placeholder-sizes-frame.txt", "Shared.png 99 99\nFR_Frames_Hammer.png 57 301\n");
    assets.write("other-sizes.txt", "Ignored.png 5 5\n");  // not a size table
    // Called after the tables are written and before any picture is asked for, so that the lookups
    // below use these entries.
    cache().reloadPlaceholderSizes();

    struct Case {
        const char* file;
        Size size;
    };
    const Case cases[] = {
        {"GnRBench1.png", {220, 140}},
        {"Gallery Frame 1.png", {64, 48}},
        {"Gallery Frame 2.png", {65, 49}},
        {"FR_Frames_Hammer.png", {57, 301}},
        // Tables are read in name order ("placeholder-sizes-frame.txt" before
        // "placeholder-sizes.txt"); the first entry for a name wins.
        {"Shared.png", {99, 99}},
        {"NoHeight.png", engine::kPlaceholderSize},
        {"Zero.png", engine::kPlaceholderSize},
        {"Ignored.png", engine::kPlaceholderSize},
        {"unlisted.png", engine::kPlaceholderSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(cache().addImage(c.file)->getContentSize(), c.size);
    }
}

TEST_F(TextureTest, SizeTablesFollowTheSearchFolders) {
    TempFolder other;
    other.write("placeholder-sizes-level.txt", "Lvl.png 33 44\n");
    // Asked once before the folder is on the search path. The size found afterwards therefore
    // shows that setSearchPaths brings in the new folder's tables by itself, with no call to
    // reloadPlaceholderSizes.
    EXPECT_EQ(cache().placeholderSize("Lvl.png"), engine::kPlaceholderSize);
    // The list replaces the old one, so the asset folder has to be named again.
    engine::FileUtils::instance().setSearchPaths({assets.path(), other.path()});
    EXPECT_EQ(cache().placeholderSize("Lvl.png"), Size(33, 44));
}

TEST_F(TextureTest, SpriteKeepsItsPictureAcrossPurges) {
    writeAsset("kept.png", 4, 6, {9, 9, 9, 255});
    writeAsset("loose.png", 2, 2, {9, 9, 9, 255});
    // create hands out an object held by the autorelease pool. The RefPtr keeps the sprite alive
    // when the pool is drained below, and the draining leaves the reference counts free of
    // temporary holders.
    engine::RefPtr<Sprite> sprite(Sprite::create("kept.png"));
    cache().addImage("loose.png");
    engine::AutoreleasePool::instance().drain();
    Texture* kept = sprite->getTexture();

    cache().removeUnusedTextures();  // only the cache held loose.png
    EXPECT_EQ(cache().size(), 1u);
    // The same pointer shows that the picture was never dropped: the sprite's reference counted as
    // use.
    EXPECT_EQ(cache().addImage("kept.png"), kept);

    cache().removeAllTextures();
    EXPECT_EQ(cache().size(), 0u);
    ASSERT_EQ(sprite->getTexture(), kept);
    // The one reference left is the sprite's. The cache has given up its own without destroying a
    // texture still in use.
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(kept->getContentSize(), Size(4, 6));
    EXPECT_EQ(sprite->getPicture(), "kept.png");

    // The cache loads the file afresh; the sprite still has its own copy.
    EXPECT_NE(cache().addImage("kept.png"), kept);
}

TEST_F(TextureTest, APlaceholderTakesNoMemoryUntilItsPixelsAreAskedFor) {
    assets.write("placeholder-sizes.txt", "Big.png 1000 800\n");
    cache().reloadPlaceholderSizes();
    Texture* t = cache().addImage("Big.png");
    EXPECT_EQ(t->getContentSize(), Size(1000, 800));
    EXPECT_FALSE(t->hasPixels());
    // The size is known from the table alone, so layout can use a placeholder that has no pixel
    // memory yet.
    EXPECT_EQ(cache().memoryBytes(), 0u);

    // Painted once, as the same size of placeholder is painted directly.
    Texture* direct = Texture::createPlaceholder("Big.png", Size(1000, 800));
    // This call does the painting. From here on the texture counts 1000 x 800 x 4 = 3200000 bytes
    // against the cache.
    ASSERT_NE(t->pixels(), nullptr);
    EXPECT_TRUE(t->hasPixels());
    EXPECT_EQ(t->memoryBytes(), 1000u * 800u * 4u);
    EXPECT_EQ(cache().memoryBytes(), t->memoryBytes());
    EXPECT_TRUE(std::equal(t->pixels(), t->pixels() + 1000 * 800, direct->pixels()));
    // A second request gives the same buffer, so painting happens once and earlier pointers stay
    // good.
    EXPECT_EQ(t->pixels(), t->pixels());
}

TEST_F(TextureTest, ARetiredScenesPicturesGoUnlessShownElsewhere) {
    writeAsset("old.png", 4, 4, {9, 9, 9, 255});
    writeAsset("shared.png", 4, 4, {9, 9, 9, 255});
    writeAsset("new.png", 4, 4, {9, 9, 9, 255});
    // Each sprite loads its picture as it is created, so building a scene already fills the cache
    // before the director has seen the scene.
    auto sceneOf = [](std::initializer_list<const char*> files) {
        engine::Scene* scene = engine::Scene::create();
        for (const char* file : files) scene->addChild(Sprite::create(file));
        return scene;
    };
    director().runWithScene(sceneOf({"old.png", "shared.png"}));
    tick();
    // No such file was written, so this is a placeholder. It takes an entry like a loaded picture,
    // which makes three with old.png and shared.png.
    cache().addImage("loose.png");  // asked for, shown by nothing
    tick();
    EXPECT_EQ(cache().size(), 3u) << "nothing is released while no scene retires";

    // The new scene is built while the old one is still running, so shared.png gains a second user
    // before it loses the first. It is therefore in use when the old scene's pictures are
    // released.
    director().replaceScene(sceneOf({"shared.png", "new.png"}));
    tick();
    EXPECT_EQ(cache().size(), 2u);
    Texture* shared = cache().addImage("shared.png");
    // One reference is the cache's, and the rest come from its use in the new scene.
    EXPECT_GT(shared->referenceCount(), 1u);
    EXPECT_NE(cache().addImage("new.png"), nullptr);
    // Asking for the two names added no entry, so both were already there and the two that went
    // are the others.
    EXPECT_EQ(cache().size(), 2u) << "old.png and loose.png were released";
}

TEST_F(TextureTest, AFileFoundMissingIsLookedForAgainOnlyAfterAPurge) {
    EXPECT_TRUE(cache().addImage("late.png")->isPlaceholder());
    // The texture is released, but the knowledge that the file is missing is kept apart from it
    // and outlives it.
    cache().frameEnded(true);  // a scene retired: the unused placeholder goes
    EXPECT_EQ(cache().size(), 0u);
    writeAsset("late.png", 3, 2, {9, 9, 9, 255});
    EXPECT_TRUE(cache().addImage("late.png")->isPlaceholder())
        << "as it would have stayed, had the cache kept it";
    // This purge also forgets which files were missing, so the next request looks on disk again
    // and finds the 3 x 2 picture.
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().addImage("late.png")->getContentSize(), Size(3, 2));
}

TEST_F(TextureTest, OverItsBudgetTheCacheReleasesTheLeastRecentlyAskedForUnusedPicturesFirst) {
    for (const char* name : {"p1.png", "p2.png", "p3.png", "p4.png", "p5.png"})
        writeAsset(name, 10, 10, {9, 9, 9, 255});
    constexpr std::size_t kPicture = 10 * 10 * 4;
    // Ends a frame in which no scene retired. Each picture is asked for in a frame of its own,
    // which gives the cache a clear order of last use.
    auto nextFrame = [this] { cache().frameEnded(false); };
    cache().addImage("p1.png");
    nextFrame();
    engine::RefPtr<Sprite> shown(Sprite::create("p2.png"));
    nextFrame();
    cache().addImage("p3.png");
    nextFrame();
    cache().addImage("p4.png");
    nextFrame();
    cache().addImage("p1.png");  // asked for again: now the most recent
    nextFrame();
    // Four pictures take 1600 bytes and the budget is now 1200, so one has to go. By last request
    // the order is p2, p3, p4, p1. p2 is the oldest but the sprite holds it, so the choice falls
    // on p3.
    cache().setMemoryBudget(3 * kPicture);
    EXPECT_EQ(cache().size(), 3u);
    EXPECT_EQ(cache().memoryBytes(), 3 * kPicture) << "p3, the oldest unused, went";

    // p5 needs 400 bytes more, which makes 1600 again. p1 was asked for after p4, so p4 is the one
    // released.
    Texture* fifth = cache().addImage("p5.png");
    // p4 goes; p1 stays within the budget, p2 is shown, p5 is this frame's.
    EXPECT_EQ(cache().memoryBytes(), 3 * kPicture);
    // Only names that should still be cached are asked for, since a request for a released one
    // would load it again and change the count.
    EXPECT_EQ(cache().addImage("p5.png"), fifth);
    EXPECT_EQ(cache().addImage("p2.png"), shown->getTexture());
    EXPECT_EQ(cache().size(), 3u);

    cache().setMemoryBudget(0);  // nothing unused survives, but what is shown or new stays
    // p1 is gone. p2 stays for its sprite, and p5 because it was asked for in the current frame,
    // so a texture just handed out is not pulled away from its caller.
    EXPECT_EQ(cache().size(), 2u);
    nextFrame();
    // The frame has ended and p5 has lost that protection. With nothing showing it, it goes too.
    cache().setMemoryBudget(0);
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(cache().addImage("p2.png"), shown->getTexture());
    // The budget belongs to the shared cache and not to this test, so the usual value is put back.
    cache().setMemoryBudget(engine::kTextureBudgetBytes);
}

TEST_F(TextureTest, WhenThePicturesThatStayFillTheBudgetNothingNewTakesMemory) {
    for (const char* name : {"p1.png", "p2.png", "p3.png"})
        writeAsset(name, 10, 10, {9, 9, 9, 255});
    constexpr std::size_t kPicture = 10 * 10 * 4;
    assets.write("placeholder-sizes.txt", "Box.png 10 10\n");
    cache().reloadPlaceholderSizes();
    // Room for exactly two pictures: 2 x 400 = 800 bytes, which p1 and p2 fill.
    cache().setMemoryBudget(2 * kPicture);
    engine::RefPtr<Sprite> first(Sprite::create("p1.png"));
    engine::RefPtr<Sprite> second(Sprite::create("p2.png"));
    engine::AutoreleasePool::instance().drain();
    // With the pool drained and the frame over, the two sprites are the only reason their pictures
    // stay.
    cache().frameEnded(false);
    const std::size_t logged = traceOf("log").size();

    // Both shown pictures stay: the third is not decoded, and its
    // placeholder, as big, is not painted.
    Texture* third = cache().addImage("p3.png");
    EXPECT_TRUE(third->isPlaceholder());
    // The placeholder for p3 has the default 100 x 100 pixels, or 40000 bytes, and cannot be
    // painted either. pixels() returns null then, so callers have to check. It is asked twice to
    // show that the refusal is logged once.
    EXPECT_EQ(third->pixels(), nullptr);
    EXPECT_EQ(third->pixels(), nullptr);
    Texture* box = cache().addImage("Box.png");
    EXPECT_EQ(box->pixels(), nullptr);
    // A tint of a shown picture draws untinted.
    EXPECT_EQ(first->getTexture()->tintedPixels({128, 0, 0}), first->getTexture()->pixels());
    EXPECT_EQ(cache().memoryBytes(), 2 * kPicture);
    auto lines = traceOf("log");
    // The lines are p3 not decoded, p3's placeholder not painted and Box.png not painted. The tint
    // falls back to the plain pixels and adds no line.
    ASSERT_EQ(lines.size(), logged + 3) << "one line a picture, however often it is asked for";
    EXPECT_NE(lines[logged].find("picture not loaded: '" + assets.path() +
                                 "p3.png' is 10 x 10 pixels, and the pictures that stay in "
                                 "memory leave less than its 400 bytes of the 800 they may take"),
              std::string::npos)
        << lines[logged];
    EXPECT_NE(lines[logged + 1].find("picture not drawn: 'p3.png' is 100 x 100 pixels"),
              std::string::npos)
        << lines[logged + 1];
    EXPECT_NE(lines[logged + 2].find("picture not drawn: 'Box.png' is 10 x 10 pixels"),
              std::string::npos)
        << lines[logged + 2];

    // Once a picture is shown no more, the placeholder is painted in its room.
    first = nullptr;
    // p1 is now held by the cache alone, so its 400 bytes can be released for Box.png. With p2
    // that makes 800 bytes again, just the budget.
    cache().frameEnded(false);
    EXPECT_NE(box->pixels(), nullptr);
    EXPECT_EQ(cache().memoryBytes(), 2 * kPicture);

    // A file refused for want of room is decoded when asked for again, once
    // its placeholder has gone.
    cache().setMemoryBudget(4 * kPicture);
    // Ending the frame as if a scene had retired releases the unused placeholder of p3. Unlike a
    // missing file, a refusal for want of room is not remembered, so no purge is needed before the
    // next request decodes the file.
    cache().frameEnded(true);
    Texture* decoded = cache().addImage("p3.png");
    EXPECT_FALSE(decoded->isPlaceholder());
    EXPECT_NE(decoded->pixels(), nullptr);
}

TEST_F(TextureTest, TintedCopiesMultiplyAndAreKept) {
    Texture* t = rendertest::makeTexture(2, 1, [](int x, int) {
        return x == 0 ? Color4B{200, 100, 50, 255} : Color4B{255, 255, 255, 128};
    });
    // White changes nothing, so the texture's own image is returned and no copy is made.
    EXPECT_EQ(t->tintedImage(Color3B::White), t->image());
    // Each channel is multiplied by the tint over 255: red 200 x 128 / 255 = 100, green 100 x 255
    // / 255 = 100, blue 50 x 0 = 0.
    const std::uint32_t* half = t->tintedPixels({128, 255, 0});
    EXPECT_NEAR(static_cast<int>((half[0] >> 16) & 0xff), 100, 1);
    EXPECT_EQ((half[0] >> 8) & 0xff, 100u);
    EXPECT_EQ(half[0] & 0xff, 0u);
    EXPECT_EQ(half[1] >> 24, 128u);  // alpha is not tinted
    // The same pointer comes back, so a node that draws with one tint in frame after frame does
    // not cause a new copy each time.
    EXPECT_EQ(t->tintedPixels({128, 255, 0}), half);
    // The buffer behind half may be released by these further tints, so half must not be read from
    // here on.
    for (std::uint8_t r = 1; r <= 8; ++r) t->tintedPixels({r, r, r});  // older colours drop out
    // The colour is asked for afresh instead of going through the old pointer, and it has to work
    // whether or not its first copy was dropped.
    EXPECT_NE(t->tintedPixels({128, 255, 0})[0], 0u);
}

}  // namespace
