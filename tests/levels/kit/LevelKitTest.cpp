// The level helpers the repair and cleaning levels share: the finished-task
// counter, task popups, picks and drops, the work sound, the input lock and
// tool animations, on a plain running layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/HeldItem.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskCounter.h"
#include "levels/kit/TaskPopup.h"
#include "levels/kit/WorkSound.h"

using engine::Vec2;
using enginetest::kFrame;

namespace {

class LevelKitTest : public enginetest::EngineTest {
protected:
    // A 100 x 100 placeholder sprite at p on the running layer.
    engine::Sprite* piece(Vec2 p) {
        engine::Sprite* s = engine::Sprite::create("no such picture.png");
        s->setPosition(p);
        layer->addChild(s);
        return s;
    }
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        // The 8 is the length of the text "file":" with its quotes, so the cut begins at the name
        // and ends at the next quote followed by a comma. The name must therefore not be the last
        // field of the trace line.
        for (const std::string& line : traceOf("effect_play"))
            files.push_back(line.substr(
                line.find("\"file\":\"") + 8,
                line.find("\",", line.find("\"file\":\"")) - line.find("\"file\":\"") - 8));
        return files;
    }

    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
    }
    engine::Layer* layer = nullptr;
};

TEST(TaskCounter, CountsEachTaskOnceAndCompletesExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<int> reports;   // task ends in the order they come
        std::vector<bool> returns;  // what finish() says to each
        // Not simply the number of finished tasks. With three tasks it reads 1, then 2, and then
        // 4, because completing the set adds one more. Code that compares the count with a number
        // has to allow for the jump.
        int count;
    };
    const Case cases[] = {
        {"in order", {1, 2, 3}, {false, false, true}, 4},
        {"any order", {3, 1, 2}, {false, false, true}, 4},
        {"a task reported twice counts once", {1, 1, 2, 2}, {false, false, false, false}, 2},
        {"a repeat after completion", {2, 3, 1, 3}, {false, false, true, false}, 4},
        {"unknown tasks count nothing", {0, 4, -1, 1}, {false, false, false, false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelkit::TaskCounter counter(3);
        std::vector<bool> returns;
        // A repeated or unknown task gives false and leaves the count alone. True comes once, from
        // the call that finishes the last open task, so whatever hangs on completion cannot run
        // twice.
        for (int task : c.reports) returns.push_back(counter.finish(task));
        EXPECT_EQ(returns, c.returns);
        EXPECT_EQ(counter.count(), c.count);
        EXPECT_EQ(counter.isComplete(), c.count == 4);
    }
}

// Index 0 is refused and index 3 is valid in a set of three, the reverse of a plain array. holds()
// asks without throwing, for an index that may be 0 for "none".
TEST(Slots, AreIndexedFromOneAndRefuseEveryOtherIndex) {
    levelkit::Slots<int, 3> slots;
    slots[1] = 10;
    slots[3] = 30;
    EXPECT_EQ(slots[1] + slots[3], 40);
    EXPECT_TRUE(slots.holds(3));
    EXPECT_FALSE(slots.holds(0));
    EXPECT_FALSE(slots.holds(4));
    EXPECT_THROW(slots[0], std::out_of_range);
    EXPECT_THROW(slots[4], std::out_of_range);
}

TEST_F(LevelKitTest, PopupOpensWithItsVoicesAndIsOpenOnlyAtItsFullScale) {
    levelkit::Slots<engine::Layer*, 2> popups;
    popups[1] = levelkit::addTaskPopup(layer);
    popups[2] = levelkit::addTaskPopup(layer);
    levelkit::openPopup(popups[2], {"first.mp3", 1.f, "second.mp3"});
    tick(15);  // halfway up
    // Halfway up the popup is neither open nor shut. Code that takes "not open" to mean "shut"
    // would be wrong during the scaling.
    EXPECT_FALSE(levelkit::isPopupOpen(popups[2]));
    EXPECT_FALSE(levelkit::isPopupShut(popups[2]));
    EXPECT_TRUE(effectsPlayed().empty());

    tick(15);
    EXPECT_TRUE(levelkit::isPopupOpen(popups[2]));
    // The first voice starts in the frame that reaches full scale. The second follows the 1 s
    // given in the opening, which is the 60 frames run below.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"first.mp3"});
    tick(60);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"first.mp3", "second.mp3"}));
}

TEST_F(LevelKitTest, PopupCloseRunsItsCompletionOnceBeforeOrAfterTheScaleDown) {
    using levelkit::Completion;
    struct Case {
        Completion when;
        // BeforeClose completes in the first frame. AfterClose waits for the 1 s pause and the 0.5
        // s scale down, 60 + 30 = 90 frames.
        int framesToCompletion;  // from the close
    };
    for (const Case& c :
         {Case{Completion::BeforeClose, 1}, Case{Completion::AfterClose, 60 + 30}}) {
        engine::Layer* popup = levelkit::addTaskPopup(layer);
        popup->setScale(1.f);
        int completions = 0, shrinkStarts = 0;
        // -1 is no scale a popup has here, so a callback that never ran cannot pass for one that
        // ran at full scale.
        float scaleAtShrink = -1;
        levelkit::closePopup(
            popup, {c.when, 1.f, 0.5f}, [&] { ++completions; },
            [&] {
                ++shrinkStarts;
                scaleAtShrink = popup->getScale();
            });
        const int frames = tickUntil([&] { return completions > 0; }, 200);
        EXPECT_EQ(frames, c.framesToCompletion);
        // Runs well past the end of the close in both cases. It gives the early completion time to
        // let the popup shut, and a second, unwanted completion time to show itself.
        tick(120);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(shrinkStarts, 1);
        EXPECT_EQ(scaleAtShrink, 1.f) << "the room picture changes before the shrink";
        EXPECT_TRUE(levelkit::isPopupShut(popup));
    }
}

TEST_F(LevelKitTest, PickNeedsTheTouchInTheBoxAnUnspentPieceAndWhatTheStepAsks) {
    struct Case {
        const char* name;
        Vec2 touch;
        bool moving;
        bool spent;
        int opacity;
        levelkit::PickTest test;
        bool picked;
    };
    // The piece stands at (100, 150), so its box is 50 to 150 by 100 to 200. The corner (150, 200)
    // still counts as inside and x = 151 does not.
    const Case cases[] = {
        {"inside", {140, 160}, false, false, 255, {}, true},
        {"on the edge", {150, 200}, false, false, 255, {}, true},
        {"outside", {151, 200}, false, false, 255, {}, false},
        {"while it moves, when the step asks for it idle",
         {100, 100},
         true,
         false,
         255,
         {levelkit::kAnyMark, true},
         false},
        {"moving, when the step does not ask", {100, 100}, true, false, 255, {}, true},
        // Scaled to 0 its box is its own point, which still holds the touch.
        {"spent", {100, 100}, false, true, 255, {}, false},
        {"wrong mark", {100, 100}, false, false, 250, {255}, false},
        {"right mark", {100, 100}, false, false, 250, {250}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* s = piece({100, 150});
        // Puts a spent piece right on the touch point. At y = 150 the touch at (100, 100) would
        // miss the shrunken box anyway, and the case would not show that the scale itself is
        // tested.
        s->setPositionY(c.spent ? 100 : 150);
        s->setOpacity(static_cast<std::uint8_t>(c.opacity));
        if (c.spent) s->setScale(0.f);
        // A move by nothing makes the piece busy without shifting its box, so the idle test alone
        // decides.
        if (c.moving) s->runAction(engine::MoveBy::create(1.f, {0, 0}));
        EXPECT_EQ(levelkit::canPick(s, c.touch, c.test), c.picked);
        s->removeFromParent();
    }
}

// The boxes overlap: 50 to 150, 80 to 180 and 110 to 210 across. x = 140 is in all three and the
// lowest index wins; x = 200 is in the third alone. 0 means no piece matched.
TEST_F(LevelKitTest, LowestMatchingIndexIsPicked) {
    levelkit::Slots<engine::Sprite*, 3> pieces;
    pieces[1] = piece({100, 100});
    pieces[2] = piece({130, 100});
    pieces[3] = piece({160, 100});
    EXPECT_EQ(levelkit::firstPick(pieces, {140, 100}), 1);
    pieces[1]->setOpacity(250);
    // At opacity 250 the first piece no longer has the mark 255, so the search passes over it and
    // gives 2, although it still lies under the touch.
    EXPECT_EQ(levelkit::firstPick(pieces, {140, 100}, {255}), 2);
    EXPECT_EQ(levelkit::firstPick(pieces, {200, 100}, {255}, 2), 0)
        << "beyond the last index asked";
    EXPECT_EQ(levelkit::firstPick(pieces, {200, 100}, {255}), 3);
}

TEST_F(LevelKitTest, MissedDropSendsThePieceBackThenRunsItsFollowUp) {
    engine::Sprite* s = piece({300, 300});
    int hints = 0;
    levelkit::sendBack(s, {100, 120}, 0.3f, [&] { ++hints; });
    // 0.3 s is 18 frames. After 17 the follow-up must not have run; the 18th lands the piece and
    // runs it in the same frame.
    tick(17);
    EXPECT_EQ(hints, 0);
    tick(1);
    EXPECT_EQ(s->getPosition(), Vec2(100, 120));
    EXPECT_EQ(hints, 1);
}

// A piece glides in from (1000, 300) to its spot (300, 300) in 1 s; taps,
// picks and missed drops come while it is on its way. Whatever they do, it
// comes to rest where the last move asked for, never where two moves add
// up to; a glide taken over does not arrive, other actions run on.
TEST_F(LevelKitTest, AGlideIsTakenOverSoThePieceRestsWhereTheLastMoveSays) {
    const Vec2 spot{300, 300};
    using Play = std::function<void(engine::Sprite*, levelkit::HeldItem&, std::function<void()>)>;
    const auto slideIn = [spot](engine::Sprite* s, const std::function<void()>& arrived) {
        levelkit::glide(s, spot, 1.f, 0.f, arrived);
    };
    // Taken halfway and let go: back to its spot when its rule names the
    // spot, else to where it was taken.
    const auto takenHalfway = [&](bool toSpot) -> Play {
        // toSpot is a parameter and gone once takenHalfway() returns, so the stored play needs its
        // own copy. The locals of the test taken by reference live as long as the cases do.
        return [&, toSpot](engine::Sprite* s, levelkit::HeldItem& held,
                           std::function<void()> arrived) {
            slideIn(s, arrived);
            tick(30);
            // 30 frames into the 1 s slide from x = 1000 to x = 300 the piece is at x = 650. The
            // pick makes that its start, which is why the case without setStart() rests at (650,
            // 300). The slide was cut off, so the one arrival counted is that of the way back.
            held.pick(s, 1);
            if (toSpot) held.setStart(spot);
            held.follow({500, 600});
            held.sendBack(0.3f, arrived);
        };
    };
    struct Case {
        const char* name;
        Play play;
        Vec2 rest;
        int arrivals;
    };
    const Case cases[] = {
        {"left alone",
         [&](engine::Sprite* s, levelkit::HeldItem&, std::function<void()> arrived) {
             slideIn(s, arrived);
         },
         spot, 1},
        // Each touch end asks again for the slide to the spot, after 0.5 s.
        {"asked for again, six times a frame apart",
         [&](engine::Sprite* s, levelkit::HeldItem&, std::function<void()> arrived) {
             slideIn(s, arrived);
             // Each request replaces the one before, its callback included. Six requests on top of
             // the first slide therefore still give one arrival, at the spot.
             for (int k = 0; k < 6; ++k) {
                 tick(1);
                 levelkit::glide(s, spot, 0.5f, 0.5f, arrived);
             }
         },
         spot, 1},
        {"taken halfway, let go, back to its spot", takenHalfway(true), spot, 1},
        {"taken halfway, let go, back where it was taken", takenHalfway(false), {650, 300}, 1},
        {"taken again on its way back",
         [&](engine::Sprite* s, levelkit::HeldItem& held, std::function<void()> arrived) {
             s->setPosition(spot);
             held.pick(s, 1);
             held.follow({500, 600});
             held.sendBack(0.3f, arrived);
             // 9 of the 18 frames of the first return. The pick that follows cuts it off, so its
             // arrival never comes, and this form of pick keeps the first start: the piece rests
             // at the spot and not halfway.
             tick(9);
             held.pick(s, 1, nullptr, -1, false);
             held.follow({100, 100});
             held.sendBack(0.3f, arrived);
         },
         spot, 1},
        {"a voice waiting on the piece still comes",
         [&](engine::Sprite* s, levelkit::HeldItem&, std::function<void()> arrived) {
             // Neither glide has a callback that counts, so the one arrival comes from the waiting
             // sequence. A glide that stopped every action on the piece, instead of the earlier
             // glide, would silence it.
             slideIn(s, [] {});
             s->runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                                   engine::CallFunc::create(arrived)));
             tick(1);
             levelkit::glide(s, spot, 0.5f, 0.5f);
         },
         spot, 1},
        // Its work moves it on; taken up again meanwhile, it is not stopped,
        // and a miss after it sends it back where it was first picked.
        {"taken up again after its work",
         [&](engine::Sprite* s, levelkit::HeldItem& held, std::function<void()> arrived) {
             s->setPosition(spot);
             held.pick(s, 1);
             held.follow({500, 600});
             held.release();
             levelkit::glide(s, {700, 700}, 0.5f, 0.f, arrived);
             // The glide to (700, 700) takes 30 frames and is taken up again after 10. The 40
             // frames below let it finish, which is the first arrival; the return to the first
             // pick's start is the second.
             tick(10);
             held.takeUpAgain(s, 1, nullptr);
             EXPECT_TRUE(held.isDragging());
             tick(40);
             EXPECT_EQ(s->getPosition(), Vec2(700, 700));
             held.sendBack(0.3f, arrived);
         },
         spot, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* s = piece({1000, 300});
        levelkit::HeldItem held;
        int arrivals = 0;
        c.play(s, held, [&arrivals] { ++arrivals; });
        // 2 s, longer than any of the plays still needs, so both position and arrivals are read at
        // rest.
        tick(120);
        EXPECT_NEAR(s->getPosition().x, c.rest.x, 1e-3f);
        EXPECT_NEAR(s->getPosition().y, c.rest.y, 1e-3f);
        EXPECT_EQ(arrivals, c.arrivals);
        s->removeFromParent();
    }
}

// A level in miniature whose resetSnd is the work sound's timer target.
class Workshop : public engine::Layer {
public:
    Workshop() { sound.setTimerTarget(this, &Workshop::resetSnd); }
    static Workshop* create() { return engine::createAutoreleased<Workshop>(); }
    // One way to stop for both uses: the timer calls it when a stop falls due, and the tests below
    // call it for a stop at once.
    void resetSnd() { sound.stop(); }
    levelkit::WorkSound sound;
};

TEST_F(LevelKitTest, WorkSoundPlaysOnceUntilItsStopAndKeepsItsId) {
    Workshop* shop = Workshop::create();
    layer->addChild(shop);
    EXPECT_TRUE(shop->sound.start("saw.mp3", true, 1.f));
    const unsigned id = shop->sound.id();
    EXPECT_NE(id, 0u);
    tick(30);
    // Refused, and its length is refused with it. Had this request set a new stop, the sound would
    // play until 1.5 s instead of ending at 1 s. It also leaves no trace event, hence two plays in
    // all at the end.
    EXPECT_FALSE(shop->sound.start("saw.mp3", true, 1.f));
    EXPECT_EQ(shop->sound.id(), id) << "a request while it plays changes nothing";
    tick(30);
    EXPECT_FALSE(shop->sound.isPlaying()) << "stopped 1 s after the first start";
    EXPECT_EQ(traceOf("effect_stop").size(), 1u);
    EXPECT_TRUE(shop->sound.start("saw.mp3", true, 1.f));
    EXPECT_GT(shop->sound.id(), id);
    EXPECT_EQ(traceOf("effect_play").size(), 2u);
}

// When each work sound stops, whatever the order of starts and stops asked
// for. Times are in seconds; every sound loops, so only a stop ends it.
TEST_F(LevelKitTest, EachWorkSoundStopsAtTheLastStopAskedForWhileItPlays) {
    enum class Op { Start, StopAfter, StopNow };
    struct Step {
        double at;
        Op op;
        float seconds;  // the length of a start, the delay of a stop
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<double> stops;  // of the sounds started, in order; below 0: plays on
    };
    const float kOn = levelkit::WorkSound::kUntilStopped;
    // The 28 s lengths lie beyond the 10 s that are run. If a stop asked for were lost, the sound
    // would show as still playing and not as stopped a little late.
    const Case cases[] = {
        {"its own stop after its length", {{0, Op::Start, 1.f}}, {1}},
        {"a start while one plays changes no stop",
         {{0, Op::Start, 1.f}, {0.5, Op::Start, 0.2f}},
         {1}},
        {"a stop asked for comes in place of a later one that waits",
         {{0, Op::Start, 28.f}, {1, Op::StopAfter, 0.8f}},
         {1.8}},
        {"and of an earlier one", {{0, Op::Start, 1.f}, {0.5, Op::StopAfter, 0.8f}}, {1.3}},
        {"the last of two stops asked for",
         {{0, Op::Start, 5.f}, {1, Op::StopAfter, 0.1f}, {1.05, Op::StopAfter, 0.5f}},
         {1.55}},
        {"a stop now drops the stop that waits: the next sound keeps its own",
         {{0, Op::Start, 28.f}, {1, Op::StopNow, 0}, {2, Op::Start, 1.8f}},
         {1, 3.8}},
        {"a stop asked for never reaches a sound started after it",
         {{0, Op::Start, 5.f},
          {1, Op::StopAfter, 0.8f},
          {1.2, Op::StopNow, 0},
          {1.5, Op::Start, 3.f}},
         {1.2, 4.5}},
        {"nor does one asked for while none plays",
         {{0, Op::StopAfter, 0.5f}, {0.2, Op::Start, 2.f}},
         {2.2}},
        {"a sound without a stop of its own plays until one is asked for",
         {{0, Op::Start, kOn}, {3, Op::StopAfter, 1.f}},
         {4}},
        {"and a stop that waits does not reach it either",
         {{0, Op::Start, 1.f}, {0.5, Op::StopNow, 0}, {0.6, Op::Start, kOn}},
         {0.5, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop* shop = Workshop::create();
        layer->addChild(shop);
        std::vector<unsigned> ids;
        std::vector<double> stops;
        std::size_t next = 0;
        for (int frame = 0; frame <= 10 * 60; ++frame) {
            // The steps must stand in order of time: one whose frame has gone by would block all
            // after it. Times are rounded to whole frames, 1.05 s being frame 63, and several
            // steps may fall on the same frame.
            for (; next < c.steps.size() && std::lround(c.steps[next].at * 60) == frame; ++next) {
                const Step& s = c.steps[next];
                // A start that is refused adds no entry, so the expected stops list the sounds
                // that really began.
                if (s.op == Op::Start && shop->sound.start("saw.mp3", true, s.seconds)) {
                    ids.push_back(shop->sound.id());
                    stops.push_back(-1);
                }
                if (s.op == Op::StopAfter) shop->sound.stopAfter(s.seconds);
                if (s.op == Op::StopNow) shop->resetSnd();
            }
            // Checked after this frame's steps and before the tick, so a stop at once is noted at
            // its own time. A 1 s stop set at frame 0 falls due in the 60th tick and is seen at
            // frame 60, which gives 1.0. A noted stop is not overwritten.
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (stops[i] < 0 && !engine::Audio::instance().isEffectPlaying(ids[i]))
                    stops[i] = frame / 60.0;
            tick();
        }
        // Ends the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(stops.size(), c.stops.size());
        for (std::size_t i = 0; i < stops.size(); ++i)
            EXPECT_NEAR(stops[i], c.stops[i], 1e-9) << "sound " << i + 1;
        shop->removeFromParent();
        // The last case leaves a sound playing on purpose; it must not carry on past its case.
        engine::Audio::instance().stopAllEffects();
    }
}

TEST_F(LevelKitTest, InputLockHoldsWhileItsNodeRunsAnyAction) {
    engine::Sprite* lock = piece({0, 0});
    EXPECT_FALSE(levelkit::isInputHeld(lock));
    // The lock is nothing but a wait of 0.5 s on this node: held after 29 frames, over after the
    // 30th.
    levelkit::holdInput(lock, 0.5f);
    EXPECT_TRUE(levelkit::isInputHeld(lock));
    tick(29);
    EXPECT_TRUE(levelkit::isInputHeld(lock));
    tick(1);
    EXPECT_FALSE(levelkit::isInputHeld(lock));
    // The test is whether the node runs an action, whatever that action is. Anything run on the
    // lock node for another purpose will hold the input too.
    lock->runAction(engine::DelayTime::create(5.f));
    EXPECT_TRUE(levelkit::isInputHeld(lock)) << "any other sequence locks too";
}

TEST_F(LevelKitTest, ToolMovesOntoItsPartPlaysItsFramesAndEndsOnTheLast) {
    // Four frames: a frame list has no length limit.
    const levelkit::Frames kSaw{{"saw1.png", "saw2.png", "saw3.png", "saw4.png"}, 0.15f, 3};
    EXPECT_FLOAT_EQ(kSaw.duration(), 1.8f);
    engine::Sprite* tool = piece({0, 0});
    bool back = false;
    // The follow-up action runs after the last picture, so the flag marks the end of the work and
    // not of the move.
    tool->runAction(levelkit::toolAtWork({50, 60}, 0.3f, kSaw,
                                         {engine::CallFunc::create([&] { back = true; })}));
    // The 18 frames are the 0.3 s move, so the count that follows covers the pictures alone. It
    // may be one frame off, since the end falls on a whole frame.
    tick(18);
    EXPECT_EQ(tool->getPosition(), Vec2(50, 60));
    const int frames = tickUntil([&] { return back; }, 500);
    EXPECT_NEAR(frames * kFrame, 1.8f, kFrame + 1e-4f);
    // The tool keeps the last picture; nothing puts the first one back.
    EXPECT_EQ(tool->getPicture(), "saw4.png");
}

}  // namespace
