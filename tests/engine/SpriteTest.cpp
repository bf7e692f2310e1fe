// Sprites: picture and size, empty sprites, opacity that stays with its node,
// the orbit squash; bar progress sprites: which part of the picture shows.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/Canvas.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using engine::Affine;
using engine::Canvas;
using engine::Color4B;
using engine::ProgressTimer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Fixture for drawing a single node without a scene or a director. A test writes its pictures into
// the asset folder, creates sprites from the bare file names, and then reads the pixels of the
// drawn canvas back.
class SpriteTest : public rendertest::RenderTest {
protected:
    // Fills the whole picture with one colour, opaque white unless told otherwise. The ASSERT
    // leaves only this helper, so a failed write is recorded as a failure but the calling test
    // still runs on.
    void asset(const std::string& name, int w, int h, Color4B color = {255, 255, 255, 255}) {
        ASSERT_TRUE(
            rendertest::writePng(assets.path() + name, w, h, [color](int, int) { return color; }));
    }

    // The canvas gets the same numbers as its pixel size and as its size in units, so one unit is
    // one pixel. With the identity transform the node's own position is then its place on the
    // canvas.
    static rendertest::Image drawAlone(engine::Node* node, int w = 100, int h = 100) {
        Canvas canvas(w, h, static_cast<float>(w), static_cast<float>(h));
        node->visit(canvas, Affine::identity());
        return rendertest::snapshot(canvas);
    }
};

TEST_F(SpriteTest, SizeFollowsThePicture) {
    asset("GnRBench1.png", 30, 20);
    asset("GnRBench2.png", 44, 12);
    Sprite* s = Sprite::create("GnRBench1.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getPicture(), "GnRBench1.png");

    s->setTexture("GnRBench2.png");
    EXPECT_EQ(s->getContentSize(), Size(44, 12));
    EXPECT_EQ(s->getPicture(), "GnRBench2.png");

    // A name that cannot be loaded still becomes the sprite's picture name, so getPicture gives
    // back what was asked for and not what was found.
    s->setTexture("missing.png");  // a placeholder, with its size
    EXPECT_EQ(s->getContentSize(), engine::kPlaceholderSize);
    EXPECT_EQ(s->getPicture(), "missing.png");
}

TEST_F(SpriteTest, EmptySpriteHasNoSizeAndDrawsNothing) {
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getPicture(), "");
    // In the middle of the canvas, so that anything drawn by mistake would land inside it and be
    // seen.
    empty->setPosition(50, 50);
    EXPECT_TRUE(rendertest::inkBox(drawAlone(empty)).empty());

    // Its children still draw.
    asset("child.png", 4, 4);
    empty->addChild(Sprite::create("child.png"));
    EXPECT_FALSE(rendertest::inkBox(drawAlone(empty)).empty());
}

TEST_F(SpriteTest, OpacityBelongsToTheNodeAlone) {
    asset("parent.png", 10, 10, {255, 0, 0, 255});
    asset("child.png", 10, 10, {0, 0, 255, 255});
    Sprite* parent = Sprite::create("parent.png");
    parent->setPosition(50, 50);
    parent->setOpacity(0);
    Sprite* child = Sprite::create("child.png");
    // The parent is 10 x 10 and centred on (50, 50), so its space starts at (45, 45). The child's
    // centre is then at (85, 50), the pixel read below, well clear of the parent's own area.
    child->setPosition(40, 5);  // beside the parent, in its space
    parent->addChild(child);
    const rendertest::Image drawn = drawAlone(parent);
    EXPECT_EQ(drawn.at(50, 50).a, 0);
    EXPECT_EQ(drawn.at(85, 50), (Color4B{0, 0, 255, 255}));
}

TEST_F(SpriteTest, OrbitSquashNarrowsAboutTheAnchor) {
    asset("brush.png", 40, 10);
    Sprite* s = Sprite::create("brush.png");
    s->setPosition(50, 50);
    s->setOrbitSquash(0.5f);
    const rendertest::Box box = rendertest::inkBox(drawAlone(s));
    EXPECT_NEAR(box.width(), 20, 1);
    // x1 is the last inked column, hence the + 1. A squash to half of 40 leaves columns 40 to 59,
    // and (40 + 59 + 1) / 2 = 50, the anchor's place.
    EXPECT_NEAR((box.x0 + box.x1 + 1) / 2.f, 50.f, 1.f);
    EXPECT_EQ(s->getBoundingBox().size.width, 40.f);  // only the picture is squashed
}

TEST_F(SpriteTest, ProgressRevealsPartOfThePicture) {
    // A rate of 1 makes that axis grow with the percentage, and a rate of 0 shows it in full. The
    // midpoint is the fraction of the picture the growth starts from. Along a growing axis the
    // shown length is size x percentage / 100 and starts at midpoint x (size - length): 25 % of
    // 200 from midpoint 1 is 50 wide, starting at 1 x (200 - 50) = 150.
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;  // in the 200 × 100 picture, y up
    };
    const Case cases[] = {
        {"start-screen bar: grows from the left", {0, 1}, {1, 0}, 25, {0, 0, 50, 100}},
        {"grows from the right", {1, 0}, {1, 0}, 25, {150, 0, 50, 100}},
        {"grows from the middle", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 100}},
        {"level select: from the top down", {0, 1}, {0, 1}, 10, {0, 90, 200, 10}},
        {"from the bottom up", {0, 0}, {0, 1}, 30, {0, 0, 200, 30}},
        {"both axes from the middle", {0.5f, 0.5f}, {1, 1}, 50, {50, 25, 100, 50}},
        {"full", {0, 0}, {1, 0}, 100, {0, 0, 200, 100}},
        {"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 100}},
        {"beyond 100 is full", {0, 0}, {1, 0}, 180, {0, 0, 200, 100}},
        {"below 0 is empty", {1, 0}, {1, 0}, -5, {200, 0, 0, 100}},
    };
    asset("bar.png", 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bar for each case, so no setting carries over from the case before.
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        // The bar keeps the size of the full picture however little of it is revealed, so layout
        // does not move with the percentage.
        EXPECT_EQ(bar->getContentSize(), Size(200, 100));
        const Rect shown = bar->revealedRect();
        EXPECT_NEAR(shown.minX(), c.shown.minX(), 1e-3);
        EXPECT_NEAR(shown.minY(), c.shown.minY(), 1e-3);
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-3);
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-3);

        // And it draws exactly that part (canvas rows run down, the rect up).
        bar->setAnchorPoint({0, 0});
        // The canvas is exactly as big as the picture, and the bar's lower left corner sits at its
        // origin, so canvas columns can be compared with the rectangle's x directly.
        const rendertest::Box box = rendertest::inkBox(drawAlone(bar, 200, 100));
        // An empty box has no edges to compare, so the case ends here.
        if (c.shown.size.width == 0.f) {
            EXPECT_TRUE(box.empty());
            continue;
        }
        EXPECT_EQ(box.x0, c.shown.minX());
        EXPECT_EQ(box.x1 + 1, c.shown.maxX());
        // For the bar from the top down, y from 90 to 100 becomes rows 0 to 9: y0 = 100 - 100 = 0
        // and y1 + 1 = 100 - 90 = 10.
        EXPECT_EQ(box.y0, 100 - c.shown.maxY());
        EXPECT_EQ(box.y1 + 1, 100 - c.shown.minY());
    }
}

TEST_F(SpriteTest, ProgressBarFollowsItsSpritesFlipAndPicture) {
    rendertest::writePng(assets.path() + "halves.png", 20, 10, [](int x, int) {
        return x < 10 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
    });
    Sprite* sprite = Sprite::create("halves.png");
    sprite->setFlippedX(true);
    ProgressTimer* bar = ProgressTimer::create(sprite);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setAnchorPoint({0, 0});
    EXPECT_EQ(bar->getPicture(), "halves.png");
    // At 50 % from the left, columns 0 to 9 of 20 are shown. Column 2 tells which half of the
    // picture landed there, and column 15 must stay clear.
    const rendertest::Image drawn = drawAlone(bar, 20, 10);
    EXPECT_EQ(drawn.at(2, 5), (Color4B{0, 0, 255, 255}));  // flipped: blue now on the left
    EXPECT_EQ(drawn.at(15, 5).a, 0);
}

}  // namespace
