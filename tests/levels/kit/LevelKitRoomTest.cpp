// The level kit's room of task popups, its step rules and its shared moves,
// on a small room of two tasks run in a real scene: what a touch picks, what
// a drop hits, where a missed drop goes, and that a task ends and the level
// completes exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Globals.h"
#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/HitMarker.h"
#include "levels/kit/Moves.h"
#include "levels/kit/NumberedArrows.h"
#include "levels/kit/RubGroup.h"
#include "levels/kit/TaskRoom.h"
#include "levels/kit/ToolPanel.h"
#include "services/Hint.h"

using engine::Vec2;
using enginetest::kFrame;

namespace {

// A popup with two pieces and two targets: step 0 drags a piece onto a
// target that accepts it, step 1 taps the piece to end the task.
class TwoStepTask : public levelkit::Task {
public:
    // The sprite handed over is the task's object in the room: touching the spot where it stands
    // is what opens the popup in these tests.
    explicit TwoStepTask(Sprite* object) { setRoomObjects({object}); }

    Sprite* pieces[2] = {};
    Sprite* targets[2] = {};
    std::vector<std::string> log;
    // Read by the drag rule's filter at the moment of a drop, so a test can set it after the popup
    // has been built.
    bool targetTwoOnly = false;
    levelkit::StepRule* dragRule = nullptr;

    // Step 1's tap ends the task through here, and tests also call it directly, sometimes twice,
    // to check that a second end changes nothing.
    void finishNow() { end(levelkit::TaskEnd::afterClose(0.5f, 0.3f).burst(0.f).stopSound(0.f)); }
    int ticks = 0;
    void tickOnce() { ++ticks; }
    // With a period of 0.1 s, half a second of frames gives about five ticks.
    void startTicking() { startTick(&TwoStepTask::tickOnce, 0.1f); }

private:
    // Lays out two columns, at x 200 and x 500, with a piece at y 200 and its target at y 600. The
    // tests' touch points are these same coordinates, so moving a sprite here means changing them
    // too.
    bool build() override {
        setOpening({"open.mp3", 0.5f, "then.mp3"});
        for (int i = 0; i < 2; ++i) {
            pieces[i] = add("no such picture.png", {200.f + 300.f * i, 200});
            targets[i] = add("no such picture.png", {200.f + 300.f * i, 600});
        }
        // The rule for step 0. Pieces and targets are numbered from 1 in the callbacks, so
        // pieces[0] on targets[0] logs "hit 1 on 1", and t == 2 in the filter means targets[1]. A
        // held piece is raised to z order 10, and a miss puts it back down.
        dragRule =
            &drag(0, {pieces[0], pieces[1]})
                 .mark(levelkit::kAvailable)
                 .raise(10)
                 .lowerOnMiss()
                 .onto({targets[0], targets[1]},
                       [this](int, int t) { return !targetTwoOnly || t == 2; })
                 .hit([this](int piece, int target) {
                     // The tests compare these strings word for word, so their wording is part of
                     // the expected results.
                     log.push_back("hit " + std::to_string(piece) + " on " +
                                   std::to_string(target));
                     // Hands the touches over to the tap rule. While the step stays 0, as it does
                     // after a miss, the piece can be dragged again.
                     step = 1;
                 })
                 .missed([this](int piece) { log.push_back("missed " + std::to_string(piece)); });
        // The rule for step 1. It tests the piece where it now lies: after a hit on target 1, a
        // touch at {200, 600} finds piece 1.
        tap(1, {pieces[0], pieces[1]}).picked([this](int piece) {
            log.push_back("tap " + std::to_string(piece));
            finishNow();
        });
        return true;
    }
};

// Republishes the touch handlers so that a test can call them directly with a point. Its template
// number 5 is the value the fixture puts in whichLevel.
class KitRoom : public levelkit::LevelScene<KitRoom, 5, levelkit::TaskRoom> {
public:
    KitRoom() = default;
    using TaskRoom::touchBegan;
    using TaskRoom::touchEnded;
    using TaskRoom::touchMoved;

    TwoStepTask* first = nullptr;
    TwoStepTask* second = nullptr;
    // A count and not a flag, so that completing twice would show.
    int completions = 0;

private:
    // Builds the two tasks far apart, with their objects at {100, 700} and {900, 700}, so a touch
    // on one cannot be meant for the other. The build reports failure if either task could not be
    // made.
    bool buildRoom() override {
        background = addSprite(this, "no such picture.png", {512, 384});
        background->setScale(0.1f);
        levelkit::RoomRules rules;
        // Half a second is 30 frames, which is why openFirst ticks 31 after the popup is open.
        rules.lockSeconds = 0.5f;
        setRules(rules);
        first = addTask<TwoStepTask>(addSprite(this, "no such picture.png", {100, 700}));
        second = addTask<TwoStepTask>(addSprite(this, "no such picture.png", {900, 700}));
        return first != nullptr && second != nullptr;
    }
    void levelComplete() override { ++completions; }
};

class LevelKitRoomTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the room is created, so that the level number is already in place while the
        // room builds itself.
        whichLevel = 5;
        engine::Layer* layer = runLayer();
        room = KitRoom::create();
        ASSERT_NE(room, nullptr);
        layer->addChild(room);
        // This flag is a global that outlives a test. It is cleared here and again in TearDown, so
        // that neither an earlier test nor this one leaves it set for the next.
        isExitShow = false;
    }
    void TearDown() override {
        isExitShow = false;
        EngineTest::TearDown();
    }
    // Opens the first task and waits until it is open.
    void openFirst() {
        // Touches the first task's object and allows 120 frames, two seconds, for the popup to
        // open. A failed ASSERT leaves only this helper, not the test that called it, so the
        // caller would carry on with a shut popup.
        room->touchBegan({100, 700});
        ASSERT_GT(tickUntil([&] { return room->first->isOpen(); }, 120), 0);
        tick(31);  // the room's lock is over
    }
    // Plays a whole gesture with no frame between its parts. The single move jumps straight to the
    // end point, so nothing along the way is touched.
    void drag(Vec2 from, Vec2 to) {
        room->touchBegan(from);
        room->touchMoved(to);
        room->touchEnded(to);
    }
    KitRoom* room = nullptr;
};

TEST_F(LevelKitRoomTest, RoomTapsOpenOnlyAnAvailableTaskWhileEveryPopupIsShut) {
    struct Case {
        const char* name;
        // Zero or more is a number of frames to wait after the first tap. -1 means the first task
        // is opened, ended and shut beforehand, and -2 means the first task is not touched at all.
        int framesBeforeSecondTap;  // after the first tap, on the first task
        bool arrowHidden;
        bool secondOpens;
    };
    const Case cases[] = {
        {"while the first popup opens", 10, false, false},
        {"while the lock runs, the first open", 31, false, false},
        {"once the first has ended and shut", -1, false, true},
        {"a task whose arrow is hidden", -2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp for the first row, so each row tears down before it
        // sets up again. The fresh room keeps a popup opened by one row from deciding the next.
        TearDown();
        SetUp();
        // The second task gets an arrow in each row, so the rows differ in its visibility and not
        // in whether there is one.
        engine::Sprite* arrow = engine::Sprite::create("hintArrow.png");
        room->addChild(arrow);
        room->second->setArrow(arrow);
        arrow->setVisible(!c.arrowHidden);
        if (c.framesBeforeSecondTap >= 0) {
            room->touchBegan({100, 700});
            tick(c.framesBeforeSecondTap);
        } else if (c.framesBeforeSecondTap == -1) {
            openFirst();
            room->first->finishNow();
            tickUntil([&] { return room->first->isShut(); }, 200);
        }
        room->touchBegan({900, 700});
        // Long enough for the popup to open in the row that expects it, so the refusing rows are
        // judged over the same span.
        tick(40);
        EXPECT_EQ(room->second->isOpen(), c.secondOpens);
    }
}

TEST_F(LevelKitRoomTest, AClosingPopupIsNeverOpenedAgain) {
    openFirst();
    room->first->finishNow();
    // 0.5 s wait, then a 0.5 s shrink: tap all the way through it and after.
    for (int frame = 0; frame < 90; ++frame) {
        room->touchBegan({100, 700});
        tick();
    }
    EXPECT_TRUE(room->first->isShut());
    EXPECT_TRUE(room->first->hasEnded());
    // The finished count stays at one, so the taps did not make the task end again.
    EXPECT_EQ(room->finishedTasks().count(), 1);
}

TEST_F(LevelKitRoomTest, DragRulesPickByMarkDropOnAcceptedTargetsAndSendMissesBack) {
    struct Case {
        const char* name;
        // 255 is a piece that carries the available mark. 250 looks almost the same but is
        // refused, which shows that the mark is an exact opacity.
        int pieceOpacity;
        bool targetTwoOnly;
        // The short release at {350, 400} lies midway between the two columns and 200 below the
        // targets, so it meets neither of them.
        Vec2 dropAt;
        std::vector<std::string> log;
        int step;
    };
    const Case cases[] = {
        {"a drop on target 1", 255, false, {200, 600}, {"hit 1 on 1"}, 1},
        {"target 1 refuses: no hit", 255, true, {200, 600}, {"missed 1"}, 0},
        {"target 2 accepts", 255, true, {500, 600}, {"hit 1 on 2"}, 1},
        {"a release short of the targets", 255, false, {350, 400}, {"missed 1"}, 0},
        {"a piece without its mark is not taken", 250, false, {200, 600}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openFirst();
        TwoStepTask* t = room->first;
        // Set after openFirst, because the pieces exist only once the popup has been built.
        t->targetTwoOnly = c.targetTwoOnly;
        t->pieces[0]->setOpacity(static_cast<std::uint8_t>(c.pieceOpacity));
        room->touchBegan({200, 200});
        // The touch lands on the piece in all rows, so only its opacity decides whether it is
        // held.
        EXPECT_EQ(t->held.isDragging(), c.pieceOpacity == 255);
        if (t->held.isDragging()) {
            EXPECT_EQ(t->pieces[0]->getLocalZOrder(), 10);
        }
        room->touchMoved(c.dropAt);
        room->touchEnded(c.dropAt);
        EXPECT_EQ(t->log, c.log);
        EXPECT_EQ(t->step, c.step);
        // Two things follow a miss at different times: the z order drops at once, while the way
        // home takes 0.3 s, or 18 frames at 60 a second.
        if (c.log == std::vector<std::string>{"missed 1"}) {
            EXPECT_EQ(t->pieces[0]->getLocalZOrder(), 0) << "lowered on a miss";
            tick(18);  // 0.3 s back
            EXPECT_EQ(t->pieces[0]->getPosition(), Vec2(200, 200));
        }
    }
}

TEST_F(LevelKitRoomTest, ATaskEndsOnceTakesNoTouchAfterItAndTheLevelCompletesOnce) {
    openFirst();
    TwoStepTask* t = room->first;
    // Leaves piece 1 lying on target 1, which is why the taps below are aimed at {200, 600} and
    // not at the piece's first place.
    drag({200, 200}, {200, 600});
    ASSERT_EQ(t->step, 1);
    room->touchBegan({200, 600});  // step 1: the tap ends the task
    room->touchBegan({200, 600});  // a second tap finds the task ended
    t->finishNow();                // and a second end does nothing
    EXPECT_EQ(t->log, (std::vector<std::string>{"hit 1 on 1", "tap 1"}));
    tickUntil([&] { return t->isShut(); }, 200);
    // Gives the completion that follows the shutting a couple of frames to run before the step and
    // the count are read.
    tick(2);
    EXPECT_EQ(t->step, 0) << "the completion resets the step";
    EXPECT_EQ(room->finishedTasks().count(), 1);
    // One task of two is finished, so the level must not report itself complete yet.
    EXPECT_EQ(room->completions, 0);

    room->touchBegan({900, 700});
    ASSERT_GT(tickUntil([&] { return room->second->isOpen(); }, 120), 0);
    room->second->finishNow();
    // Ending the last task twice is the case most likely to complete the level twice, and
    // completions must still be 1.
    room->second->finishNow();
    tickUntil([&] { return room->second->isShut(); }, 200);
    tick(2);
    EXPECT_EQ(room->completions, 1);
    EXPECT_TRUE(room->finishedTasks().isComplete());
}

TEST_F(LevelKitRoomTest, TicksOfATaskStopWhenItEnds) {
    TwoStepTask* t = room->first;
    t->startTicking();
    tick(31);
    const int before = t->ticks;
    // 31 frames are about 0.52 s, so five ticks are due at 0.1 s each. Asking for four leaves room
    // for rounding in the frame times.
    EXPECT_GE(before, 4);
    t->finishNow();
    // One more second would bring about ten further ticks if the timer had outlived the task.
    tick(60);
    EXPECT_EQ(t->ticks, before);
}

// The shared moves need no room, so these tests run them on plain sprites in a running layer.
class LevelKitMovesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
        // The arrows' showing flags are the game's globals: clear what a test
        // run before this one in the same process left set.
        std::fill(std::begin(isHintShowing), std::end(isHintShowing), false);
    }
    // Makes a sprite that is already in the running layer, so that its actions advance with each
    // tick. Tests that loop over rows take their sprites out again at the end of a row.
    engine::Sprite* sprite(Vec2 at) {
        engine::Sprite* s = engine::Sprite::create("no such picture.png");
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }
    engine::Layer* layer = nullptr;
};

// The counts follow from the rule. Subtracting 10 from 255 while above 5 takes 25 moves to reach
// 5, and as 5 is no longer above 5, move 26 sets 0. Adding 50 from 0 reaches 250 after five moves,
// which is above 249, so the sixth sets 255. From 255 down to 155 by fives takes 20 moves, and the
// 21st ends it.
TEST_F(LevelKitMovesTest, RubReachesItsEndOnTheCountOfMovesItsRuleGivesAndReportsItOnce) {
    struct Case {
        const char* name;
        levelkit::Rub rule;
        int startOpacity;
        int moves;  // hitting moves up to and including the one that ends it
    };
    const Case cases[] = {
        {"above 5 subtract 10, else 0", levelkit::Rub::removing(10, 5), 255, 26},
        {"above 5 subtract 1, else 0", levelkit::Rub::removing(1, 5), 255, 251},
        {"above 5 subtract 5, else 0", levelkit::Rub::removing(5, 5), 255, 51},
        {"above 249 set 255, else add 50", levelkit::Rub::applying(50, 249), 0, 6},
        {"above 155 subtract 5 from 255", levelkit::Rub::removing(5, 155), 255, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* dirt = sprite({100, 100});
        dirt->setOpacity(static_cast<std::uint8_t>(c.startOpacity));
        levelkit::RubGroup group({dirt}, c.rule);
        int done = 0;
        group.onDone = [&](int) { ++done; };
        // Centred on the sprite at {100, 100}, so the tool meets it on each move; the other
        // rectangle is far from it.
        const engine::Rect tool(90, 90, 20, 20);
        const engine::Rect away(900, 900, 20, 20);
        // Stops one move short of the end. The miss is tried at that point, where a wrongly
        // counted move would finish the group too early.
        for (int move = 1; move < c.moves; ++move) ASSERT_FALSE(group.rub(tool)) << move;
        EXPECT_FALSE(group.rub(away)) << "a move that misses does nothing";
        EXPECT_TRUE(group.rub(tool));
        EXPECT_EQ(dirt->getOpacity(), c.rule.endOpacity);
        EXPECT_FALSE(group.rub(tool)) << "reported once";
        EXPECT_EQ(done, 1);
        dirt->removeFromParent();
    }
}

// One move of the tool over two fresh sprites tells the two modes apart: a sprite that is rubbed
// goes from 255 to 245, and one that is passed over stays at 255.
TEST_F(LevelKitMovesTest, RubTakesEverySpriteMetOrOnlyTheFirstThatIsNotDone) {
    struct Case {
        levelkit::Rub::Take take;
        int first, second;  // opacities after one move over both
    };
    const Case cases[] = {{levelkit::Rub::Take::Every, 245, 245},
                          {levelkit::Rub::Take::First, 245, 255}};
    for (const Case& c : cases) {
        engine::Sprite* a = sprite({100, 100});
        engine::Sprite* b = sprite({120, 100});
        levelkit::RubGroup group({a, b}, levelkit::Rub::removing(10, 5, c.take));
        // The rectangle runs from x 100 to x 120, from the centre of one sprite to the centre of
        // the other, so it meets both.
        group.rub(engine::Rect(100, 90, 20, 20));
        EXPECT_EQ(a->getOpacity(), c.first);
        EXPECT_EQ(b->getOpacity(), c.second);
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(LevelKitMovesTest, ThrowOutAndPlateTripEndWhereTheyShould) {
    engine::Sprite* bulb = sprite({400, 300});
    levelkit::ThrowOut out;
    out.entry = {1200, 240};
    out.rest = {700, 240};
    int swaps = 0;
    bool rests = false;
    levelkit::throwOutAndBack(
        bulb, out, [&] { ++swaps; }, [&] { rests = true; });
    // Half a second in, the bulb has fallen from y 300 to y 150 but has not yet moved sideways.
    tick(30);
    EXPECT_NEAR(bulb->getPosition().x, 400, 0.01f);
    EXPECT_EQ(bulb->getPosition().y, 150) << "dropped";
    tickUntil([&] { return rests; }, 300);
    // The swap must have run by the time the bulb rests, and only once in the whole trip.
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(bulb->getPosition(), Vec2(700, 240));

    engine::Sprite* plate = sprite({780, 67});
    bool back = false;
    levelkit::plateTrip(plate, {780, 67}, {}, [&] { back = true; });
    // At this frame the plate stands at its far point, x 1380, which is 600 to the right of its
    // home at 780. An exact comparison works because it is resting there and not moving.
    tick(19 + 30);
    EXPECT_EQ(plate->getPosition(), Vec2(1380, 67)) << "away";
    EXPECT_GT(tickUntil([&] { return back; }, 200), 0);
    EXPECT_EQ(plate->getPosition(), Vec2(780, 67));
}

// Three ways a panel slides: the house's tool panel (1 s, back-out in,
// back-in out, beside what runs), the furniture panel (0.3 s, linear,
// stopping what runs first) and a tool box of three parts (stopping too).
TEST_F(LevelKitMovesTest, AToolPanelIsInOnlyWhileEveryPartRestsAtItsInPosition) {
    using levelkit::Ease;
    struct Case {
        const char* name;
        // In order: the seconds a slide takes, the ease on the way in, the ease on the way out,
        // and whether actions already running on a part are stopped first.
        levelkit::PanelSlide slide;
        int parts;
        // How far along the way in each part is at half the slide: exactly
        // half (linear), or beyond it (back-out overshoots).
        bool pastHalfwayAtHalf;
    };
    const Case cases[] = {
        {"the house's tool panel", {1.f, Ease::BackOut, Ease::BackIn, false}, 1, true},
        {"the furniture panel", {0.3f, Ease::Linear, Ease::Linear, true}, 1, false},
        {"a tool box of three parts", {0.5f, Ease::BackOut, Ease::BackIn, true}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each part is a sprite, its in position and its out position. The sprites start at the
        // out position, 300 to the right of the in position, and parts are stacked 100 apart.
        std::vector<levelkit::PanelPart> parts;
        for (int i = 0; i < c.parts; ++i)
            parts.push_back({sprite({1200.f, 100.f + 100 * i}),
                             {900.f, 100.f + 100 * i},
                             {1200.f, 100.f + 100 * i}});
        levelkit::ToolPanel panel(parts, c.slide);
        EXPECT_TRUE(panel.isOut());
        EXPECT_FALSE(panel.isIn());
        EXPECT_FALSE(panel.standsIn());
        // Rounded and not cut off, because a float product that falls just under a whole number
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(c.slide.seconds * 60));

        // What already runs on a part: stopped first, or left to run beside.
        for (const levelkit::PanelPart& part : parts) part.node->runAction(act::wait(0.05f));
        panel.slideIn();
        for (const levelkit::PanelPart& part : parts)
            EXPECT_EQ(part.node->getNumberOfRunningActions(), c.slide.stopsFirst ? 1 : 2);
        tick(frames / 2);
        for (const levelkit::PanelPart& part : parts) {
            // The share of the 300 covered so far. A linear slide is at x 1050 here, which gives
            // 0.5, while a back-out slide must already be left of x 1020.
            const float along = (1200.f - part.node->getPositionX()) / 300.f;
            if (c.pastHalfwayAtHalf)
                EXPECT_GT(along, 0.6f);
            else
                EXPECT_NEAR(along, 0.5f, 0.02f);
        }
        EXPECT_FALSE(panel.isIn()) << "sliding";
        // The remainder and not a second half, so that the two ticks add up to the whole slide for
        // an odd number of frames too.
        tick(frames - frames / 2);
        EXPECT_TRUE(panel.isIn());
        EXPECT_TRUE(panel.standsIn());

        // Out after a delay, then a call: standing in while it waits, not in.
        int arrived = 0;
        // The delay of 0.2 s is 12 frames. The check after 6 falls in the middle of the wait, and
        // the next 6 plus the slide's own frames bring the panel fully out.
        panel.slideOut(0.2f, [&] { ++arrived; });
        tick(6);
        EXPECT_TRUE(panel.standsIn());
        EXPECT_FALSE(panel.isIn()) << "its slide waits";
        tick(6 + frames);
        EXPECT_TRUE(panel.isOut());
        EXPECT_FALSE(panel.standsIn());
        EXPECT_EQ(arrived, 1) << "one call, whatever the parts";

        panel.slideIn();
        tick(frames + 1);
        // A single part, one unit from its in position of 900, is enough for the whole panel not
        // to count as in.
        parts.back().node->setPositionX(901);
        EXPECT_FALSE(panel.isIn()) << "a part not exactly in";
        for (const levelkit::PanelPart& part : parts) part.node->removeFromParent();
    }
}

// The offset is added to the finger: 500 - 40 gives 460 and 500 + 30 gives 530. The sprite is not
// visible, yet its box still moves along, since the box is what hits are tested with.
TEST_F(LevelKitMovesTest, AHitMarkerFollowsTheFingerAtItsOffset) {
    levelkit::HitMarker marker;
    ASSERT_TRUE(marker.create(layer, "no such picture.png", {-40, 30}, 1.f, 1.f));
    marker.follow({500, 500});
    EXPECT_EQ(marker.sprite()->getPosition(), Vec2(460, 530));
    EXPECT_FALSE(marker.sprite()->isVisible());
    EXPECT_EQ(marker.box().center(), Vec2(460, 530));
}

TEST_F(LevelKitMovesTest, NumberedArrowsKeepTheirShowingFlags) {
    Hint* hint = Hint::create();
    layer->addChild(hint);
    // The lookup returns the same hint for each number, and 3 is how many arrows this level has.
    levelkit::NumberedArrows arrows([hint](int) { return hint; }, 3);
    isHintShowing[2] = true;  // left set by an earlier visit
    arrows.clearFlags();
    EXPECT_FALSE(arrows.isShowing(2));

    arrows.showOnce(1, {100, 100}, 0.f);
    tick(2);
    // The position is read from the arrow and not assumed to be {100, 100}, and the check below
    // allows one unit, so a small movement of the arrow does not count as a jump to {500, 500}.
    const Vec2 at = hint->arrow(1)->getPosition();
    arrows.showOnce(1, {500, 500}, 0.f);  // already showing: left alone
    tick(1);
    EXPECT_NEAR(hint->arrow(1)->getPosition().x, at.x, 1.f);
    EXPECT_TRUE(arrows.isShowing(1));
    arrows.hide(1);
    EXPECT_FALSE(arrows.isShowing(1));
    // Hiding clears the flag and also moves the arrow away to the parking place.
    EXPECT_EQ(hint->arrow(1)->getPosition(), Hint::kParkPosition);
    arrows.show(4, {1, 1}, 0.f);  // past the level's count: nothing
    // Read from the global array itself. SetUp cleared it, so a true value here could only come
    // from the call above.
    EXPECT_FALSE(isHintShowing[4]);
}

// A spent piece vanishes as the tree each level wrote for it by hand: the
// kit's and the hand-built one run side by side, frame by frame, and reach
// no opacity and no scale on the frames the row gives; the call after them
// runs once, on the frame the scale goes.
TEST_F(LevelKitMovesTest, AVanishRunsAsTheTreeWrittenOutByHand) {
    using engine::FiniteTimeAction;
    struct Case {
        const char* name;
        float seconds;
        // No value means the tree has no wait at all, while 0 means it has a wait of no length.
        // The last row checks that such a wait costs no frame: 0.3 s still ends on frame 18.
        std::optional<float> after;
        bool then;
        std::function<FiniteTimeAction*(std::function<void()>)> byHand;
        // Wait and fade together, times 60: 1 s and 0.4 s give frame 84, and 1.5 s and 0.5 s give
        // frame 120. The two numbers agree in each row because the scale change takes no time and
        // runs on the frame the fade ends.
        int faded, shrunk;  // the first frame of opacity 0, of scale 0
    };
    const Case cases[] = {
        {"a fade alone", 1.f, std::nullopt, false,
         [](std::function<void()>) { return act::seq(act::fadeOut(1.f), act::scaleTo(0.f, 0.f)); },
         60, 60},
        {"a fade and a call", 0.5f, std::nullopt, true,
         [](std::function<void()> then) {
             return act::seq(act::fadeOut(0.5f), act::scaleTo(0.f, 0.f),
                             act::call(std::move(then)));
         },
         30, 30},
        {"a wait and a fade", 0.4f, 1.f, false,
         [](std::function<void()>) {
             return act::seq(act::wait(1.f), act::fadeOut(0.4f), act::scaleTo(0.f, 0.f));
         },
         84, 84},
        {"a wait, a fade and a call", 0.5f, 1.5f, true,
         [](std::function<void()> then) {
             return act::seq(act::wait(1.5f), act::fadeOut(0.5f), act::scaleTo(0.f, 0.f),
                             act::call(std::move(then)));
         },
         120, 120},
        {"a wait of 0 and a call", 0.3f, 0.f, true,
         [](std::function<void()> then) {
             return act::seq(act::wait(0.f), act::fadeOut(0.3f), act::scaleTo(0.f, 0.f),
                             act::call(std::move(then)));
         },
         18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* piece = sprite({300, 300});
        engine::Sprite* twin = sprite({300, 300});
        int frame = 0, calls = 0, calledAt = -1, handCalledAt = -1;
        std::function<void()> then;
        // Left empty in the rows without a call, so vanish is also tried with an empty function.
        // The frame is captured by reference, so the callback records the loop's current value.
        if (c.then) then = [&] { ++calls, calledAt = frame; };
        levelkit::vanish(piece, c.seconds, c.after, then);
        // Started before the first tick, like the kit's own, so both trees see the same frames.
        // Rows without a call ignore the callback, and handCalledAt stays at -1.
        twin->runAction(c.byHand([&] { handCalledAt = frame; }));
        int faded = -1, shrunk = -1;
        // Counts with the outer variable, because the callbacks read it. 150 frames run past the
        // longest row, which ends at 120, so a late or repeated call would still be seen.
        for (frame = 1; frame <= 150; ++frame) {
            tick();
            // Stops at the first frame on which the two differ and prints its number, since the
            // frames after it would most likely differ as well.
            ASSERT_EQ(piece->getOpacity(), twin->getOpacity()) << frame;
            ASSERT_EQ(piece->getScaleX(), twin->getScaleX()) << frame;
            ASSERT_EQ(piece->getScaleY(), twin->getScaleY()) << frame;
            if (faded < 0 && piece->getOpacity() == 0) faded = frame;
            if (shrunk < 0 && piece->getScaleX() == 0.f && piece->getScaleY() == 0.f)
                shrunk = frame;
        }
        EXPECT_EQ(faded, c.faded);
        EXPECT_EQ(shrunk, c.shrunk);
        // Nothing may be left running on the piece once the tree has ended.
        EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(calls, c.then ? 1 : 0);
        EXPECT_EQ(calledAt, handCalledAt);
        EXPECT_EQ(calledAt, c.then ? c.shrunk : -1);
        piece->removeFromParent();
        twin->removeFromParent();
    }
}

}  // namespace
