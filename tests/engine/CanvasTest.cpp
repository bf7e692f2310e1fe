// Drawing through the canvas: a whole scene against its expected picture,
// exact pixel placement for copies, flips and quarter turns, culling of far
// away and degenerate pictures, opacity, tint, rectangles and saving.
//
// The expected scene picture lives in tests/data/render/scene.png. After a
// deliberate change of the drawing, regenerate it with
//     OMBRISK_UPDATE_RENDER_EXPECTED=1 ombrisk_tests --gtest_filter='Canvas*Scene*'
// and look at it before committing it.
#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using engine::Affine;
using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Sprite;
using engine::Vec2;
using rendertest::Image;

namespace {

// A 40 × 30 tile whose orientation shows at a glance: red left, blue right,
// a yellow band along the top, a transparent notch at the lower right and a
// half-transparent white column in the middle.
Color4B tilePaint(int x, int y) {
    if (x >= 32 && y >= 22) return {0, 0, 0, 0};
    if (x >= 18 && x < 22) return {255, 255, 255, 128};
    if (y < 6) return {250, 220, 40, 255};
    return x < 20 ? Color4B{220, 50, 50, 255} : Color4B{50, 70, 220, 255};
}

class CanvasTest : public rendertest::RenderTest {
protected:
    engine::Texture* tile() { return rendertest::makeTexture(40, 30, tilePaint, "tile"); }

    Sprite* sprite(engine::Texture* texture, Vec2 at) {
        Sprite* s = Sprite::create();
        s->setTexture(texture);
        s->setPosition(at);
        return s;
    }

    // Draws a node alone on a transparent canvas whose design units are pixels.
    static Image drawAlone(engine::Node* node, int w, int h) {
        Canvas canvas(w, h, static_cast<float>(w), static_cast<float>(h));
        node->visit(canvas, Affine::identity());
        return rendertest::snapshot(canvas);
    }
};

TEST_F(CanvasTest, SceneMatchesExpectedPicture) {
    auto* root = engine::Node::create();
    auto* background = rendertest::makeTexture(320, 240, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 255 / 319), 120,
                       static_cast<std::uint8_t>(y * 255 / 239), 255};
    });
    root->addChild(sprite(background, {160, 120}));
    root->addChild(sprite(tile(), {40, 200}));  // unscaled

    Sprite* scaled = sprite(tile(), {115, 200});
    scaled->setScale(1.5f, 0.75f);
    root->addChild(scaled);

    Sprite* rotated = sprite(tile(), {200, 195});
    rotated->setRotation(30.f);
    root->addChild(rotated);

    Sprite* faded = sprite(tile(), {275, 200});
    faded->setOpacity(128);
    root->addChild(faded);

    Sprite* flippedX = sprite(tile(), {40, 130});
    flippedX->setFlippedX(true);
    root->addChild(flippedX);

    Sprite* flippedY = sprite(tile(), {100, 130});
    flippedY->setFlippedY(true);
    root->addChild(flippedY);

    Sprite* quarter = sprite(tile(), {160, 130});
    quarter->setRotation(90.f);
    root->addChild(quarter);

    Sprite* slot = sprite(tile(), {225, 130});  // a placeholder slot: tinted black, translucent
    slot->setColor(Color3B::Black);
    slot->setOpacity(150);
    root->addChild(slot);

    auto* bar = engine::ProgressTimer::create(sprite(
        rendertest::makeTexture(200, 24,
                                [](int x, int) {
                                    return Color4B{255, static_cast<std::uint8_t>(x), 30, 255};
                                }),
        {}));
    bar->setMidpoint({0.f, 1.f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(60.f);
    bar->setPosition(160, 50);
    root->addChild(bar);

    const Image drawn = drawAlone(root, 320, 240);
    const std::string expectedPath =
        std::string(OMBRISK_SOURCE_DIR) + "/tests/data/render/scene.png";
    if (std::getenv("OMBRISK_UPDATE_RENDER_EXPECTED") != nullptr) {
        Canvas canvas(320, 240, 320, 240);
        root->visit(canvas, Affine::identity());
        ASSERT_TRUE(canvas.savePng(expectedPath));
        GTEST_SKIP() << "wrote " << expectedPath;
    }

    // Tolerance: bilinear filtering may round differently between pixman
    // builds, so a channel may be off by up to 8 on at most 0.5 % of pixels.
    const Image expected = rendertest::readPng(expectedPath);
    ASSERT_EQ(expected.w, 320) << "missing or unreadable " << expectedPath;
    ASSERT_EQ(expected.h, 240);
    EXPECT_LE(rendertest::countDifferent(drawn, expected, 8), 320 * 240 / 200);
    EXPECT_EQ(rendertest::countDifferent(drawn, expected, 40), 0);
}

// Flips and quarter turns move pixels onto pixels: each source pixel must
// land exactly where the turn sends it, with nothing blurred.
TEST_F(CanvasTest, FlipsAndQuarterTurnsArePixelExact) {
    auto paint = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(40 + x * 60),
                       static_cast<std::uint8_t>(40 + y * 60), 200, 255};
    };
    struct Case {
        const char* name;
        float rotation;
        bool flipX, flipY;
        // Where source pixel (x, y) of the 3 × 2 picture lands in the drawn box.
        std::function<std::pair<int, int>(int, int)> land;
    };
    const Case cases[] = {
        {"none", 0.f, false, false, [](int x, int y) { return std::make_pair(x, y); }},
        {"flip x", 0.f, true, false, [](int x, int y) { return std::make_pair(2 - x, y); }},
        {"flip y", 0.f, false, true, [](int x, int y) { return std::make_pair(x, 1 - y); }},
        {"90 clockwise", 90.f, false, false, [](int x, int y) { return std::make_pair(1 - y, x); }},
        {"180", 180.f, false, false, [](int x, int y) { return std::make_pair(2 - x, 1 - y); }},
        {"270 clockwise", 270.f, false, false,
         [](int x, int y) { return std::make_pair(y, 2 - x); }},
        {"-90 and flip x", -90.f, true, false, [](int x, int y) { return std::make_pair(y, x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = sprite(rendertest::makeTexture(3, 2, paint), {10.f, 10.f});
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        const Image drawn = drawAlone(s, 20, 20);
        const rendertest::Box box = rendertest::inkBox(drawn);
        const bool turned = std::fmod(std::fabs(c.rotation), 180.f) == 90.f;
        ASSERT_EQ(box.width(), turned ? 2 : 3);
        ASSERT_EQ(box.height(), turned ? 3 : 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const auto [lx, ly] = c.land(x, y);
                EXPECT_EQ(drawn.at(box.x0 + lx, box.y0 + ly), paint(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(CanvasTest, WholePixelMovesCopyAndHalfPixelsSnap) {
    const auto paint = [](int, int) { return Color4B{10, 200, 30, 255}; };
    struct Case {
        Vec2 at;
        int left, top;  // where the 4 × 4 picture lands, anchored at its lower left
    };
    const Case cases[] = {{{2.f, 2.f}, 2, 14}, {{2.4f, 2.f}, 2, 14}, {{-1.f, 17.f}, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        Sprite* s = sprite(rendertest::makeTexture(4, 4, paint), c.at);
        s->setAnchorPoint({0.f, 0.f});
        const Image drawn = drawAlone(s, 20, 20);
        const rendertest::Box box = rendertest::inkBox(drawn);
        EXPECT_EQ(box.x0, std::max(0, c.left));
        EXPECT_EQ(box.y0, std::max(0, c.top));
        EXPECT_EQ(box.x1, c.left + 3);
        EXPECT_EQ(box.y1, c.top + 3);
        EXPECT_EQ(drawn.at(box.x1, box.y1), paint(0, 0));
    }
}

// Sprites parked far off the board, flattened to nothing or given values that
// are not numbers draw nothing, and never overflow pixman's fixed point.
TEST_F(CanvasTest, FarAwayAndDegeneratePicturesDrawNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec2 at;
        float scaleX, scaleY, rotation;
    };
    const Case cases[] = {
        {"parked at 1.2345679e10", {1.2345679e10f, 1.2345679e10f}, 1.f, 1.f, 0.f},
        {"parked at 100000", {100000.f, 100000.f}, 1.f, 1.f, 0.f},
        {"parked far left and turned", {-1e30f, 50.f}, 2.f, 2.f, 33.f},
        {"scale 0", {50.f, 50.f}, 0.f, 0.f, 0.f},
        {"scale 0 in x", {50.f, 50.f}, 0.f, 1.f, 10.f},
        {"tiny beyond fixed point", {50.f, 50.f}, 1e-7f, 1e-7f, 15.f},
        {"infinite", {inf, 50.f}, 1.f, 1.f, 0.f},
        {"not a number", {nan, nan}, 1.f, 1.f, 45.f},
        {"huge scale, off board", {5000.f, 5000.f}, 1e20f, 1e20f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = sprite(tile(), c.at);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        EXPECT_TRUE(rendertest::inkBox(drawAlone(s, 100, 100)).empty());
    }
}

// A picture drawn turned the same way again comes from a copy kept with its
// texture; it must look as when drawn directly, opacity and tint included.
TEST_F(CanvasTest, KeptTurnedCopiesDrawLikeTheFirstTime) {
    struct Case {
        const char* name;
        float rotation, scale;
        bool flipX;
        Color3B tint;
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"30 degrees", 30.f, 1.f, false, Color3B::White, 255},
        {"quarter turn", 90.f, 1.f, false, Color3B::White, 255},
        {"half turn", 180.f, 1.f, false, Color3B::White, 255},
        {"flipped", 0.f, 1.f, true, Color3B::White, 255},
        {"turned, scaled, tinted, faded", -50.f, 0.7f, false, {255, 128, 0}, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = sprite(tile(), {50.3f, 49.6f});
        s->setRotation(c.rotation);
        s->setScale(c.scale);
        s->setFlippedX(c.flipX);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        const Image direct = drawAlone(s, 100, 100);
        for (int again = 0; again < 3; ++again) {
            const Image drawn = drawAlone(s, 100, 100);
            // The copy keeps the sub-pixel offset to an eighth of a pixel:
            // edges may shift that much, the rest matches.
            EXPECT_EQ(rendertest::countDifferent(drawn, direct, 24), 0);
            EXPECT_LT(rendertest::countDifferent(drawn, direct, 3), 150);
        }
        // Opacity is applied as the copy is drawn; a new tint is a new copy.
        s->setOpacity(c.opacity / 2);
        EXPECT_LT(rendertest::inkBox(drawAlone(s, 100, 100)).width(), 200);
        const Color4B faded = drawAlone(s, 100, 100).at(50, 50);
        EXPECT_NEAR(faded.a, direct.at(50, 50).a / 2, 2);
        s->setColor({0, 0, 255});
        drawAlone(s, 100, 100);
        const Color4B blue = drawAlone(s, 100, 100).at(50, 50);
        EXPECT_EQ(blue.r, 0);
        EXPECT_EQ(blue.g, 0);
    }
}

// A scaled picture drawn the same way again comes from a copy kept with its
// texture. It must give the very bytes a direct draw gives (a twin texture,
// new, is always drawn directly), over a background of every opacity, and
// a change of anything that shapes it must not find an old copy.
TEST_F(CanvasTest, KeptScaledCopiesDrawTheBytesOfADirectDraw) {
    const auto backdrop = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 90,
                       static_cast<std::uint8_t>((x + y) * 255 / 198)};
    };
    engine::Texture* background = rendertest::makeTexture(100, 100, backdrop);
    const auto stripes = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 9), 200, static_cast<std::uint8_t>(y * 5),
                       static_cast<std::uint8_t>(x % 3 == 0 ? 255 : 60 + y)};
    };
    engine::Texture* kept[2] = {tile(), rendertest::makeTexture(25, 35, stripes)};
    auto twin = [&](int which) {
        return which == 0 ? tile() : rendertest::makeTexture(25, 35, stripes);
    };
    auto drawn = [&](engine::Texture* texture, const Canvas::Quad& like, int width) {
        Canvas canvas(width, 100, static_cast<float>(width), 100.f);
        Canvas::Quad back;
        back.texture = background;
        canvas.drawTexture(back);
        Canvas::Quad quad = like;
        quad.texture = texture;
        canvas.drawTexture(quad);
        return std::vector<std::uint32_t>(canvas.pixels(), canvas.pixels() + width * 100);
    };

    struct Step {
        const char* name;
        int texture;  // which of the two
        float scaleX, scaleY;
        Vec2 at;
        bool flipX, flipY;
        Color3B tint;
        std::uint8_t opacity;
        int canvasWidth = 100;
    };
    const Color3B white = Color3B::White;
    const Step steps[] = {
        {"scaled", 0, 1.5f, 0.75f, {30.3f, 49.6f}, false, false, white, 255},
        {"faded", 0, 1.5f, 0.75f, {30.3f, 49.6f}, false, false, white, 100},
        {"tinted", 0, 1.5f, 0.75f, {30.3f, 49.6f}, false, false, {255, 128, 0}, 255},
        {"flipped in x", 0, 1.5f, 0.75f, {30.3f, 49.6f}, true, false, white, 255},
        {"flipped in y", 0, 1.5f, 0.75f, {30.3f, 49.6f}, false, true, white, 255},
        {"scaled otherwise", 0, 0.6f, 1.3f, {30.3f, 49.6f}, false, false, white, 255},
        {"moved by a whole pixel", 0, 1.5f, 0.75f, {31.3f, 47.6f}, false, false, white, 255},
        {"moved by a fraction", 0, 1.5f, 0.75f, {31.55f, 47.9f}, false, false, white, 255},
        {"partly off the canvas", 0, 1.5f, 0.75f, {2.2f, 97.5f}, false, false, white, 255},
        {"cut by a narrower canvas", 0, 1.5f, 0.75f, {60.45f, 49.6f}, false, false, white, 255, 70},
        {"whole on the wide one", 0, 1.5f, 0.75f, {60.45f, 49.6f}, false, false, white, 255},
        {"another texture", 1, 1.5f, 0.75f, {30.3f, 49.6f}, false, false, white, 255},
        {"shrunk", 1, 0.37f, 0.41f, {60.8f, 20.1f}, false, false, white, 255},
        {"the first again", 0, 1.5f, 0.75f, {30.3f, 49.6f}, false, false, white, 255},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const engine::Texture& texture = *kept[step.texture];
        Canvas::Quad quad;
        quad.toDesign = Affine::translation(step.at.x, step.at.y) *
                        Affine::scaling(step.scaleX, step.scaleY) *
                        Affine::translation(-texture.width() / 2.f, -texture.height() / 2.f);
        quad.flipX = step.flipX;
        quad.flipY = step.flipY;
        quad.color = step.tint;
        quad.opacity = step.opacity;
        const std::vector<std::uint32_t> direct = drawn(twin(step.texture), quad, step.canvasWidth);
        for (int again = 0; again < 3; ++again) {
            EXPECT_TRUE(drawn(kept[step.texture], quad, step.canvasWidth) == direct)
                << "drawn " << again + 1;
        }
    }
    // The copies were made: beside its picture, the texture never tinted
    // holds its two copies, one larger than the picture.
    const std::size_t picture = static_cast<std::size_t>(kept[1]->width()) * kept[1]->height() * 4;
    EXPECT_GT(kept[1]->memoryBytes(), picture * 2);
}

// A picture drawn unscaled must give the very bytes pixman's composite gives
// for it, over a canvas holding anything: whatever the runs of transparent,
// partly transparent and opaque pixels in its rows, rows of every length
// around the few pixels taken at once, partly off each side, tinted or
// faded, and a picture whose colours exceed its alpha.
TEST_F(CanvasTest, PicturesDrawnAtWholePixelsGivePixmansBytes) {
    constexpr int kW = 64, kH = 48;
    std::mt19937 random(7);
    std::vector<std::uint32_t> backdrop(static_cast<std::size_t>(kW) * kH);
    for (std::uint32_t& p : backdrop) p = static_cast<std::uint32_t>(random());

    // Each row is runs of one kind: transparent, opaque, or any alpha.
    auto runs = [&random](int w, int h) {
        std::vector<Color4B> px(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < px.size();) {
            const auto kind = random() % 3;
            for (auto n = 1 + random() % 9; n > 0 && i < px.size(); --n, ++i) {
                const auto alpha = kind == 0 ? 0u : kind == 1 ? 255u : 1 + random() % 254;
                px[i] = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                         static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(alpha)};
            }
        }
        return rendertest::makeTexture(
            w, h, [px, w](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; });
    };
    auto unpremultiplied = [&random](int w, int h) {
        auto* px = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * w * h));
        for (int i = 0; i < w * h; ++i) px[i] = static_cast<std::uint32_t>(random()) & 0x3fffffffu;
        return engine::Texture::createWithPixels(w, h, px, "unpremultiplied");
    };

    struct Case {
        const char* name;
        int w, h;
        int x, y;  // top left corner, canvas pixels
        Color3B tint = Color3B::White;
        std::uint8_t opacity = 255;
        bool premultiplied = true;
    };
    const Case cases[] = {
        {"one pixel wide", 1, 17, 5, 3},
        {"three wide", 3, 20, 60, 10},
        {"four wide", 4, 9, 30, 30},
        {"five wide", 5, 11, 2, 36},
        {"nine wide", 9, 13, 40, 2},
        {"wide", 37, 21, 13, 14},
        {"off the left", 30, 20, -11, 8},
        {"off the top", 30, 20, 20, -13},
        {"off the right", 30, 20, 50, 8},
        {"off the bottom", 30, 20, 20, 40},
        {"over all of it", 80, 60, -9, -5},
        {"tinted", 37, 21, 13, 14, {255, 128, 0}},
        {"faded", 37, 21, 13, 14, Color3B::White, 90},
        {"colours over alpha", 37, 21, 13, 14, Color3B::White, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Texture* texture = c.premultiplied ? runs(c.w, c.h) : unpremultiplied(c.w, c.h);
        auto draw = [&] {
            std::vector<std::uint32_t> drawn = backdrop;
            Canvas canvas(drawn.data(), kW, kH, kW * 4, static_cast<float>(kW),
                          static_cast<float>(kH));
            Canvas::Quad quad;
            quad.texture = texture;
            quad.toDesign =
                Affine::translation(static_cast<float>(c.x), static_cast<float>(kH - c.y - c.h));
            quad.color = c.tint;
            quad.opacity = c.opacity;
            canvas.drawTexture(quad);
            return drawn;
        };
        const std::vector<std::uint32_t> drawn = draw();

        std::vector<std::uint32_t> expected = backdrop;
        pixman_image_t* dst =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, expected.data(), kW * 4);
        pixman_image_t* src = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, c.w, c.h, const_cast<std::uint32_t*>(texture->tintedPixels(c.tint)),
            c.w * 4);
        const pixman_color_t alpha = {0, 0, 0, static_cast<std::uint16_t>(c.opacity * 257)};
        pixman_image_t* mask = c.opacity < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr;
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, c.x, c.y, c.w, c.h);
        if (mask != nullptr) pixman_image_unref(mask);
        pixman_image_unref(src);
        pixman_image_unref(dst);

        int differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0);
        // Drawn again, from what the texture now knows of its rows.
        EXPECT_TRUE(draw() == expected);
    }
}

// A picture turning from frame to frame takes, for each canvas pixel, the
// picture pixel under its centre. Checked against that rule worked out here
// in floating point: every pixel must match but those whose centre falls on
// a picture pixel's border, where rounding may go either way.
TEST_F(CanvasTest, TurningPictureTakesThePixelUnderEachCentre) {
    const int w = 40, h = 30;
    const auto paint = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), 128,
                       255};
    };
    engine::Texture* texture = rendertest::makeTexture(w, h, paint);
    struct Case {
        const char* name;
        float rotation, scale;
        Vec2 at;
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"30 degrees", 30.f, 1.f, {50.3f, 49.6f}, 255},
        {"turned back and enlarged", -123.f, 1.7f, {50.f, 50.f}, 255},
        {"shrunk", 200.f, 0.4f, {31.7f, 60.2f}, 255},
        {"faded", 75.f, 1.f, {50.f, 50.f}, 128},
        {"partly off the canvas", 45.f, 1.f, {4.f, 97.f}, 255},
        {"far larger than the canvas", 33.f, 40.f, {50.f, 50.f}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(100, 100, 100.f, 100.f);
        Canvas::Quad quad;
        quad.texture = texture;
        quad.toDesign = Affine::translation(c.at.x, c.at.y) *
                        Affine::rotationClockwise(c.rotation) * Affine::scaling(c.scale, c.scale) *
                        Affine::translation(-w / 2.f, -h / 2.f);
        quad.opacity = c.opacity;
        quad.turning = true;
        canvas.drawTexture(quad);
        const Image drawn = rendertest::snapshot(canvas);

        // Canvas pixel centre to picture pixel (rows down).
        const Affine toPicture =
            (canvas.designToPixel() * quad.toDesign * Affine{1.f, 0.f, 0.f, -1.f, 0.f, h})
                .inverse();
        int covered = 0, mismatched = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const Vec2 p = toPicture.apply({x + 0.5f, y + 0.5f});
                const auto onBorder = [](float v) {
                    return std::fabs(v - std::round(v)) < 3e-3f * std::max(1.f, std::fabs(v));
                };
                if (onBorder(p.x) || onBorder(p.y)) continue;
                const bool inside = p.x > 0.f && p.y > 0.f && p.x < w && p.y < h;
                Color4B expected = {0, 0, 0, 0};
                if (inside) {
                    expected = paint(static_cast<int>(p.x), static_cast<int>(p.y));
                    expected.a = c.opacity;
                    ++covered;
                }
                const Color4B got = drawn.at(x, y);
                const bool same = got.a == expected.a &&
                                  (expected.a == 0 || rendertest::colorNear(got, expected, 2));
                mismatched += !same;
            }
        }
        EXPECT_EQ(mismatched, 0);
        EXPECT_GT(covered, 0);
    }
}

// A sprite whose angle changes from one frame to the next draws with the
// nearest pixel (hard edges); drawn the same way again, or after frames of
// not being drawn, it is filtered as before (soft edges).
TEST_F(CanvasTest, SpriteTurningFromFrameToFrameDrawsHardEdgesAndSoftOnesAtRest) {
    const auto white = [](int, int) { return Color4B{255, 255, 255, 255}; };
    Sprite* s = sprite(rendertest::makeTexture(40, 30, white), {50.f, 50.f});
    s->retain();  // it outlives the frames ticked below
    auto softPixels = [&] {
        const Image drawn = drawAlone(s, 100, 100);
        int soft = 0;
        for (const Color4B& p : drawn.px) soft += p.a > 0 && p.a < 255;
        return soft;
    };
    const struct {
        const char* step;
        int framesBefore;
        float rotation;
        bool soft;
    } steps[] = {
        {"first drawn at an angle", 0, 30.f, true},
        {"turned in the next frame", 1, 31.f, false},
        {"turned again in the same frame", 0, 32.f, false},
        {"at rest in the next frame", 1, 32.f, true},
        {"at rest once more", 1, 32.f, true},
        {"turned after frames unseen", 3, 40.f, true},
        {"turned in the next frame again", 1, 45.f, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        tick(step.framesBefore);
        s->setRotation(step.rotation);
        EXPECT_EQ(softPixels() > 0, step.soft);
    }
    s->release();
}

// A canvas over memory it does not own (a locked window texture) draws the
// same pixels as one of its own, row by row at the given stride, and leaves
// the bytes past each row alone; memory it cannot use draws nothing.
TEST_F(CanvasTest, CanvasOverCallersPixelsDrawsLikeItsOwn) {
    auto* root = engine::Node::create();
    Sprite* turned = sprite(tile(), {40.f, 30.f});
    turned->setRotation(20.f);
    root->addChild(turned);
    root->addChild(sprite(tile(), {90.f, 50.f}));
    Canvas own(120, 80, 120.f, 80.f);
    for (int draw = 0; draw < 2; ++draw) {  // the second draw uses the kept turned copy
        own.clear({10, 20, 30, 255});
        root->visit(own, Affine::identity());
    }

    const int rowPixels = 133;  // wider than the canvas
    const std::uint32_t pad = 0xdeadbeefu;
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(rowPixels) * 80, pad);
    {
        Canvas theirs(memory.data(), 120, 80, rowPixels * 4, 120.f, 80.f);
        EXPECT_EQ(theirs.stride(), rowPixels * 4);
        theirs.clear({10, 20, 30, 255});
        root->visit(theirs, Affine::identity());
    }
    int differing = 0, padTouched = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < rowPixels; ++x) {
            const std::uint32_t got = memory[static_cast<std::size_t>(y) * rowPixels + x];
            if (x < 120) {
                differing += got != own.pixels()[y * 120 + x];
            } else {
                padTouched += got != pad;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(padTouched, 0);

    std::uint32_t few[4] = {1, 2, 3, 4};
    for (int stride : {8, 18}) {  // shorter than a row; not whole pixels
        Canvas unfit(few, 4, 1, stride, 4.f, 1.f);
        unfit.clear({255, 255, 255, 255});
        root->visit(unfit, Affine::identity());
    }
    EXPECT_EQ(few[0], 1u);
    EXPECT_EQ(few[3], 4u);
}

// Many sprites sharing one texture at different angles: more transforms than
// are kept, drawn again and again, each still in its own place.
TEST_F(CanvasTest, ManyTurnsOfOneTexture) {
    engine::Texture* shared = tile();
    auto* root = engine::Node::create();
    for (int i = 0; i < 40; ++i) {
        Sprite* s = sprite(shared, {20.f + (i % 8) * 40.f, 20.f + (i / 8) * 40.f});
        s->setRotation(static_cast<float>(i * 9 + 3));
        root->addChild(s);
    }
    const Image first = drawAlone(root, 340, 220);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(rendertest::countDifferent(drawAlone(root, 340, 220), first, 24), 0);
    }
}

TEST_F(CanvasTest, ScaledPictureCoversItsBoxAndStaysInside) {
    const auto paint = [](int, int) { return Color4B{255, 255, 255, 255}; };
    Sprite* s = sprite(rendertest::makeTexture(10, 10, paint), {50.f, 50.f});
    s->setScale(3.f, 2.f);
    const Image drawn = drawAlone(s, 100, 100);
    const rendertest::Box box = rendertest::inkBox(drawn);
    EXPECT_NEAR(box.width(), 30, 1);
    EXPECT_NEAR(box.height(), 20, 1);
    EXPECT_EQ(drawn.at(50, 50), paint(0, 0));
}

TEST_F(CanvasTest, OpacityAndTintOverBlack) {
    struct Case {
        Color4B texel;
        Color3B tint;
        std::uint8_t opacity;
        Color4B expected;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 0, 0}, 128, {128, 0, 0, 255}},
        {{200, 100, 50, 255}, Color3B::White, 255, {200, 100, 50, 255}},
        {{200, 100, 50, 255}, {128, 128, 128}, 255, {100, 50, 25, 255}},
        {{255, 255, 255, 255}, Color3B::Black, 150, {0, 0, 0, 255}},
        {{255, 255, 255, 128}, Color3B::White, 255, {128, 128, 128, 255}},
        {{255, 255, 255, 128}, Color3B::White, 128, {64, 64, 64, 255}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8, 8, 8);
        canvas.clear({0, 0, 0, 255});
        Sprite* s =
            sprite(rendertest::makeTexture(8, 8, [&](int, int) { return c.texel; }), {4.f, 4.f});
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->visit(canvas, Affine::identity());
        EXPECT_TRUE(rendertest::colorNear(rendertest::snapshot(canvas).at(3, 3), c.expected, 2))
            << int(c.opacity);
    }
}

TEST_F(CanvasTest, TintOverTransparentKeepsAlpha) {
    Canvas canvas(4, 4, 4, 4);
    Sprite* s = sprite(rendertest::makeTexture(4, 4,
                                               [](int, int) {
                                                   return Color4B{255, 255, 255, 255};
                                               }),
                       {2.f, 2.f});
    s->setColor(Color3B::Black);
    s->setOpacity(150);
    s->visit(canvas, Affine::identity());
    EXPECT_TRUE(rendertest::colorNear(rendertest::snapshot(canvas).at(1, 1), {0, 0, 0, 150}, 1));
}

TEST_F(CanvasTest, DesignSpaceIsStretchedToTheCanvasWithYUp) {
    Canvas canvas(200, 100, 100, 100);  // twice as wide as the design board
    Sprite* s = sprite(rendertest::makeTexture(10, 10,
                                               [](int, int) {
                                                   return Color4B{9, 9, 9, 255};
                                               }),
                       {0.f, 0.f});
    s->setAnchorPoint({0.f, 0.f});
    s->visit(canvas, Affine::identity());
    const rendertest::Box box = rendertest::inkBox(rendertest::snapshot(canvas));
    EXPECT_EQ(box.x0, 0);
    EXPECT_NEAR(box.x1, 19, 1);
    EXPECT_EQ(box.y1, 99);
    EXPECT_NEAR(box.y0, 90, 1);
}

TEST_F(CanvasTest, FillRectStraightAndTurned) {
    Canvas canvas(40, 40, 40, 40);
    canvas.fillRect(engine::Rect(0, 0, 10, 20), Affine::identity(), {255, 0, 0, 255});
    canvas.fillRect(engine::Rect(-5, -5, 10, 10),
                    Affine::translation(30, 30) * Affine::rotationClockwise(45.f),
                    {0, 0, 255, 128});
    const Image drawn = rendertest::snapshot(canvas);
    EXPECT_EQ(drawn.at(5, 30), (Color4B{255, 0, 0, 255}));  // y up: the bottom rows
    EXPECT_EQ(drawn.at(5, 15).a, 0);
    EXPECT_TRUE(rendertest::colorNear(drawn.at(30, 10), {0, 0, 255, 128}, 2));  // diamond centre
    EXPECT_EQ(drawn.at(24, 4).a, 0);  // corner of its box, outside the diamond
}

TEST_F(CanvasTest, SavePngWritesStraightAlpha) {
    Canvas canvas(6, 4, 6, 4);
    canvas.clear({200, 100, 50, 128});
    const std::string path = writable.path() + "canvas.png";
    ASSERT_TRUE(canvas.savePng(path));
    const Image read = rendertest::readPng(path);
    ASSERT_EQ(read.w, 6);
    ASSERT_EQ(read.h, 4);
    EXPECT_TRUE(rendertest::colorNear(read.at(5, 3), {200, 100, 50, 128}, 2));
    EXPECT_FALSE(canvas.savePng(writable.path() + "no/such/folder/x.png"));
}

}  // namespace
