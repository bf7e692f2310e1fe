// Start-up, the start, home and level-select screens and the level table,
// run in-process.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "app/LevelFacts.h"
#include "app/SceneFactory.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "game/GameApplication.h"
#include "panel/PhotoTaker.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/StartScreen.h"

namespace {

using engine::Vec2;
using frametest::FrameTest;

// The bounding box lies in the parent's coordinates, so the centre is converted through the
// parent, not through the node itself. The node therefore needs a parent. The result is the screen
// point a finger must hit, read at the moment of the call, so a moving button needs a fresh call
// per tap.
Vec2 centreOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getBoundingBox().center());
}

// Cuts the value of the name field out of trace lines, keeping their order: a line holding
// "name":"StartScreen" yields StartScreen. Callers pass lines that carry this field, such as scene
// events.
std::vector<std::string> names(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // The 8 is the length of the search text with its quotes and colon, so the index lands on
        // the first character of the value and the next quote ends it.
        const auto at = line.find("\"name\":\"") + 8;
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

// --- application -------------------------------------------------------------

TEST_F(FrameTest, LaunchKeepsAnExistingViewAndRunsTheStartScreen) {
    GameApplication app;
    engine::GLView* view = engine::GLView::create("host view");
    director().setOpenGLView(view);
    // Switched on beforehand so that the false expected below can come only from the launch.
    director().setDisplayStats(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director().getOpenGLView(), view);
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1024, 768));
    EXPECT_EQ(names(traceOf("scene")), std::vector<std::string>{"StartScreen"});

    // After the reset the same launch code takes its other path: it finds no view and has to make
    // one, which shows in the view name being the application's and not "host view".
    director().reset();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director().getOpenGLView(), nullptr);
    EXPECT_EQ(director().getOpenGLView()->getViewName(), "Ombrisk");
}

TEST_F(FrameTest, ContextAttributesAreEightBitColourDepth24Stencil8) {
    GameApplication app;
    // The attributes are read back through a static getter, so this step needs no view and no
    // finished launch.
    app.initGLContextAttrs();
    const engine::GLContextAttrs a = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>(
                  {a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(FrameTest, BackgroundStopsTheLoopAndPausesSoundForegroundResumesIt) {
    GameApplication app;
    app.applicationDidFinishLaunching();
    seconds(6);  // start tune and house theme both play
    mark();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(audio.musicPaused);
    EXPECT_TRUE(audio.effectsPaused);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(audio.musicPaused);
    EXPECT_FALSE(audio.effectsPaused);
    // One start in total, counted over the launch and the return to the foreground, shows that the
    // music went on from its pause and was not played anew.
    EXPECT_EQ(audio.musicStarts, 1) << "nothing restarts";
    EXPECT_TRUE(audio.stopped.empty());
    std::vector<std::string> order;
    // Keeps just the six events of interest, in trace order. The quotes around each name make the
    // match cover the whole word.
    for (const std::string& line : traceLines())
        for (const char* ev : {"stop_animation", "music_pause", "effect_pause_all",
                               "start_animation", "music_resume", "effect_resume_all"})
            if (line.find(std::string("\"") + ev + "\"") != std::string::npos) order.push_back(ev);
    // The order is part of the contract: the loop stops before music and effects pause, and on
    // return the loop runs again before the sounds resume.
    EXPECT_EQ(order,
              (std::vector<std::string>{"stop_animation", "music_pause", "effect_pause_all",
                                        "start_animation", "music_resume", "effect_resume_all"}));
}

// --- start screen --------------------------------------------------------------

TEST_F(FrameTest, StartScreenDotsBarAndHandOver) {
    run(StartScreen::createScene());
    StartScreen* screen = top<StartScreen>();
    ASSERT_NE(screen, nullptr);
    std::vector<engine::Sprite*> dots;
    engine::ProgressTimer* bar = nullptr;
    // The dots are direct children, known by their picture, while the bar sits one level deeper
    // inside another child. The screen gives no accessors for them, so the test searches the tree.
    for (engine::Node* child : screen->getChildren()) {
        if (child->getPicture() == "Loading_dot_animation.png")
            dots.push_back(static_cast<engine::Sprite*>(child));
        for (engine::Node* inner : child->getChildren())
            if (auto* p = dynamic_cast<engine::ProgressTimer*>(inner)) bar = p;
    }
    ASSERT_EQ(dots.size(), 3u);
    ASSERT_NE(bar, nullptr);
    // With the anchor at (1, 0) the position (485, 1) names the bar's lower right corner, so
    // anchor and position have to be changed together.
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(bar->getPosition(), Vec2(485, 1));
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));

    // A touch and the back key change nothing.
    tap({512, 384});
    backKey();
    struct Moment {
        double at;
        std::vector<bool> shown;
    };
    // Times are in seconds from the start of the screen. The dots come up one by one about a
    // second apart, and by 4.25 they are gone together. The last row, at 5.05, lies just before
    // the hand-over.
    const Moment moments[] = {{0.9, {false, false, false}},  {1.2, {true, false, false}},
                              {2.2, {true, true, false}},    {3.2, {true, true, true}},
                              {4.25, {false, false, false}}, {5.05, {false, false, false}}};
    // The clock starts one frame in, and each round advances by the difference to the next moment:
    // the first step is 0.9 - 0.0167, about 0.883 seconds.
    double now = 1.0 / 60;
    for (const Moment& m : moments) {
        seconds(m.at - now);
        now = m.at;
        // A dot counts as shown while its scale is above zero, so this also accepts a dot that is
        // still growing.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dots[i]->getScale() > 0, m.shown[i]) << m.at << " dot " << i + 1;
    }
    // At 5.05 seconds the bar is full but no sound has started. A tenth of a second later both the
    // looping tune and the scene change are there, which fixes the hand-over to that short window.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    EXPECT_TRUE(traceOf("effect_play").empty());
    seconds(0.1);
    const auto plays = traceOf("effect_play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NE(plays[0].find("\"file\":\"bg_music_quillaverne.mp3\",\"loop\":true"),
              std::string::npos);
    EXPECT_EQ(names(traceOf("scene")), (std::vector<std::string>{"StartScreen", "MainScreen"}));
    EXPECT_TRUE(traceOf("director").empty()) << "the back key did not quit";
}

// --- home screen -----------------------------------------------------------------

TEST_F(FrameTest, HomeScreenPlayLeadsOnceToTheLevelSelect) {
    run(MainScreen::createScene());
    MainScreen* home = top<MainScreen>();
    EXPECT_TRUE(isMainScreen);
    seconds(2);
    tap({511, 65});  // where Play will rest; it is still off the right edge
    seconds(1);
    // Three seconds in, the tap at Play's resting place has made no sound, so the button is hit
    // where it is now and not where it will stop.
    EXPECT_TRUE(traceOf("effect_play").empty());

    seconds(6);  // Play has landed
    mark();
    tap(centreOf(home->playButton()));
    seconds(0.1);
    // The centre is read again because the first tap has set the button bouncing.
    tap(centreOf(home->playButton()));  // again before the timer: bounce, burst and sound again
    EXPECT_EQ(since("effect_play").size(), 2u);
    // This is 0.35 seconds after the first tap and 0.25 after the second. One scene change is in
    // the trace by then, and the further second below shows that the second tap brings no change
    // of its own.
    seconds(0.25);
    EXPECT_EQ(names(since("scene")), std::vector<std::string>{"LevelScreen"});
    seconds(1);
    EXPECT_EQ(since("scene").size(), 1u);
}

TEST_F(FrameTest, HomeScreenMoreGamesCallsJavaAtOnceAndPulsesAgainLater) {
    run(MainScreen::createScene());
    MainScreen* home = top<MainScreen>();
    seconds(7);
    engine::Sprite* more = home->moreAppsButton();
    mark();
    tap(centreOf(more));
    ASSERT_EQ(since("java_call").size(), 1u);
    // The signature ()V is Java's notation for a method without arguments that returns nothing. It
    // has to match the Java side, or the lookup fails.
    EXPECT_NE(since("java_call")[0].find("\"method\":\"showMore\",\"sig\":\"()V\""),
              std::string::npos);
    // The pulse moves the scale, so exactly 1 right after the tap means the tap has put the button
    // back to full size. The pulse takes over again within the next 1.5 seconds.
    EXPECT_FLOAT_EQ(more->getScale(), 1);
    seconds(1.5);
    EXPECT_LT(more->getScale(), 1) << "the pulse started again";
}

TEST_F(FrameTest, HomeScreenBackKeySilencesEffectsAndQuits) {
    run(MainScreen::createScene());
    mark();
    backKey();
    EXPECT_EQ(since("effect_stop_all").size(), 1u);
    EXPECT_TRUE(director().hasEnded());
    // Quitting stops the effects but sends no pause for the music, unlike going to the background.
    EXPECT_TRUE(since("music_pause").empty());
}

// --- level select ------------------------------------------------------------------

class LevelSelectTest : public FrameTest {
protected:
    // The two globals must be set before the scene is created, because the screen picks its
    // starting scroll from them. The assertion at the end leaves only this helper when it fails,
    // not the calling test.
    void open(bool fromHome, float savedX = 0) {
        isMainScreen = fromHome;
        lvlPosX = savedX;
        run(LevelScreen::createScene());
        screen = top<LevelScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // Horizontal scroll of the panorama: 0 is the left end, and the value falls below zero as the
    // view moves to the right.
    float x() const { return screen->panorama()->getPositionX(); }
    LevelScreen* screen = nullptr;
};

TEST_F(LevelSelectTest, StartsAtTheLeftFromHomeElseAtTheSavedScroll) {
    open(true, -500);
    EXPECT_EQ(x(), 0);
    // Opening the screen uses up the flag. If it stayed set, the next opening would start at the
    // left again instead of at the saved scroll.
    EXPECT_FALSE(isMainScreen);
    director().reset();
    open(false, -500);
    EXPECT_EQ(x(), -500);
}

TEST_F(LevelSelectTest, TheScrollTestTakesTheWholeTravelOnTopOfTheOffset) {
    open(true);
    drag({300, 300}, {600, 300}, 10);
    EXPECT_EQ(x(), 0) << "a drag to the right at the left end is refused";

    // Near the end one long drag to the left stops about halfway there.
    director().reset();
    open(false, -1650);
    drag({1000, 300}, {0, 300}, 100);
    // The limit applies to offset plus travel. From -1650 the panorama has moved 500 when the sum
    // is -2150 - 500 = -2650, and there it stops although the finger goes on. The second drag
    // starts with a travel of zero and stops at -2400 - 250 = -2650, so each drag covers half of
    // what remains.
    EXPECT_NEAR(x(), -2150, 10);
    EXPECT_FLOAT_EQ(lvlPosX, x()) << "touch-ended stores the final offset";
    drag({1000, 300}, {0, 300}, 100);
    EXPECT_NEAR(x(), -2400, 10) << "a new drag moves further";

    // Back and forth in one touch: the test sees the travel so far, not
    // where this move takes the panorama, so it can end past the left end.
    director().reset();
    open(true);
    touch(engine::TouchPhase::Began, {500, 300});
    for (int i = 1; i <= 10; ++i) touch(engine::TouchPhase::Moved, {500.f - 10 * i, 300});
    EXPECT_FLOAT_EQ(x(), -100);
    // The finger jumps from 400 to 550, a step of 150, and the panorama follows in full: -100 +
    // 150 = 50.
    touch(engine::TouchPhase::Moved, {550, 300});  // one quick move back, further than it came
    touch(engine::TouchPhase::Ended, {550, 300});
    EXPECT_FLOAT_EQ(x(), 50)
        << "past the left end, by less than the finger had travelled the other way";
    // The offset is stored as it is, without being brought back into range.
    EXPECT_FLOAT_EQ(lvlPosX, 50);
}

TEST_F(LevelSelectTest, ATapOpensTheLevelWhoseAreaHoldsItHalfASecondLater) {
    open(true);
    mark();
    tap({910, 162});  // on the garden tag, below the garden's area: no level
    seconds(1);
    EXPECT_TRUE(since("scene").empty());

    const Vec2 level1 = screen->levelArea(1).center();
    const Vec2 level3 = screen->levelArea(3).center();
    tap(level1);
    seconds(0.2);
    tap(level3);  // a second tap before the change: the last one wins
    // The level number changes at the tap itself, while the scene follows later. That gap is what
    // lets a later tap replace the choice.
    EXPECT_EQ(whichLevel, 3);
    // Now 0.45 seconds after the first tap, and the next step makes it 0.55. The half second thus
    // runs from the first tap; the second one changes the target and does not restart the wait.
    seconds(0.25);
    EXPECT_TRUE(since("scene").empty());
    seconds(0.1);
    EXPECT_EQ(names(since("scene")), std::vector<std::string>{"GardenRepair"});
    seconds(2);
    EXPECT_EQ(since("scene").size(), 1u);
}

// The level's creation turns input back on while the level select still
// fades out: a level or home tap in that moment must not replace the level
// just opened half a second later.
TEST_F(LevelSelectTest, OnceTheLevelOpensNoTapChangesTheSceneAgain) {
    struct Case {
        const char* name;
        bool home;  // else another level's area
    };
    for (const Case& c : {Case{"another level", false}, Case{"the home button", true}}) {
        SCOPED_TRACE(c.name);
        open(true);
        mark();
        tap(screen->levelArea(1).center());
        // Advances only until the new level appears in the trace, so that the following tap falls
        // into the fade, while the old screen can still receive it.
        ASSERT_GT(tickUntil([&] { return !since("scene").empty(); }, 60), 0);
        // Both assertions are preconditions. With input off, or the level select already gone, the
        // tap below would be ignored for another reason and the test would prove nothing.
        ASSERT_TRUE(director().getEventDispatcher().isEnabled()) << "the level turned input on";
        ASSERT_EQ(top<LevelScreen>(), screen) << "the level select still runs";
        tap(c.home ? centreOf(screen->homeButton()) : screen->levelArea(3).center());
        seconds(2);
        EXPECT_EQ(names(since("scene")), std::vector<std::string>{"BuildingView"});
        // The late tap must not even alter the level number, since the level just opened as number
        // 1.
        EXPECT_EQ(whichLevel, 1);
        director().reset();
    }
}

TEST_F(LevelSelectTest, ATouchThatTravelledIsADragExceptOnTheButtons) {
    open(true);
    mark();
    const Vec2 area = screen->levelArea(3).center();
    // Together the two touches fix the threshold: 35 units between start and end is a drag, 34
    // still a tap.
    touch(engine::TouchPhase::Began, area + Vec2(-35, 0));
    touch(engine::TouchPhase::Ended, area);
    seconds(1);
    EXPECT_TRUE(since("scene").empty()) << "35 units is a drag";
    touch(engine::TouchPhase::Began, area + Vec2(-34, 0));
    touch(engine::TouchPhase::Ended, area);
    EXPECT_EQ(whichLevel, 3);

    director().reset();
    open(true);
    mark();
    // The touch starts far from the home button and ends on it. For a button the end point
    // decides, however long the way was.
    touch(engine::TouchPhase::Began, {500, 300});
    touch(engine::TouchPhase::Ended, centreOf(screen->homeButton()));
    seconds(0.45);
    EXPECT_TRUE(since("scene").empty());
    seconds(0.1);
    EXPECT_EQ(names(since("scene")), std::vector<std::string>{"MainScreen"});
}

TEST_F(LevelSelectTest, MoreGamesHalfASecondAfterItsTapAndTheBackKeyGoesHome) {
    open(true);
    mark();
    tap(centreOf(screen->moreButton()));
    // Here the Java call waits half a second, whereas the home screen makes it at once.
    seconds(0.45);
    EXPECT_TRUE(since("java_call").empty());
    seconds(0.1);
    ASSERT_EQ(since("java_call").size(), 1u);
    EXPECT_NE(since("java_call")[0].find("showMore"), std::string::npos);
    backKey();
    EXPECT_EQ(since("effect_stop_all").size(), 1u);
    EXPECT_EQ(names(since("scene")), std::vector<std::string>{"MainScreen"});
}

// --- level table -------------------------------------------------------------------

TEST_F(FrameTest, TheTableMapsEveryNumberToItsClass) {
    // Ordered by level number, so level n is at index n - 1. A level's position here is what the
    // rest of the game refers to by number.
    const char* classes[] = {
        "BuildingView",        "BuildingBasement",     "GardenRepair",        "StoreRoomRepair",
        "FirstRoomRepair",     "SecondRoomRepair",     "ThirdRoomRepair",     "GarageRepair",
        "GardenCleaning",      "StoreRoomCleaning",    "FirstRoomCleaning",   "SecondRoomCleaning",
        "ThirdFloorCleaning",  "GarageCleaning",       "GardenDecoration",    "StoreRoomDecoration",
        "FirstRoomDecoration", "SecondRoomDecoration", "ThirdRoomDecoration", "GarageDecoration"};
    for (int n = 1; n <= 20; ++n) {
        whichLevel = n;
        engine::Scene* scene = createLevelScene(n);
        ASSERT_NE(scene, nullptr) << n;
        // Each level scene holds exactly one child, its layer, at z-order 0. The photo test below
        // relies on this when it takes the front child as the room.
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_EQ(engine::className(*scene->getChildren().front()), classes[n - 1]);
        EXPECT_EQ(scene->getChildren().front()->getLocalZOrder(), 0);
    }
    // The numbers just outside 1 to 20 give null, so a caller has to check the result before
    // running it.
    EXPECT_EQ(createLevelScene(0), nullptr);
    EXPECT_EQ(createLevelScene(21), nullptr);
}

// The facts say which levels take photos; those and only those offer the
// panel a room to photograph.
TEST_F(FrameTest, ExactlyThePhotoLevelsOfferThePanelTheirRoom) {
    for (int n = 1; n <= app::kLevelCount; ++n) {
        SCOPED_TRACE(n);
        whichLevel = n;
        engine::Scene* scene = createLevelScene(n);
        ASSERT_NE(scene, nullptr);
        engine::Node* room = scene->getChildren().front();
        // Comparing two truth values tests both directions: a photo level without the interface
        // fails, and so does a level that has it but takes no photo.
        EXPECT_EQ(dynamic_cast<PhotoTaker*>(room) != nullptr,
                  app::takesPhoto(app::levelFacts(n).group));
    }
}

TEST_F(FrameTest, ALevelThatDoesNotOpenLeavesTheSceneAndSwitchesInputOn) {
    run(LevelScreen::createScene());
    engine::Scene* before = director().getRunningScene();
    // One number below the range, one above it and a negative one.
    for (int n : {0, 21, -3}) {
        mark();
        openLevelFromSelect(n);
        // A scene change could take effect on the next frame, so one frame must pass before the
        // running scene is compared.
        tick();
        EXPECT_EQ(director().getRunningScene(), before);
        EXPECT_TRUE(since("scene").empty());
        // Input has to be on after the failed attempt, or the player would be stuck on a level
        // select that takes no touches.
        EXPECT_TRUE(director().getEventDispatcher().isEnabled());
        EXPECT_FALSE(openWhichLevel()) << "the level select goes on taking taps";
    }
}

// A layer whose init refuses, used to drive the failure path of the scene factory: the result has
// to be null and not a scene without its layer.
struct FailingLevel : engine::Layer {
    static FailingLevel* create() { return app::create<FailingLevel>(); }
    bool init() override { return false; }
};

TEST_F(FrameTest, AFactoryWhoseLayerFailsGivesNoScene) {
    EXPECT_EQ(app::createScene<FailingLevel>(), nullptr);
}

}  // namespace
