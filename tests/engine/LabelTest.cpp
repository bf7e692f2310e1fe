// TrueType labels: single lines sized to their text, wrapping and alignment
// inside a box, colours, and the fallback when the font is missing.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/Canvas.h"
#include "engine/Label.h"

using engine::Affine;
using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class LabelTest : public rendertest::RenderTest {
protected:
    // The label drawn with its lower-left corner at the canvas's.
    static rendertest::Image drawAlone(Label* label, int w, int h) {
        // A label's anchor starts at its middle, so at position (0, 0) three quarters of it would
        // fall off the canvas. The change stays on the label after the call.
        label->setAnchorPoint({0, 0});
        // The logical size equals the pixel size, so one unit of a label is one pixel and ink
        // boxes compare directly with content sizes.
        engine::Canvas canvas(w, h, static_cast<float>(w), static_cast<float>(h));
        label->visit(canvas, Affine::identity());
        return rendertest::snapshot(canvas);
    }
};

TEST_F(LabelTest, SingleLineIsSizedToItsText) {
    Label* shortText = Label::createWithTTF("Level", "", 20);
    Label* longText = Label::createWithTTF("Level twelve", "", 20);
    const Size small = shortText->getContentSize(), large = longText->getContentSize();
    EXPECT_GT(small.width, 20.f);
    // Twelve characters against five would be 2.4 times as wide in a fixed-width font; 1.5 leaves
    // room for narrow letters and the space.
    EXPECT_GT(large.width, small.width * 1.5f);
    EXPECT_EQ(large.height, small.height);
    EXPECT_GE(small.height, 20.f);
    EXPECT_LT(small.height, 40.f);
    EXPECT_EQ(shortText->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    shortText->setString("Level\ntwelve");
    // Two lines should be about twice as high; 1.8 allows for line spacing. The one-line size in
    // small is a copy, so setString does not change it.
    EXPECT_GT(shortText->getContentSize().height, small.height * 1.8f);
    shortText->setString("");
    EXPECT_EQ(shortText->getContentSize(), Size(0, 0));
    EXPECT_TRUE(rendertest::inkBox(drawAlone(shortText, 10, 10)).empty());
}

TEST_F(LabelTest, BoxWrapsInsideItsWidth) {
    const std::string sentence = "PLEASE HELP ME TO REPAIR MY GARDEN!";
    Label* oneLine = Label::createWithTTF(sentence, "", 30);
    Label* boxed = Label::createWithTTF(sentence, "", 30, Size(220, 200), TextHAlignment::Center,
                                        TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(220, 200));
    const rendertest::Box ink = rendertest::inkBox(drawAlone(boxed, 220, 200));
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.width(), 220);
    // The ink of two lines fits within two line heights, so anything taller needs a third line.
    EXPECT_GT(ink.height(), oneLine->getContentSize().height * 2);  // three lines or more

    // A word longer than the box is broken rather than spilling out.
    Label* word = Label::createWithTTF("Brastovelline", "", 30, Size(60, 200));
    const rendertest::Box wordInk = rendertest::inkBox(drawAlone(word, 60, 200));
    EXPECT_LT(wordInk.x1, 60);
    // One line of capitals and small letters at size 30 leaves far less than 50 pixels of ink, so
    // this height shows that the word went on to another line.
    EXPECT_GT(wordInk.height(), 50);
}

TEST_F(LabelTest, AlignsInsideItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float centreX, centreY;  // expected centre of the ink, in canvas pixels (y down)
    };
    // The margins mirror each other: 20 from the left and 300 - 20 = 280, 15 from the top and 200
    // - 15 = 185. Capital H has no descender and is symmetric, so its ink centre is a fair measure
    // of the placement.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 20, 15},
        {TextHAlignment::Center, TextVAlignment::Top, 150, 15},
        {TextHAlignment::Right, TextVAlignment::Top, 280, 15},
        {TextHAlignment::Left, TextVAlignment::Center, 20, 100},
        {TextHAlignment::Center, TextVAlignment::Center, 150, 100},
        {TextHAlignment::Right, TextVAlignment::Bottom, 280, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        Label* label = Label::createWithTTF("HHH", "", 24, Size(300, 200), c.h, c.v);
        const rendertest::Box ink = rendertest::inkBox(drawAlone(label, 300, 200));
        ASSERT_FALSE(ink.empty());
        // The tolerance of 8 absorbs differences between fonts, while the expected centres lie at
        // least 85 pixels apart, so one alignment cannot pass for another.
        EXPECT_NEAR((ink.x0 + ink.x1) / 2.f, c.centreX, 8.f);
        EXPECT_NEAR((ink.y0 + ink.y1) / 2.f, c.centreY, 8.f);
    }
}

TEST_F(LabelTest, TextColourAndNodeColourMultiply) {
    // The middle of an "I" is solid stroke, and at size 80 it is wide enough that the sampled
    // pixel is clear of the blended edges.
    Label* label = Label::createWithTTF("I", "", 80);
    label->setTextColor({200, 40, 100, 255});
    const rendertest::Image plain = drawAlone(label, 80, 100);
    const rendertest::Box ink = rendertest::inkBox(plain);
    ASSERT_FALSE(ink.empty());
    const int midX = (ink.x0 + ink.x1) / 2, midY = (ink.y0 + ink.y1) / 2;
    EXPECT_TRUE(rendertest::colorNear(plain.at(midX, midY), {200, 40, 100, 255}, 1));

    // Each channel is text * node / 255: 200 * 128 / 255 is about 100, 40 * 255 / 255 stays 40,
    // and 100 * 0 gives 0. Colour does not move the glyph, so the same pixel is sampled.
    label->setColor(Color3B{128, 255, 0});
    EXPECT_TRUE(
        rendertest::colorNear(drawAlone(label, 80, 100).at(midX, midY), {100, 40, 0, 255}, 2));
}

TEST_F(LabelTest, MissingOrDamagedFontFallsBackToAMachineFont) {
    assets.write("CARTOONIST_KOOKY.TTF", "not a font at all");
    for (const char* font : {"BalooBhai-Regular.ttf", "CARTOONIST_KOOKY.TTF", ""}) {
        SCOPED_TRACE(font);
        Label* label = Label::createWithTTF("Garden", font, 20);
        ASSERT_NE(label, nullptr);
        // The label reports the name it was asked for, not the font it fell back to.
        EXPECT_EQ(label->getFontFile(), font);
        EXPECT_GT(label->getContentSize().width, 20.f);
        EXPECT_FALSE(rendertest::inkBox(drawAlone(label, 120, 40)).empty());
    }
}

}  // namespace
