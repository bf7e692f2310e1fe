/*
 * Paints test pictures, moves them through textures, PNG files and canvases, and compares the
 * results. Two pixel forms meet here: Paint, Image and PNG files use straight colour, while
 * texture and canvas pixels are premultiplied 32-bit ARGB. makeTexture converts in one direction
 * and snapshot in the other, so a test can paint, draw, read back and compare in straight colour.
 * The fixture gives each test its own folders and an empty texture cache.
 */
#include "RenderTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/FileUtils.h"

namespace rendertest {

using engine::Color4B;

namespace {

// Packs as 0xAARRGGBB: r 1, g 2, b 3, a 255 gives 0xFF010203. It does not premultiply; callers
// that need that do it first.
std::uint32_t toArgb(Color4B c) {
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

Color4B fromArgb(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
}

// Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
// 100.
std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) {
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

// Undoes premultiply only approximately: 100 at alpha 128 gives 25564 / 128 = 199, not the
// original 200. Alpha 0 has no colour to recover and gives 0, which also avoids dividing by zero.
// The cap at 255 matters when the colour exceeds its alpha.
std::uint8_t unpremultiply(std::uint8_t c, std::uint8_t a) {
    return a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

}  // namespace

engine::Texture* makeTexture(int w, int h, const Paint& paint, std::string name) {
    auto* px = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            px[y * w + x] =
                toArgb({premultiply(c.r, c.a), premultiply(c.g, c.a), premultiply(c.b, c.a), c.a});
        }
    }
    // The pixel buffer is handed over here and not freed by this function.
    return engine::Texture::createWithPixels(w, h, px, std::move(name));
}

bool writePng(const std::string& path, int w, int h, const Paint& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return false;
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may include padding, so each row is located through a byte
        // pointer instead of y * w.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = toArgb(paint(x, y));
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Image readPng(const std::string& path) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return image;
    // Converting to one known format lets the loop below read any PNG, whether palette, grey or
    // without alpha. The loaded surface is released before the null check, so a failed conversion
    // does not leak it. On either failure the caller gets an image of size 0 by 0.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return image;
    image.w = s->w;
    image.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) image.px.push_back(fromArgb(row[x]));
    }
    SDL_FreeSurface(s);
    return image;
}

Image snapshot(const engine::Canvas& canvas) {
    Image image;
    image.w = canvas.width();
    image.h = canvas.height();
    for (int y = 0; y < image.h; ++y) {
        // The stride is in bytes while the pointer steps in 32-bit pixels, hence the division by
        // 4.
        const std::uint32_t* row =
            canvas.pixels() + static_cast<std::size_t>(y) * canvas.stride() / 4;
        for (int x = 0; x < image.w; ++x) {
            const Color4B p = fromArgb(row[x]);
            // At low alpha much of the colour is lost: 200 at alpha 2 is stored as 2 and reads
            // back as 255. Compare such pixels with countDifferent, which premultiplies again and
            // gets 2 for both.
            image.px.push_back(
                {unpremultiply(p.r, p.a), unpremultiply(p.g, p.a), unpremultiply(p.b, p.a), p.a});
        }
    }
    return image;
}

int countDifferent(const Image& a, const Image& b, int tolerance) {
    // Pictures of different size count as wholly different: 2x2 against 3x1 gives 4 + 3 = 7.
    if (a.w != b.w || a.h != b.h) return a.w * a.h + b.w * b.h;
    int count = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) {
        const Color4B p = a.px[i], q = b.px[i];
        auto apart = [tolerance](std::uint8_t c, std::uint8_t ca, std::uint8_t d, std::uint8_t da) {
            return std::abs(premultiply(c, ca) - premultiply(d, da)) > tolerance;
        };
        // A pixel counts once, however many channels differ. Alpha is compared too, since black at
        // two different alphas has equal premultiplied colours.
        if (apart(p.r, p.a, q.r, q.a) || apart(p.g, p.a, q.g, q.a) || apart(p.b, p.a, q.b, q.a) ||
            std::abs(p.a - q.a) > tolerance) {
            ++count;
        }
    }
    return count;
}

Box inkBox(const Image& image, Color4B background) {
    // Starts inside out, so the first ink pixel sets all four edges. With no ink a 4x3 image gives
    // {4, 3, -1, -1}, for which empty() is true and width() is negative; test empty() first.
    Box box{image.w, image.h, -1, -1};
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            // The match is exact, so a pixel one step off the background already counts as ink.
            if (image.at(x, y) == background) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
    // Straight channels are compared, so unlike in countDifferent the colour of a nearly
    // transparent pixel counts in full.
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance &&
                      std::abs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    auto show = [](Color4B c) {
        return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
               "," + std::to_string(c.a) + ")";
    };
    return ::testing::AssertionFailure()
           << show(actual) << " is not within " << tolerance << " of " << show(expected);
}

void RenderTest::SetUp() {
    EngineTest::SetUp();
    // Saved before being replaced, so that TearDown can put the paths back.
    savedSearchPaths_ = engine::FileUtils::instance().getSearchPaths();
    engine::FileUtils::instance().setSearchPaths({assets.path()});
    engine::FileUtils::instance().setWritablePath(writable.path());
    // Textures left by an earlier test must not answer for files of the same name in this test's
    // folder.
    engine::TextureCache::instance().removeAllTextures();
}

void RenderTest::TearDown() {
    engine::TextureCache::instance().removeAllTextures();
    // A test may have lowered the budget, and the cache is shared by the whole process.
    engine::TextureCache::instance().setMemoryBudget(engine::kTextureBudgetBytes);
    engine::FileUtils::instance().setSearchPaths(savedSearchPaths_);
    EngineTest::TearDown();
}

}  // namespace rendertest
