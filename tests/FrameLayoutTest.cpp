// What every screen, the panel and levels 1 and 5 put on the board when they
// are built: each table lists the pictured children of one node in the order
// they are added (so in drawing order among equal z-orders), with their
// design positions, local z-orders, scales and whether they are shown. The
// layers are built and looked at before they run, so nothing has moved yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Sprite.h"
#include "levels/construction/BuildingView.h"
#include "levels/repair/FirstRoomRepair.h"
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

// Where the two needles of level 5 stand before use, in x and in y. Both sides of the comparison
// print it as 1.23457e+10, so digits past the sixth do not matter.
constexpr float kPark = 1.2345679e10f;

// One expected child. Rows are filled in field order, so the defaults let a plain picture stop
// after its position, while a hidden one has to spell out z and both scales first:
// {"ms_charEye.png", 176, 418, 0, 1, 1, false}.
struct Row {
    const char* picture;
    float x, y;
    int z = 0;
    float scaleX = 1, scaleY = 1;
    // The node's visible flag alone. A child with scale 0 or opacity 0 still counts as shown, as
    // the three loading dots of the start screen do.
    bool shown = true;
};

// Expected rows and real nodes both go through this one function, so they are compared as text and
// a failure prints lines that can be read. A field left out here, such as rotation, anchor or
// opacity, is not compared by the tables and needs a check of its own.
std::string describe(const std::string& picture, float x, float y, int z, float scaleX,
                     float scaleY, bool shown) {
    char text[256];
    // %g keeps six significant digits, so 0.8f prints as 0.8 and float noise does not break a
    // match. {"MS_Plane.png", 44, 645} becomes "MS_Plane.png at (44, 645) z 0 scale (1, 1) shown".
    // Text beyond the buffer is cut off, not written past its end.
    std::snprintf(text, sizeof text, "%s at (%g, %g) z %d scale (%g, %g) %s", picture.c_str(), x, y,
                  z, scaleX, scaleY, shown ? "shown" : "hidden");
    return text;
}

// The rows keep their order, and the vectors are compared whole, so an extra, missing or swapped
// picture fails a test just as a wrong number does.
std::vector<std::string> expected(std::initializer_list<Row> rows) {
    std::vector<std::string> out;
    for (const Row& r : rows)
        out.push_back(describe(r.picture, r.x, r.y, r.z, r.scaleX, r.scaleY, r.shown));
    return out;
}

// The children of `parent` that show a picture, in the order they were added.
std::vector<std::string> pictured(const engine::Node* parent) {
    std::vector<std::string> out;
    // A null parent gives an empty list instead of a crash; a test with a non-empty table then
    // fails by comparison.
    if (parent == nullptr) return out;
    for (const engine::Node* child : parent->getChildren()) {
        // Children without a picture, such as the layers that hold popups, are passed over. The
        // walk goes one level deep, so what hangs under a child needs a call of its own.
        if (child->getPicture().empty()) continue;
        // The position is relative to the parent, so the numbers in a nested table are in that
        // parent's space and not the screen's.
        const engine::Vec2 p = child->getPosition();
        out.push_back(describe(child->getPicture(), p.x, p.y, child->getLocalZOrder(),
                               child->getScaleX(), child->getScaleY(), child->isVisible()));
    }
    return out;
}

// The first child of `parent` showing `picture`.
const engine::Node* childShowing(const engine::Node* parent, const std::string& picture) {
    // Unlike pictured(), this needs a parent that is not null. When several children share a
    // picture the earliest added wins, and with no match the result is null, which the callers
    // assert against before going on.
    for (const engine::Node* child : parent->getChildren())
        if (child->getPicture() == picture) return child;
    return nullptr;
}

// The plain layers among the children of `parent` (popups, content layers),
// leaving out the services.
std::vector<const engine::Node*> plainLayers(const engine::Node* parent) {
    std::vector<const engine::Node*> out;
    for (const engine::Node* child : parent->getChildren()) {
        // The cast accepts classes derived from Layer as well, which is why the known services
        // have to be sifted out next.
        if (dynamic_cast<const engine::Layer*>(child) == nullptr) continue;
        // The tests rely on the exact number of layers left and on their index. A new service
        // derived from Layer has to be added to this list, or it would be counted as a popup and
        // shift the ones after it.
        if (dynamic_cast<const setting_penal*>(child) || dynamic_cast<const Particle*>(child) ||
            dynamic_cast<const ViewScale*>(child) || dynamic_cast<const Hint*>(child) ||
            dynamic_cast<const ExitPopoupView*>(child))
            continue;
        out.push_back(child);
    }
    return out;
}

// Finds a service by its class, since the picture tables do not show it. Returns the first match
// in child order, or null when there is none.
template <class T>
const T* childOfType(const engine::Node* parent) {
    for (const engine::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<const T*>(child)) return found;
    return nullptr;
}

using LayoutTest = FrameTest;

TEST_F(LayoutTest, StartScreen) {
    const StartScreen* screen = StartScreen::create();
    ASSERT_NE(screen, nullptr);
    // The three dots are listed with scale 0 but as shown: they are kept out of sight by their
    // scale and not by the visible flag.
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
    // The front of the progress bar is a child of its back, so it is missing from the screen's own
    // table, and its (485, 1) is measured within the back picture.
    const engine::Node* back = childShowing(screen, "StartScreen_ProgressBack.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pictured(back), expected({{"StartScreen_ProgressFront.png", 485, 1, 3}}));
}

TEST_F(LayoutTest, HomeScreen) {
    const MainScreen* screen = MainScreen::create();
    ASSERT_NE(screen, nullptr);
    // These are starting places, not resting ones: MS_Play.png and ms_char.png stand at x 1200 and
    // MS_Title1.png at y 1300. The eye already has its place at x 176 but is hidden, while the
    // rest of the figure is still at x 1200.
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
    // This has to be set before create(), because the panorama takes its position while the screen
    // is being built. The fixture puts it back to 0 before each test, so the value does not leak
    // into others.
    lvlPosX = -700;
    const LevelScreen* screen = LevelScreen::create();
    ASSERT_NE(screen, nullptr);
    // The two buttons belong to the screen itself, at z 10, and not to the panorama, so the
    // panorama's offset is not applied to them.
    EXPECT_EQ(pictured(screen), expected({
                                    {"Setting_2.png", 62, 600, 10},
                                    {"Setting_4.png", 970, 600, 10},
                                }));
    const std::vector<const engine::Node*> layers = plainLayers(screen);
    // Everything else lives in a single layer. The assertion has to stop the test here, since
    // front() on an empty vector is undefined.
    ASSERT_EQ(layers.size(), 1u);
    const engine::Node* panorama = layers.front();
    EXPECT_EQ(panorama->getPosition(), engine::Vec2(-700, 0));
    // Positions are in the panorama's own space, which is why x runs up to 3606 and the -700 shows
    // up in none of them. Rows with the same picture, such as the level tags, are told apart by
    // position and order alone.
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
    // What differs between the levels: the picture in the intro popup, its height, and the scale
    // of the camera button, used for both x and y. Everything else in the tables below is the same
    // for the three cases.
    struct Case {
        int level;
        const char* picture;
        float pictureY;
        float photoScale;
    };
    // Levels 5, 12 and 17 bring up the repair, clean and decor pictures. The camera button starts
    // at scale 0 in the first two and at full size in the last.
    for (const Case c :
         {Case{5, "ThinkPopupRepair.png", 162, 0}, Case{12, "ThinkPopupClean.png", 187, 0},
          Case{17, "ThinkPopupDecor.png", 187, 1}}) {
        SCOPED_TRACE(c.level);
        // The panel reads the level from this global while it is built, so it has to be set before
        // create().
        whichLevel = c.level;
        const setting_penal* panel = setting_penal::create();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(pictured(panel),
                  expected({
                      {"Setting_3.png", 50, 620},
                      {"Setting_4.png", 135, 620},
                      {"Setting_Camera.png", 970, 620, 0, c.photoScale, c.photoScale},
                  }));
        const std::vector<const engine::Node*> popups = plainLayers(panel);
        // The popups are told apart by index alone: the intro is added first and the completion
        // popup second. Swapping them in the panel would break both tables.
        ASSERT_EQ(popups.size(), 2u);
        for (const engine::Node* popup : popups) {
            EXPECT_EQ(popup->getLocalZOrder(), 10);
            // Both popups are built along with the panel but closed, with a scale of 0, so their
            // contents can be checked without opening them.
            EXPECT_EQ(popup->getScaleX(), 0.f);
        }
        // Within the closed popup, the bubble and its picture have a scale of 0 of their own, and
        // the figure and the button are hidden as well.
        EXPECT_EQ(pictured(popups[0]), expected({
                                           {"ThinkPopupBg.png", 512, 384},
                                           {"ThinkPopChar.png", -217, 197, 0, 1, 1, false},
                                           {"ThinkPopup.png", 384, 439, 0, 0, 0},
                                           {c.picture, 497, c.pictureY, 0, 0, 0},
                                           {"ThinkPopBtn.png", 922, -82, 0, 1, 1, false},
                                       }));
        // No field of Case appears here: the completion popup is the same for the three levels.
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
    // plainLayers() leaves an ExitPopoupView out when it is a child, but here the overlay is the
    // parent, so its own content layer is still found.
    const std::vector<const engine::Node*> layers = plainLayers(overlay);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers.front()->getLocalZOrder(), 10);
    // The list follows the order of adding, not the order on screen: by height the buttons run yes
    // at 544, no at 394 and more at 244, each 150 apart. Their x and y scales differ, 0.8 against
    // 0.85, so the two must not be swapped or merged.
    EXPECT_EQ(pictured(layers.front()), expected({
                                            {"loading_LandScape_background.png", 512, 384},
                                            {"exit_title_3_2.png", 511, 67},
                                            {"exit_no.png", 906, 394, 0, 0.8f, 0.85f},
                                            {"exit_more.png", 906, 244, 0, 0.8f, 0.85f},
                                            {"exit_yes.png", 906, 544, 0, 0.8f, 0.85f},
                                        }));
}

TEST_F(LayoutTest, LevelOneDiggingPlot) {
    whichLevel = 1;
    const BuildingView* level = BuildingView::create();
    ASSERT_NE(level, nullptr);
    const std::vector<const engine::Node*> layers = plainLayers(level);
    ASSERT_EQ(layers.size(), 1u);
    const engine::Node* content = layers.front();
    // The content layer is already shifted down by 308 when built. The table below gives places
    // inside the layer, so it does not include this shift.
    EXPECT_EQ(content->getPosition(), engine::Vec2(0, -308));
    // The four clay heaps share one picture and start hidden, and they differ in place only. The
    // bulldozer is a single entry here because its other parts hang under its body.
    EXPECT_EQ(pictured(content), expected({
                                     {"BuildingView_Bg1.png", 512, 1000},
                                     {"BuildingView_Bg2.png", 512, 2150},
                                     {"BV_GroundDig.png", 511, 705},
                                     {"BV_BasementDig.png", 510, 261},
                                     {"BV_ClayHip.png", 280, 599, 0, 1, 1, false},
                                     {"BV_ClayHip.png", 510, 597, 0, 1, 1, false},
                                     {"BV_ClayHip.png", 741, 596, 0, 1, 1, false},
                                     {"BV_ClayHip.png", 958, 597, 0, 1, 1, false},
                                     {"BV_Buldozer1.png", 1652, 781, 0, 0.6f, 0.6f},
                                 }));
    // The bulldozer is a small tree: the body holds the arm and another part, and the arm holds a
    // load of clay. Each level is looked up from the one above, and an assertion guards each step
    // before the pointer is used.
    const engine::Node* body = childShowing(content, "BV_Buldozer1.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(pictured(body), expected({
                                  {"BV_Buldozer2.png", -144, 536},
                                  {"BV_Buldozer3.png", 62, 382},
                              }));
    const engine::Node* arm = childShowing(body, "BV_Buldozer2.png");
    ASSERT_NE(arm, nullptr);
    // The anchor is not part of the text made by describe(), so a change to it would pass the
    // tables unseen without this line.
    EXPECT_EQ(arm->getAnchorPoint(), engine::Vec2(0.7f, 0.9f));
    // The load has the same picture as the heaps in the content layer but is a separate node:
    // hidden, at z -1 and scaled by 1.4.
    EXPECT_EQ(pictured(arm), expected({{"BV_ClayHip.png", 130, 57, -1, 1.4f, 1.4f, false}}));
}

TEST_F(LayoutTest, LevelFiveRoomArrowsAndPopups) {
    whichLevel = 5;
    const FirstRoomRepair* level = FirstRoomRepair::create();
    ASSERT_NE(level, nullptr);
    // Six arrows share one picture, so the table checks their places and the list below their
    // directions. The popups, panel and hint do not appear because they have no picture of their
    // own.
    EXPECT_EQ(pictured(level), expected({
                                   {"FirstRoomRepair_Bg.png", 512, 384},
                                   {"FRRepair_MiscObj1.png", 74, 491},
                                   {"FRRepair_MiscObj2.png", 900, 443},
                                   {"FRRepair_Frame1.png", 515, 576},
                                   {"FRRepair_Chair1.png", 845, 153},
                                   {"FRRepair_Table1.png", 511, 106},
                                   {"FRRepair_Sofa1.png", 539, 330},
                                   {"FRRepair_Light1.png", 264, 573},
                                   {"FRRepair_WoodenChair0.png", 181, 155},
                                   {"FRRepair_WoodenChair1.png", 288, 24},
                                   {"hintArrow.png", 348, 585, 0, 0.5f, 0.5f},
                                   {"hintArrow.png", 647, 579, 0, 0.5f, 0.5f},
                                   {"hintArrow.png", 516, 334, 0, 0.5f, 0.5f},
                                   {"hintArrow.png", 812, 188, 0, 0.5f, 0.5f},
                                   {"hintArrow.png", 204, 188, 0, 0.5f, 0.5f},
                                   {"hintArrow.png", 520, 211, 0, 0.5f, 0.5f},
                               }));
    // Rotation is not in the text of describe(). The values are gathered in child order and so
    // match the arrow rows one to one: the arrows at (348, 585) and (647, 579) are turned by 90,
    // and the other four by 0.
    std::vector<float> rotations;
    for (const engine::Node* child : level->getChildren())
        if (child->getPicture() == "hintArrow.png") rotations.push_back(child->getRotation());
    EXPECT_EQ(rotations, (std::vector<float>{90, 90, 0, 0, 0, 0}));

    const std::vector<const engine::Node*> popups = plainLayers(level);
    // The count must hold before going on, as popups[i] and popups[4] below are read without a
    // range check.
    ASSERT_EQ(popups.size(), 6u);
    for (const engine::Node* popup : popups) {
        // Unlike the panel's popups, which sit at z 10, these stay at 0, level with the furniture,
        // so it is their place in the child order that puts them after it.
        EXPECT_EQ(popup->getLocalZOrder(), 0);
        EXPECT_EQ(popup->getScaleX(), 0.f);
    }
    // One table per popup, matched by index, so the order here has to follow the order in which
    // the level adds them: bulb, frames, sofa, chair, wooden chair, table.
    const std::vector<std::vector<std::string>> contents = {
        expected({
            {"FRBulb_BG.png", 512, 384},
            {"FRBulb_Light.png", 471, 233, 0, 1, 1, false},
            {"FRBulb_Broke.png", 469, 224},
            {"FRBulb_Bulb.png", 469, 224, 0, 1, 1, false},
            {"Bulb_Lamp.png", 481, 372},
        }),
        expected({
            {"FRFrame_BG.png", 512, 384},
            {"WashingPop_Plate.png", 780, 67},
            {"FR_Frames_Holes.png", 491, 483},
            {"FR_Frames_BendNail.png", 603, 588},
            {"FR_Frames_TrayNail.png", 1300, 84},
            {"FRFrames_Nail1.png", 604, 597, 0, 1, 1, false},
            {"FR_Frames_BendNail.png", 377, 343},
            {"FR_Frames_TrayNail.png", 1300, 69},
            {"FRFrames_Nail1.png", 379, 354, 0, 1, 1, false},
            {"FR_Frames_RotateFrame1.png", 629, 524},
            {"FR_Frames_RotateFrame2.png", 385, 290},
            {"FR_Frames_Frame3.png", 415, 519},
            {"FR_Frames_Frame4.png", 607, 282},
            {"FR_Frames_Hammer.png", 741, 96, 0, 0, 0},
        }),
        expected({
            {"FRSofa_BG.png", 512, 384},
            {"FRSofa_Tear1.png", 711, 424},
            {"FRSofa_Stitch1.png", 710, 423},
            {"FRSofa_Tear2.png", 549, 283},
            {"FRSofa_Stitch2.png", 546, 282},
            {"WashingPop_Plate.png", 782, 68},
            {"FRSofa_Thread1.png", 649, 107},
            {"FRSofa_Thread2.png", 747, 110},
            {"FRSofa_Thread3.png", 837, 108},
            {"FRSofa_Needle.png", kPark, kPark},
        }),
        expected({
            {"FRChair_BG.png", 512, 384},
            {"FRChair_Tear.png", 410, 320},
            {"FRChair_Stitch.png", 410, 320},
            {"WashingPop_Plate.png", 782, 68},
            {"FRSofa_Thread1.png", 649, 107},
            {"FRSofa_Thread2.png", 747, 110},
            {"FRChairThread.png", 837, 108},
            {"FRChair_Needle.png", kPark, kPark},
        }),
        expected({
            {"FRWChair_BG.png", 512, 384},
            {"FRWChair_Leg.png", 622, 147, 0, 1, 1, false},
            {"FRWChair_Chair.png", 494, 309},
            {"FRWChair_Machine1.png", 824, 472},
            {"FRWChair_Leg.png", 681, 105},
        }),
        expected({
            {"FRTable_BG.png", 512, 384},
            {"FRTable_BackGlass.png", 499, 366},
            {"FRTable_Glass1.png", 622, 341},
            {"FRTable_Glass2.png", 595, 460},
            {"FRTable_Glass3.png", 501, 482},
            {"FRTable_Glass4.png", 413, 467},
            {"FRTable_Glass5.png", 366, 433},
            {"FRTable_Glass6.png", 367, 329},
            {"FRTable_Glass7.png", 439, 240},
            {"FRTable_Glass8.png", 573, 243},
            {"FRTable_FrontGlass.png", 490, 349, 0, 1, 1, false},
            {"FRTable_Table.png", 491, 366},
            {"WashingPop_Plate.png", 782, 68},
            {"FRTable_FrontGlass.png", 1341, 152, 0, 0.8f, 0.8f},
        }),
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // The trace counts from 1, so a failure marked 5 belongs to popups[4], the wooden chair.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pictured(popups[i]), contents[i]);
    }

    // The glue is the loose leg's own child, invisible until it fades in.
    const engine::Node* looseLeg = popups[4]->getChildren().back();
    // Two children of this popup show FRWChair_Leg.png: a hidden one at (622, 147) and the loose
    // one at (681, 105). childShowing() would return the hidden one, so the last child is taken
    // instead and its picture confirmed.
    ASSERT_EQ(looseLeg->getPicture(), "FRWChair_Leg.png");
    // The glue counts as shown in the table, because its visible flag is set. What hides it is its
    // opacity, which describe() leaves out and the next line checks.
    EXPECT_EQ(pictured(looseLeg), expected({{"FRWChair_Glue.png", 52, 187}}));
    EXPECT_EQ(looseLeg->getChildren().front()->getOpacity(), 0);

    // The services sit above every popup.
    const setting_penal* panel = childOfType<setting_penal>(level);
    // plainLayers() skips both of these on purpose, so they are fetched by class.
    const Hint* hint = childOfType<Hint>(level);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(hint, nullptr);
    // The popups above are at z 0, so 99 and 100 put both services over them, with the panel over
    // the hint.
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(hint->getLocalZOrder(), 99);
}

}  // namespace
