// What every screen and the panel put on the board when they are built (the
// levels' boards are pinned by their golden start dumps instead): each table lists the pictured
// children of one node in the order they are added (so in drawing order among equal z-orders), with
// their design positions, local z-orders, scales and whether they are shown. The layers are built
// and looked at before they run, so nothing has moved yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Sprite.h"
#include "panel/setting_penal.h"
#include "screens/ExitPopoupView.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/StartScreen.h"
#include "services/Hint.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace {

using frametest::FrameTest;

// One line of a table. The defaults stand for an ordinary picture, so a row names only what
// differs. Values go by position, so a later one needs those before it:
// {"Loading_dot_animation.png", 585, 485, 0, 0, 0} is z 0 at scale (0, 0), and a hidden picture
// has to spell out its z and both scales.
struct Row {
    const char* picture;
    float x, y;
    int z = 0;
    float scaleX = 1, scaleY = 1;
    bool shown = true;
};

// Expected and actual values both pass through here, so the tests compare texts and a failure
// shows readable lines, such as "StartScreen_BG.png at (512, 384) z 0 scale (1, 1) shown". %g
// keeps six significant digits, so 0.8f reads as 0.8 and tiny float differences do not count.
std::string describe(const std::string& picture, float x, float y, int z, float scaleX,
                     float scaleY, bool shown) {
    char text[256];
    std::snprintf(text, sizeof text, "%s at (%g, %g) z %d scale (%g, %g) %s", picture.c_str(), x, y,
                  z, scaleX, scaleY, shown ? "shown" : "hidden");
    return text;
}

std::vector<std::string> expected(std::initializer_list<Row> rows) {
    std::vector<std::string> out;
    // Keeps the order of the rows: the comparison goes element by element, so a swapped pair fails
    // even when both pictures are right.
    for (const Row& r : rows)
        out.push_back(describe(r.picture, r.x, r.y, r.z, r.scaleX, r.scaleY, r.shown));
    return out;
}

// The children of `parent` that show a picture, in the order they were added.
std::vector<std::string> pictured(const engine::Node* parent) {
    std::vector<std::string> out;
    // A missing parent gives an empty list, so the comparison fails and prints the table instead
    // of crashing the test program.
    if (parent == nullptr) return out;
    // Only direct children are looked at. A picture inside another picture or inside a layer needs
    // its own call with that node as parent.
    for (const engine::Node* child : parent->getChildren()) {
        // Nodes without a picture, such as plain layers, are passed over here; plainLayers finds
        // those.
        if (child->getPicture().empty()) continue;
        const engine::Vec2 p = child->getPosition();
        out.push_back(describe(child->getPicture(), p.x, p.y, child->getLocalZOrder(),
                               child->getScaleX(), child->getScaleY(), child->isVisible()));
    }
    return out;
}

// The first child of `parent` showing `picture`.
const engine::Node* childShowing(const engine::Node* parent, const std::string& picture) {
    // Names must match exactly, and of several children with the same picture the first added is
    // taken. Null means none was found, so callers assert on it before using it.
    for (const engine::Node* child : parent->getChildren())
        if (child->getPicture() == picture) return child;
    return nullptr;
}

// The plain layers among the children of `parent` (popups, content layers),
// leaving out the services.
std::vector<const engine::Node*> plainLayers(const engine::Node* parent) {
    std::vector<const engine::Node*> out;
    for (const engine::Node* child : parent->getChildren()) {
        if (dynamic_cast<const engine::Layer*>(child) == nullptr) continue;
        // The panel, the services and the quit overlay are ruled out by their own types. A new
        // kind of layer that is not listed here would be returned as a plain one and upset the
        // tests that expect one or two layers.
        if (dynamic_cast<const setting_penal*>(child) || dynamic_cast<const Particle*>(child) ||
            dynamic_cast<const ViewScale*>(child) || dynamic_cast<const Hint*>(child) ||
            dynamic_cast<const ExitPopoupView*>(child))
            continue;
        out.push_back(child);
    }
    return out;
}

using LayoutTest = FrameTest;

TEST_F(LayoutTest, StartScreen) {
    const StartScreen* screen = StartScreen::create();
    ASSERT_NE(screen, nullptr);
    // The three dots are added at scale 0: they count as shown but cover no area until something
    // scales them up. The progress front is absent here because it is not the screen's own child.
    EXPECT_EQ(pictured(screen), expected({
                                    {"StartScreen_BG.png", 512, 384},
                                    {"StartScreen_Timer6.png", 519, 590},
                                    {"Loading_loading.png", 512, 492},
                                    {"Loading_dot_animation.png", 585, 485, 0, 0, 0},
                                    {"Loading_dot_animation.png", 595, 485, 0, 0, 0},
                                    {"Loading_dot_animation.png", 603, 485, 0, 0, 0},
                                    {"StartScreen_Icon.png", 512, 317},
                                    {"StartScreen_ProgressBack.png", 511, 73},
                                }));
    // The moving part of the progress bar hangs on its back picture, so its position (485, 1) is
    // measured in the back picture's space, not the screen's. The assert also keeps a missing bar
    // from being reported as a wrong one.
    const engine::Node* back = childShowing(screen, "StartScreen_ProgressBack.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pictured(back), expected({{"StartScreen_ProgressFront.png", 485, 1, 3}}));
}

TEST_F(LayoutTest, HomeScreen) {
    const MainScreen* screen = MainScreen::create();
    ASSERT_NE(screen, nullptr);
    // Many pictures stand far from the background's centre at (512, 384), such as x -500, 1200 and
    // 1500 or y 1300: these are their places before the screen runs. ms_charEye.png is the only
    // hidden one, and it has its own place among the screen's children although the character
    // starts at x 1200.
    EXPECT_EQ(pictured(screen), expected({
                                    {"MainScreen_Bg.png", 512, 384},
                                    {"MS_Plane.png", 44, 645},
                                    {"MS_Cloud1.png", -500, 646},
                                    {"MS_Cloud2.png", 1500, 628},
                                    {"MS_Cloud3.png", 1500, 602},
                                    {"MS_Tree1.png", 947, 341},
                                    {"MS_Tree1.png", 94, 342},
                                    {"MS_House.png", 498, 379},
                                    {"MS_GarageAnim1.png", 809, 167},
                                    {"MS_Title1.png", 502, 1300},
                                    {"MS_Title2.png", 417, 448},
                                    {"MS_Title3.png", 535, 459},
                                    {"MS_Title4.png", 505, 418},
                                    {"ms_moreapps_new.png", 918, 613},
                                    {"MS_Play.png", 1200, 287},
                                    {"ms_char.png", 1200, 157},
                                    {"ms_charEye.png", 176, 418, 0, 1, 1, false},
                                    {"ms_charCap.png", 1200, 452},
                                }));
}

TEST_F(LayoutTest, LevelSelect) {
    // The saved scroll is a global read while the screen is built, so it must be set before
    // create(). The same value is expected below as the panorama's x.
    lvlPosX = -700;
    const LevelScreen* screen = LevelScreen::create();
    ASSERT_NE(screen, nullptr);
    // These two buttons belong to the screen and not to the panorama, so scrolling does not carry
    // them along. Their z of 10 puts them over the panorama, which has no picture and so gives no
    // row here.
    EXPECT_EQ(pictured(screen), expected({
                                    {"Setting_2.png", 62, 600, 10},
                                    {"Setting_4.png", 970, 600, 10},
                                }));
    const std::vector<const engine::Node*> layers = plainLayers(screen);
    // Has to be an assert: front() on an empty vector is undefined. It also shows that the screen
    // has one content layer and no more.
    ASSERT_EQ(layers.size(), 1u);
    const engine::Node* panorama = layers.front();
    EXPECT_EQ(panorama->getPosition(), engine::Vec2(-700, 0));
    // Positions are relative to the panorama, so the scroll of -700 does not enter them. The tags
    // come as three runs of six, starting at x 910, 1840 and 2799. Rows that repeat a picture are
    // each compared in their turn, so a tag that is missing or added twice is noticed.
    EXPECT_EQ(pictured(panorama), expected({
                                      {"LevelScreen_Bg1.png", 1024, 384},
                                      {"LevelScreen_Bg2.png", 2874, 384},
                                      {"MS_Plane.png", 44, 645},
                                      {"MS_Cloud1.png", -500, 646},
                                      {"LS_Tree1.png", 26, 354},
                                      {"MS_Cloud2.png", 2650, 628},
                                      {"LS_Tree1.png", 1659, 342},
                                      {"MS_Cloud3.png", 2650, 602},
                                      {"LS_Tree1.png", 3606, 335},
                                      {"Lvl1_Buldozer1.png", 547, 264},
                                      {"Lvl1_CementMachine1.png", 700, 257},
                                      {"Lvl1_Cement.png", 666, 193},
                                      {"Lvl1_Man1_1.png", 319, 194},
                                      {"Lvl1_Man2_1.png", 302, 54},
                                      {"Lvl1_CementBowl.png", 379, 41},
                                      {"Lvl1_Shovel2.png", 391, 65},
                                      {"Lvl2_House.png", 1201, 356},
                                      {"Lvl2_Obj1.png", 867, 236},
                                      {"Lvl2_Obj2.png", 912, 234},
                                      {"Lvl2_Obj3.png", 1238, 572},
                                      {"Lvl2_Obj4.png", 1510, 210},
                                      {"Lvl2_Obj5.png", 1474, 242},
                                      {"Lvl3_House.png", 2137, 357},
                                      {"Lvl3_Obj1.png", 1856, 230},
                                      {"Lvl3_Obj2.png", 1859, 254},
                                      {"Lvl3_Obj3.png", 1766, 226},
                                      {"Lvl3_Obj4.png", 1944, 231},
                                      {"Lvl3_Obj5.png", 2063, 278},
                                      {"Lvl4_House.png", 3099, 356},
                                      {"Lvl4_Storey1_1.png", 3100, 597},
                                      {"Lvl4_Storey2_1.png", 3105, 404},
                                      {"Lvl4_Storey3_1.png", 3098, 249},
                                      {"Lvl4_Storey4_1.png", 3098, 80},
                                      {"Lvl4_Storey5_1.png", 3365, 243},
                                      {"Lvl4_Grass1.png", 2811, 196},
                                      {"Lvl4_Bench1.png", 2814, 245},
                                      {"Lvl4_Fountain.png", 2813, 223},
                                      {"Lvl4_Fence1.png", 2805, 191},
                                      {"Lvl4_FenceJoint.png", 2657, 233},
                                      {"LS_Title1.png", 118, 220},
                                      {"LS_levelTag.png", 910, 162},
                                      {"LS_levelTag.png", 1212, 502},
                                      {"LS_levelTag.png", 1212, 337},
                                      {"LS_levelTag.png", 1212, 160},
                                      {"LS_levelTag.png", 1212, 25},
                                      {"LS_levelTag.png", 1487, 315},
                                      {"LS_levelTag.png", 1840, 167},
                                      {"LS_levelTag.png", 2157, 506},
                                      {"LS_levelTag.png", 2155, 337},
                                      {"LS_levelTag.png", 2155, 161},
                                      {"LS_levelTag.png", 2146, 25},
                                      {"LS_levelTag.png", 2425, 313},
                                      {"LS_levelTag.png", 2799, 161},
                                      {"LS_levelTag.png", 3118, 513},
                                      {"LS_levelTag.png", 3109, 338},
                                      {"LS_levelTag.png", 3112, 164},
                                      {"LS_levelTag.png", 3088, 25},
                                      {"LS_levelTag.png", 3373, 321},
                                  }));
}

TEST_F(LayoutTest, PanelWithItsIntroAndCompletionPopups) {
    // What changes between the three kinds of level: the picture in the intro's thought bubble,
    // its height, and the scale of the camera button.
    struct Case {
        int level;
        const char* picture;
        float pictureY;
        float photoScale;
    };
    // One level from each group of six: 5 from 3 to 8, 12 from 9 to 14, and 17 from 15 to 20. Only
    // the last kind has the camera at scale 1.
    for (const Case c :
         {Case{5, "ThinkPopupRepair.png", 162, 0}, Case{12, "ThinkPopupClean.png", 187, 0},
          Case{17, "ThinkPopupDecor.png", 187, 1}}) {
        SCOPED_TRACE(c.level);
        // The panel takes its level from this global while it is built, so it must be set before
        // create().
        whichLevel = c.level;
        const setting_penal* panel = setting_penal::create();
        ASSERT_NE(panel, nullptr);
        // Outside decoration levels the camera button is still there, in the same place, but at
        // scale 0. Its row therefore says "shown" in all three cases; the scale is what tells them
        // apart.
        EXPECT_EQ(pictured(panel),
                  expected({
                      {"Setting_3.png", 50, 620},
                      {"Setting_4.png", 135, 620},
                      {"Setting_Camera.png", 970, 620, 0, c.photoScale, c.photoScale},
                  }));
        const std::vector<const engine::Node*> popups = plainLayers(panel);
        // The order in which the popups were added tells them apart: the intro is first and the
        // completion popup second. Adding another plain layer to the panel would break this count
        // and could shift the indexes below.
        ASSERT_EQ(popups.size(), 2u);
        for (const engine::Node* popup : popups) {
            EXPECT_EQ(popup->getLocalZOrder(), 10);
            // A closed popup is one at scale 0, not a hidden one. Its children keep their own
            // scales, so in the tables below they can read 1 while nothing is seen.
            EXPECT_EQ(popup->getScaleX(), 0.f);
        }
        // The character at x -217 and the button at y -82 wait outside the board and are hidden as
        // well. The bubble and its picture are in their final places but at scale 0. Only the
        // picture and its height depend on the level.
        EXPECT_EQ(pictured(popups[0]), expected({
                                           {"ThinkPopupBg.png", 512, 384},
                                           {"ThinkPopChar.png", -217, 197, 0, 1, 1, false},
                                           {"ThinkPopup.png", 384, 439, 0, 0, 0},
                                           {c.picture, 497, c.pictureY, 0, 0, 0},
                                           {"ThinkPopBtn.png", 922, -82, 0, 1, 1, false},
                                       }));
        // The same for all three levels. The three buttons stand in a row 153 apart, at x 530, 683
        // and 836, and only the eye picture is hidden.
        EXPECT_EQ(pictured(popups[1]), expected({
                                           {"ThinkPopupBg.png", 512, 384},
                                           {"HS_CmpRays.png", 672, 324},
                                           {"HS_CmpPopup.png", 672, 324},
                                           {"ms_char.png", 217, 197},
                                           {"ms_charEye.png", 210, 464, 0, 1, 1, false},
                                           {"ms_charCap.png", 234, 490},
                                           {"HS_CmpBtn1.png", 530, 192},
                                           {"HS_CmpBtn2.png", 683, 192},
                                           {"HS_CmpBtn3.png", 836, 192},
                                       }));
    }
}

TEST_F(LayoutTest, QuitOverlay) {
    const ExitPopoupView* overlay = ExitPopoupView::create();
    ASSERT_NE(overlay, nullptr);
    // The overlay itself holds no plain picture list to check; its pictures are on one layer
    // inside it, at z 10, and that layer is what the table describes.
    const std::vector<const engine::Node*> layers = plainLayers(overlay);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers.front()->getLocalZOrder(), 10);
    // Rows follow the order of adding, not the height: no at y 394, more at 244 and yes at 544, so
    // 150 apart on the board. The buttons are scaled unevenly, 0.8 wide and 0.85 high.
    EXPECT_EQ(pictured(layers.front()), expected({
                                            {"loading_LandScape_background.png", 512, 384},
                                            {"exit_title_3_2.png", 511, 67},
                                            {"exit_no.png", 906, 394, 0, 0.8f, 0.85f},
                                            {"exit_more.png", 906, 244, 0, 0.8f, 0.85f},
                                            {"exit_yes.png", 906, 544, 0, 0.8f, 0.85f},
                                        }));
}

}  // namespace
