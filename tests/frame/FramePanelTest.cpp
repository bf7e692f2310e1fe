// The in-level panel: its buttons and locks, the intro popup, the
// completion popup and the quit overlay, in the empty-room levels.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "levels/construction/BuildingBasement.h"
#include "levels/decoration/GardenDecoration.h"
#include "levels/repair/GardenRepair.h"
#include "panel/setting_penal.h"
#include "screens/ExitPopoupView.h"
#include "screens/LevelScreen.h"
#include "services/Hint.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace {

using engine::Vec2;
using frametest::FrameTest;

// A bounding box is given in the space of the node's parent, so it is the parent that must convert
// it to world coordinates. The node needs a parent, and the point holds only until something
// moves, so take it after the waits that matter.
Vec2 centreOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getBoundingBox().center());
}

// Skips the four characters of "t": and lets stod stop at the comma, so {"t":2.500,"ev":... gives
// 2.5. The line must have a time.
double timeOf(const std::string& line) {
    return std::stod(line.substr(line.find("\"t\":") + 4));
}

class PanelTest : public FrameTest {
protected:
    setting_penal* panel() {
        engine::Scene* scene = director().getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        // The level is the scene's first child and the panel one of the level's children. It is
        // searched for on every call because a replay or a reset replaces the panel, and a kept
        // pointer would go stale.
        for (engine::Node* child : scene->getChildren().front()->getChildren())
            if (auto* p = dynamic_cast<setting_penal*>(child)) return p;
        return nullptr;
    }
    ExitPopoupView* overlay() {
        // Needs a running level with a panel. Null means that no overlay is open, which the tests
        // use as the sign that it was closed.
        for (engine::Node* child : panel()->getChildren())
            if (auto* o = dynamic_cast<ExitPopoupView*>(child)) return o;
        return nullptr;
    }
    int overlays() {
        int n = 0;
        // Counts them all, because overlay() stops at the first and would not notice a second one
        // on top.
        for (engine::Node* child : panel()->getChildren())
            n += dynamic_cast<ExitPopoupView*>(child) != nullptr;
        return n;
    }
    // Levels 3 to 20: waits for the start button, taps it and waits until
    // the popup has gone.
    void passIntro() {
        // Long enough for every group: the button is armed with the room clip, at the latest 2.5 +
        // 1.94 = 4.44 s. After the tap the popup needs 3.5 s to go, so 3.6 s is just past that.
        seconds(5);
        tap(centreOf(panel()->introStartButton()));
        seconds(3.6);
        // A failed assert leaves only this helper; the calling test goes on.
        ASSERT_FALSE(isExitShow);
    }
    std::size_t javaCalls(const char* method) const {
        std::size_t n = 0;
        // Counts from the last mark(). The quotes around the name keep a longer method name that
        // starts the same from being counted.
        for (const std::string& line : since("java_call"))
            n += line.find(std::string("\"method\":\"") + method + "\"") != std::string::npos;
        return n;
    }
};

// --- creation --------------------------------------------------------------

TEST_F(PanelTest, EveryLevelBuildsWhatLevelCreationAsksFor) {
    struct Case {
        int level;
        int panelZ, hintZ, hints;
    };
    // Level 10 is the one with eleven hints, and level 15 has none, so its hintZ of 0 is never
    // compared.
    const Case cases[] = {{2, 100, 100, 1}, {3, 100, 99, 1},   {4, 100, 100, 1},
                          {6, 100, 99, 1},  {10, 100, 99, 11}, {14, 110, 200, 1},
                          {15, 100, 0, 0},  {16, 100, 100, 1}, {20, 100, 99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        mark();
        // Switched off first, so that finding it on after runLevel() proves that building the
        // level switched it on.
        director().getEventDispatcher().setEnabled(false);
        runLevel(c.level);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->getLocalZOrder(), c.panelZ);
        const auto kv = since("kv_set");
        ASSERT_FALSE(kv.empty());
        EXPECT_NE(kv.front().find("\"key\":\"rectads\",\"value\":false"), std::string::npos);
        EXPECT_FALSE(since("kv_flush").empty());
        EXPECT_TRUE(director().getEventDispatcher().isEnabled()) << "TouchOn";
        int hints = 0, particles = 0, scalers = 0;
        for (engine::Node* child : panel()->getParent()->getChildren()) {
            if (dynamic_cast<Hint*>(child)) {
                ++hints;
                EXPECT_EQ(child->getLocalZOrder(), c.hintZ);
            }
            particles += dynamic_cast<Particle*>(child) != nullptr;
            if (auto* scaler = dynamic_cast<ViewScale*>(child)) {
                ++scalers;
                // The scaler must work on the level itself, the node that is parent to both it and
                // the panel.
                EXPECT_EQ(scaler->target(), panel()->getParent());
            }
        }
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(particles, 1);
        EXPECT_EQ(scalers, 1);
        director().reset();
    }
}

// --- intro popup -----------------------------------------------------------

TEST_F(PanelTest, IntroSpeaksTheRoomAndArmsItsButtonWithTheRoomClip) {
    // Indexed by the level's place in its group of six; two places in a row are a living room.
    // Level 12 gives (12 - 3) / 6 = 1 and (12 - 3) % 6 = 3: "Please help me to clean my living
    // room!".
    const char* rooms[] = {"garden",      "store room", "living room",
                           "living room", "terrace",    "garage"};
    struct Group {
        const char* phrase;
        // Seconds from the start of the phrase clip to the start of the room clip.
        double wait;
    };
    const Group groups[] = {{"Please help me to repair my", 1.9},
                            {"Please help me to clean my", 1.8},
                            {"Please help me to decor my", 1.94}};
    for (int level = 3; level <= 20; ++level) {
        SCOPED_TRACE(level);
        const Group& group = groups[(level - 3) / 6];
        const std::string room = rooms[(level - 3) % 6];
        mark();
        runLevel(level);
        EXPECT_TRUE(isExitShow);
        std::string sentence = std::string(group.phrase) + " " + room + "!";
        // The shown sentence is in capitals, while the clip names checked below keep their own
        // case. The cast is needed because toupper is undefined for negative char values.
        for (char& ch : sentence)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(panel()->introSentence(), sentence);

        seconds(0.45);
        EXPECT_EQ(panel()->introPopup()->getScale(), 0) << "opens at 0.5 s";
        seconds(0.1);
        EXPECT_GT(panel()->introPopup()->getScale(), 0);
        seconds(3.6);  // 4.15 s: before the room clip in every group
        engine::Sprite* button = panel()->introStartButton();
        tap(centreOf(button));
        // The opacity tells the button's state: 250 while it takes no taps, 255 once armed. The
        // earliest room clip is at 2.5 + 1.8 = 4.3 s, so this tap at 4.15 s is too early in every
        // group.
        EXPECT_EQ(button->getOpacity(), 250) << "not tappable before the room clip";
        seconds(0.5);
        const auto plays = since("effect_play");
        ASSERT_GE(plays.size(), 2u);
        EXPECT_NE(plays[0].find(std::string(group.phrase) + ".mp3"), std::string::npos);
        EXPECT_NE(plays[1].find(room + ".mp3"), std::string::npos);
        // Times are compared as absolute values, so each round relies on the reset at its end
        // taking game time back to zero.
        EXPECT_NEAR(timeOf(plays[0]), 2.5, 0.02);
        EXPECT_NEAR(timeOf(plays[1]) - timeOf(plays[0]), group.wait, 0.02);
        EXPECT_EQ(button->getOpacity(), 255);

        mark();
        tap(centreOf(button));
        tap(centreOf(button));  // the second tap is ignored
        EXPECT_EQ(since("effect_play").size(), 1u) << "one TapBtn.mp3";
        EXPECT_EQ(button->getOpacity(), 250);
        // This wait and the 0.1 s after it enclose the moment 3.5 s after the tap, so closing too
        // early fails as well as closing too late.
        seconds(3.45);
        EXPECT_TRUE(isExitShow) << "3.5 s after the tap";
        seconds(0.1);
        EXPECT_FALSE(isExitShow);
        EXPECT_EQ(panel()->introPopup()->getScale(), 0);
        director().reset();
    }
}

TEST_F(PanelTest, DuringTheIntroThePanelAndTheBackKeyDoNothing) {
    runLevel(3);
    seconds(2);
    mark();
    for (engine::Sprite* button : {panel()->quitButton(), panel()->moreGamesButton()})
        tap(centreOf(button));
    backKey();
    // The quit button acts 0.4 s after its tap and more games after 0.2 s. Checking at once would
    // miss an action that was only delayed.
    seconds(1);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(javaCalls("showMore"), 0u);
}

TEST_F(PanelTest, LevelsOneAndTwoShowNoIntro) {
    runLevel(2);
    EXPECT_FALSE(isExitShow);
    // An intro would open at 0.5 s, so after 6 s it would long be up.
    seconds(6);
    EXPECT_EQ(panel()->introPopup()->getScale(), 0);
}

// --- panel buttons and their locks -------------------------------------------

TEST_F(PanelTest, QuitButtonIsLockedAtFirstThenOpensTheOverlayOnce) {
    runLevel(2);
    const Vec2 quit = centreOf(panel()->quitButton());
    seconds(1.0);
    tap(quit);
    // Waits past the 0.4 s opener, so that a tap wrongly accepted at 1.0 s would have opened the
    // overlay by now.
    seconds(1.0);
    EXPECT_EQ(overlays(), 0) << "the first 1.5 s ignore the quit button";

    // This tap at 2.0 s sets the opener for 2.4 s. The back key opens the overlay at 2.3 s, and
    // the wait below runs past 2.4 s to see that the pending opener adds no second one.
    tap(quit);
    seconds(0.3);
    tap(quit);  // within 0.8 s: ignored
    backKey();  // the back key opens it at once
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(isExitShow);
    seconds(0.5);
    EXPECT_EQ(overlays(), 1) << "the pending quit finds isExitShow set";
}

TEST_F(PanelTest, QuitOpensTheOverlayFourTenthsAfterTheTap) {
    runLevel(2);
    seconds(1.6);
    tap(centreOf(panel()->quitButton()));
    seconds(0.38);
    EXPECT_EQ(overlays(), 0);
    seconds(0.05);
    EXPECT_EQ(overlays(), 1);
}

TEST_F(PanelTest, MoreGamesLocksTheQuitButtonButNotItself) {
    runLevel(2);
    seconds(1.6);
    mark();
    tap(centreOf(panel()->moreGamesButton()));
    EXPECT_TRUE(panel()->isTouchLocked());
    seconds(0.25);
    EXPECT_EQ(javaCalls("showMore"), 1u) << "0.2 s after the tap";
    // At 0.25 s the 0.4 s lock still holds. The next 0.5 s is longer than the quit button's own
    // delay, so a tap that got through would show.
    tap(centreOf(panel()->quitButton()));
    seconds(0.5);
    EXPECT_EQ(overlays(), 0) << "locked for 0.4 s";
    tap(centreOf(panel()->moreGamesButton()));
    seconds(0.25);
    EXPECT_EQ(javaCalls("showMore"), 2u);
}

TEST_F(PanelTest, PhotoButtonOnlyInDecorationLevelsAndEveryTapTakesAPhoto) {
    runLevel(14);
    passIntro();
    // In level 14 the button has scale 0 and so no area; its position is taken instead, and the
    // same spot serves for level 15, where the button is full size.
    const Vec2 photoSpot = panel()->photoButton()->getPosition();
    EXPECT_EQ(panel()->photoButton()->getScale(), 0);
    mark();
    tap(photoSpot);
    seconds(0.5);
    EXPECT_TRUE(since("file_saved").empty());
    director().reset();

    runLevel(15);
    passIntro();
    EXPECT_EQ(panel()->photoButton()->getScale(), 1);
    mark();
    tap(photoSpot);
    tap(photoSpot);
    // Saves can still be pending when the taps are done. Counting before they finish would make
    // the result depend on the speed of the disk.
    engine::RenderTexture::waitForPendingSaves();
    seconds(0.2);
    const auto saved = since("file_saved");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].find("Brastovelline.png"), std::string::npos);
    EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 2u);
    EXPECT_NE(since("java_call").back().find("\"sig\":\"(Z)V\",\"args\":\"true\""),
              std::string::npos);
}

// The panel reaches the room through its photo interface only: a decoration
// level's panel over a room that takes no photos saves nothing.
TEST_F(PanelTest, APhotoTapOverARoomThatTakesNoPhotosSavesNothing) {
    // Built by hand, because runLevel() would put the panel into a real room that takes photos.
    // The level must be set before create(), as the panel decides then whether to show its photo
    // button.
    whichLevel = 15;
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* room = engine::Layer::create();
    setting_penal* lone = setting_penal::create();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(lone, nullptr);
    room->addChild(lone, 100);
    scene->addChild(room);
    run(scene);
    passIntro();
    ASSERT_EQ(panel(), lone);
    EXPECT_EQ(lone->photoButton()->getScale(), 1);
    mark();
    tap(lone->photoButton()->getPosition());
    // The same waits as in the test above, so finding no save means that none was made, not that
    // it is late.
    engine::RenderTexture::waitForPendingSaves();
    seconds(0.2);
    EXPECT_TRUE(since("file_saved").empty());
    EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 0u);
}

// --- completion ------------------------------------------------------------------

TEST_F(PanelTest, CompletionOpensThePopupInLevelsOneToFourteenOnly) {
    struct Case {
        int level;
        bool popup;
    };
    for (const Case& c :
         {Case{2, true}, Case{8, true}, Case{14, true}, Case{15, false}, Case{20, false}}) {
        SCOPED_TRACE(c.level);
        runLevel(c.level);
        // From level 3 on the intro is up first and blocks the panel, so it has to be passed
        // before the level can be completed.
        if (c.level >= 3) passIntro();
        mark();
        panel()->Setting_btn_effect_Open();
        panel()->level_btn_effect();
        EXPECT_EQ(javaCalls("showInterstitial"), 1u);
        seconds(0.19);
        EXPECT_EQ(panel()->completionPopup()->getScale(), 0);
        // The popup is still closed at 0.19 s and full size by 0.59 s. Levels 15 and 20 make the
        // same interstitial call but must still be at scale 0 here.
        seconds(0.4);
        EXPECT_EQ(panel()->completionPopup()->getScale(), c.popup ? 1.f : 0.f);
        EXPECT_FALSE(isExitShow) << "the popup is not modal";
        director().reset();
    }
}

// Starts each test with level 3 completed and its popup fully open. The mark at the end of SetUp
// leaves the intro and the completion out of what the tests count.
class CompletionTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        runLevel(3);
        passIntro();
        panel()->Setting_btn_effect_Open();
        panel()->level_btn_effect();
        seconds(0.6);
        mark();
    }
    Vec2 button(int i) { return centreOf(panel()->completionButton(i)); }
};

TEST_F(CompletionTest, ButtonOneOpensTheQuitOverlayAtOnceOverThePopup) {
    tap(button(1));
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(panel()->completionPopup()->getScale(), 1);
    // With the overlay up the popup's buttons do nothing.
    mark();
    tap(button(3));
    tap(button(2));
    // Longer than the 0.2 s that buttons two and three wait before acting, so a tap that got
    // through the overlay would have left a line.
    seconds(0.5);
    EXPECT_TRUE(since("java_call").empty());
    EXPECT_TRUE(since("scene").empty());
}

TEST_F(CompletionTest, ButtonTwoReplaysTheSameLevelFromItsStart) {
    // Kept only to compare addresses later. The level it points to may be gone by then, so it must
    // not be used.
    GardenRepair* before = top<GardenRepair>();
    tap(button(2));
    // With the next 0.05 s this encloses the 0.2 s between the tap and the new scene.
    seconds(0.19);
    EXPECT_TRUE(since("scene").empty());
    seconds(0.05);
    const auto scenes = since("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NE(scenes[0].find("\"name\":\"GardenRepair\""), std::string::npos);
    seconds(1);
    EXPECT_NE(top<GardenRepair>(), nullptr);
    EXPECT_NE(top<GardenRepair>(), before);
    EXPECT_EQ(whichLevel, 3);
    EXPECT_TRUE(isExitShow) << "the new panel shows the intro again";
}

TEST_F(CompletionTest, ButtonThreeOpensMoreGamesAndThePopupStays) {
    tap(button(3));
    seconds(0.25);
    EXPECT_EQ(javaCalls("showMore"), 1u);
    EXPECT_EQ(panel()->completionPopup()->getScale(), 1);
}

TEST_F(CompletionTest, WithThePopupOpenThePanelButtonsAreDeadButTheBackKeyOpensTheOverlay) {
    tap(centreOf(panel()->quitButton()));
    tap(centreOf(panel()->moreGamesButton()));
    // Outlasts both buttons' delays. The buttons are dead because the popup is open, not because
    // of isExitShow, which is why the back key still works.
    seconds(0.5);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(javaCalls("showMore"), 0u);
    backKey();
    EXPECT_EQ(overlays(), 1);
}

// --- quit overlay ----------------------------------------------------------------

class OverlayTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        runLevel(2);
        // A looping effect and a single one, so the opening test can show that both kinds are
        // stopped.
        engine::Audio::instance().playEffect("bg_music_quillaverne.mp3", true);
        engine::Audio::instance().playEffect("a voice.mp3");
        mark();
        backKey();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // overlay() without checking it first.
        ASSERT_NE(overlay(), nullptr);
    }
};

TEST_F(OverlayTest, OpeningSilencesEveryEffectAndStoresRectads) {
    EXPECT_EQ(since("effect_stop_all").size(), 1u);
    EXPECT_EQ(audio.stopped.size(), 2u) << "the house theme and the voice";
    const auto kv = since("kv_set");
    ASSERT_EQ(kv.size(), 2u) << "by the panel and again by the overlay";
    for (const std::string& line : kv)
        EXPECT_NE(line.find("\"rectads\",\"value\":true"), std::string::npos);
    EXPECT_EQ(since("kv_flush").size(), 2u);
    EXPECT_EQ(overlay()->getLocalZOrder(), 100);
}

TEST_F(OverlayTest, NoClosesItAtOnceAndTheLevelGoesOn) {
    mark();
    tap(centreOf(overlay()->noButton()));
    EXPECT_EQ(overlay(), nullptr) << "removed in the same frame";
    EXPECT_FALSE(isExitShow);
    ASSERT_EQ(since("kv_set").size(), 1u);
    EXPECT_NE(since("kv_set")[0].find("false"), std::string::npos);
    // If no had started a scene change, the level would no longer be on top after this second.
    seconds(1);
    EXPECT_NE(top<BuildingBasement>(), nullptr);
    backKey();
    EXPECT_NE(overlay(), nullptr) << "it opens again";
}

TEST_F(OverlayTest, YesFadesToTheLevelSelectAtItsSavedScroll) {
    // Set after the level has started, so it can only reach the panorama if the level select reads
    // it when it is built.
    lvlPosX = -777;
    mark();
    tap(centreOf(overlay()->yesButton()));
    EXPECT_FALSE(isExitShow);
    // Twice the length of the fade, so the level select is the running scene when top() looks for
    // it.
    seconds(1);
    const auto scenes = since("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NE(scenes[0].find("\"name\":\"LevelScreen\",\"transition\":\"fade\",\"duration\":0.5"),
              std::string::npos);
    ASSERT_NE(top<LevelScreen>(), nullptr);
    EXPECT_FLOAT_EQ(top<LevelScreen>()->panorama()->getPositionX(), -777);
}

// Yes runs what the opener asked to cancel, once; no runs nothing.
TEST_F(OverlayTest, YesRunsTheOpenersCancelOnceAndNoRunsNothing) {
    struct Case {
        const char* name;
        bool yes;
        int runs;
    };
    for (const Case c : {Case{"yes", true, 1}, Case{"no", false, 0}}) {
        SCOPED_TRACE(c.name);
        // The first round uses the overlay from SetUp; the second has to open one in the level
        // started at the end of the first.
        if (overlay() == nullptr) backKey();
        ASSERT_NE(overlay(), nullptr);
        int runs = 0;
        // The callback refers to this round's counter, so it must not be run after the round ends.
        overlay()->cancelOnLeave([&runs] { ++runs; });
        // Taken before the first tap, because that tap may remove the overlay and its buttons. The
        // second tap can then use the point alone.
        const Vec2 button = centreOf(c.yes ? overlay()->yesButton() : overlay()->noButton());
        tap(button);
        tap(button);  // a second tap on the same spot
        EXPECT_EQ(runs, c.runs);
        seconds(1);
        // Yes has left for the level select, which has no panel, and overlay() needs one.
        if (c.yes) runLevel(2);
    }
}

// A quit tap (0.4 s opener) or a replay tap (0.2 s replay) still pending
// when the back key or completion button 1 opens the overlay and yes is
// tapped at once: the level under the fade opens nothing more, so the level
// select comes up alone, with no overlay state left behind.
TEST_F(PanelTest, AfterYesNoOpenerOfTheLevelLeftFiresUnderTheFade) {
    struct Case {
        const char* name;
        bool replay;  // completion button 2, else the panel's quit button
    };
    for (const Case c : {Case{"quit tap", false}, Case{"replay tap", true}}) {
        SCOPED_TRACE(c.name);
        runLevel(1);
        seconds(1.6);  // the quit button's first lock is over
        if (c.replay) {
            panel()->Setting_btn_effect_Open();
            panel()->level_btn_effect();
            seconds(0.6);
            tap(centreOf(panel()->completionButton(2)));
        } else {
            tap(centreOf(panel()->quitButton()));
        }
        // Follows the tap with no wait between, so the 0.4 s opener or the 0.2 s replay is still
        // to come when yes is tapped.
        backKey();
        ASSERT_NE(overlay(), nullptr);
        // Placed after the overlay opened, so its own silencing is not counted. Any
        // effect_stop_all found below would come from another overlay opening under the fade.
        mark();
        tap(centreOf(overlay()->yesButton()));
        seconds(1);
        const auto scenes = since("scene");
        // Only one scene: a replay that still fired would have added a second. The full second
        // before this lies past both delays.
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_NE(scenes[0].find("\"name\":\"LevelScreen\""), std::string::npos);
        EXPECT_NE(top<LevelScreen>(), nullptr);
        EXPECT_FALSE(isExitShow);
        // Opening an overlay stores true, so false here shows that the last one to write it was
        // the overlay closing.
        EXPECT_FALSE(engine::KeyValueStore::instance().getBool("rectads"));
        EXPECT_TRUE(since("effect_stop_all").empty());
    }
}

TEST_F(OverlayTest, MoreOpensThePageOneSecondLaterOncePerWait) {
    const Vec2 more = centreOf(overlay()->moreButton());
    mark();
    tap(more);
    seconds(0.5);
    // Tapped halfway through the first wait. If it counted, its call would come at 1.5 s, and the
    // check made at 2.05 s would find two.
    tap(more);
    seconds(0.45);
    EXPECT_EQ(javaCalls("showMore"), 0u);
    seconds(0.1);
    EXPECT_EQ(javaCalls("showMore"), 1u);
    seconds(1);
    EXPECT_EQ(javaCalls("showMore"), 1u) << "the second tap added no call";
    tap(more);
    seconds(1.05);
    EXPECT_EQ(javaCalls("showMore"), 2u);
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(OverlayTest, TheBackKeySilencesAgainAndOpensNoSecondOverlay) {
    mark();
    backKey();
    EXPECT_EQ(since("effect_stop_all").size(), 1u);
    EXPECT_EQ(overlays(), 1);
    // The overlay stays open when the tap misses its buttons; only a button may close it.
    tap({300, 300});  // outside its buttons: nothing
    EXPECT_TRUE(isExitShow);
    EXPECT_NE(overlay(), nullptr);
}

}  // namespace
