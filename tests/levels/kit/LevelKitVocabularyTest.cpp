// The shared vocabulary the levels are written in: the action builders,
// a task's end as a row, the hand hint, the room and arrow rows, the tool
// line, the shared moves and the stages of a level without popups. The
// room cases run on a small room built from rows, on a board whose factors
// differ (sx 2, sy 1.5), so that a scale taken from the wrong factor shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Globals.h"
#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Stages.h"
#include "levels/kit/TaskRoom.h"
#include "levels/kit/ToolLine.h"
#include "services/Hint.h"
#include "services/Particle.h"

using engine::Sprite;
using engine::Vec2;
using levelkit::ArrowRow;
using levelkit::TaskEnd;

namespace {

// A fixture with one empty running layer and no room, for the tests whose actions need nothing but
// a node in a running scene.
class LevelKitVocabularyTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
    }
    // Makes a sprite at a board point and puts it in the running layer, so that its actions
    // advance with tick(). The tests using it read position, scale and running actions, not the
    // picture. It stays in the layer until the caller removes it.
    engine::Sprite* piece(Vec2 at) {
        engine::Sprite* s = engine::Sprite::create("no such picture.png");
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }
    engine::Layer* layer = nullptr;
};

// A sequence built from a list runs exactly as the one written out, frame
// by frame; null entries (a step a row leaves out) are not in it.
TEST_F(LevelKitVocabularyTest, ASequenceOverAListRunsAsTheOneWrittenOut) {
    using engine::FiniteTimeAction;
    // The two builders make the same steps in two ways. Each is handed its own log, so that the
    // calls of the two runs can be compared side by side.
    struct Case {
        const char* name;
        std::function<std::vector<FiniteTimeAction*>(std::vector<std::string>&)> list;
        std::function<FiniteTimeAction*(std::vector<std::string>&)> writtenOut;
    };
    // The action keeps a reference to the log and the bare pointer to the text. The log must
    // therefore outlive the action, and the text should be a literal.
    const auto note = [](std::vector<std::string>& log, const char* what) {
        return act::call([&log, what] { log.push_back(what); });
    };
    const Case cases[] = {
        {"moves, a wait and a call",
         [&](std::vector<std::string>& log) {
             return std::vector<FiniteTimeAction*>{act::moveTo(0.5f, {400, 100}), act::wait(0.2f),
                                                   act::moveBy(0.3f, {0, 60}), note(log, "end")};
         },
         [&](std::vector<std::string>& log) {
             return act::seq(act::moveTo(0.5f, {400, 100}), act::wait(0.2f),
                             act::moveBy(0.3f, {0, 60}), note(log, "end"));
         }},
        {"null entries are left out",
         [&](std::vector<std::string>& log) {
             // The nulls stand in front, in the middle and at the end, since a null taken for the
             // end of the list would cut off the steps after it.
             return std::vector<FiniteTimeAction*>{nullptr, act::moveTo(0.4f, {300, 300}), nullptr,
                                                   note(log, "there"), nullptr};
         },
         [&](std::vector<std::string>& log) {
             return act::seq(act::moveTo(0.4f, {300, 300}), note(log, "there"));
         }},
        {"zero waits between calls",
         [&](std::vector<std::string>& log) {
             // Steps without length: the logs must show "a" and "b" in the same frames in both
             // runs, so a sequence that spent an extra frame on a zero wait would differ.
             return std::vector<FiniteTimeAction*>{act::wait(0.f), note(log, "a"), act::wait(0.f),
                                                   note(log, "b")};
         },
         [&](std::vector<std::string>& log) {
             return act::seq(act::wait(0.f), note(log, "a"), act::wait(0.f), note(log, "b"));
         }},
        {"an empty list",
         [](std::vector<std::string>&) { return std::vector<FiniteTimeAction*>{}; },
         [](std::vector<std::string>&) { return act::seq(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listLog, writtenLog;
        engine::Sprite* fromList = piece({100, 100});
        engine::Sprite* writtenOut = piece({100, 100});
        // Both sequences are built before either runs, and start in the same frame on sprites at
        // the same place, so any difference comes from how the sequence was put together.
        engine::Sequence* built = act::seq(c.list(listLog));
        FiniteTimeAction* expected = c.writtenOut(writtenLog);
        EXPECT_FLOAT_EQ(built->getDuration(), expected->getDuration());
        fromList->runAction(built);
        writtenOut->runAction(expected);
        // The longest case lasts 0.5 + 0.2 + 0.3 = 1 s, or 60 frames; the frames after that show
        // that both runs also come to an end alike.
        for (int frame = 1; frame <= 70; ++frame) {
            tick();
            // Compared exactly, without a tolerance, because equal steps do equal arithmetic. The
            // ASSERT stops at the first frame that differs instead of reporting the same fault up
            // to 70 times.
            ASSERT_EQ(fromList->getPosition(), writtenOut->getPosition()) << "frame " << frame;
            ASSERT_EQ(listLog, writtenLog) << "frame " << frame;
            // A sequence that ended a frame late would leave position and log unchanged; the count
            // of running actions shows it.
            ASSERT_EQ(fromList->getNumberOfRunningActions(),
                      writtenOut->getNumberOfRunningActions())
                << "frame " << frame;
        }
        fromList->removeFromParent();
        writtenOut->removeFromParent();
    }
}

// --- a room built from rows -------------------------------------------------

// A task that records what its end does, when; its one room object is given.
class RowTask : public levelkit::Task {
public:
    // The room object is set in the constructor, so it is there before build() runs.
    explicit RowTask(Sprite* object) { setRoomObjects({object}); }

    std::vector<std::string> log;
    // What arrow() gave while build() ran. It stays null for a task built before the room's arrows
    // were added, which is how the arrow test tells the two orders apart.
    Sprite* arrowAtBuild = nullptr;
    int ticks = 0;
    levelkit::ToolLine tools;

    // Ends the task by the given row. The callback logs "shrink", which the end test expects in
    // the frame where the wait before the shrink is over.
    void finish(const TaskEnd& row) {
        end(row, [this] { log.push_back("shrink"); });
    }
    // One tick every 0.1 s, or 6 frames; the end test uses the count to find when ticking stops.
    void startTicking() { startTick(&RowTask::tickOnce, 0.1f); }
    using Task::add;
    using Task::handHint;
    using Task::pressHint;
    using Task::roomObject;
    using Task::setDonePicture;
    using Task::setTapArea;

private:
    // Reads the arrow first and gives an opening with no pictures or sounds of its own to wait
    // for, so the popup needs nothing but its room object.
    bool build() override {
        arrowAtBuild = arrow();
        setOpening({nullptr, 0.f, nullptr});
        return true;
    }
    void completed() override { log.push_back("completed"); }
    void tickOnce() { ++ticks; }
};

// Positions are in design units and are scaled by the board's factors when the sprites are made.
// The row order matters: buildRoom() and the tests reach the sprites by index, so a row put in the
// middle shifts the ones after it.
constexpr levelkit::RoomRow kRoom[] = {
    {{"test room.png", {512, 384}}},                       // the background
    {{"test sofa.png", {200, 300}}, 2},                    // task 1's object
    {{"test lamp.png", {700, 300}}, 0, 1.5f},              // task 2's object
    {{"test marker.png", {500, 500}}, 1, {}, false},       // task 3's, hidden
    {{"test bucket.png", {1300, 87}}, 0, {}, true, true},  // parked
};
// The last number of a row is its task, counted from 1. The point is scaled by the board but the
// bob is not: (200, 400) becomes (400, 600), and a bob of 10 down ends at 590, not at 585.
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({200, 400}, 1),
    ArrowRow::down({700, 400}, 2).flipped().atZ(1),
    {{{900, 300}, 90, {-10, 0}}, 3},
};

class RowRoom : public levelkit::LevelScene<RowRoom, 5, levelkit::TaskRoom> {
public:
    RowRoom() = default;
    using TaskRoom::touchBegan;

    // Filled in row order by buildRoom(). These arrays count from 0 while the rows name tasks from
    // 1, so task 3 is tasks[2] and its arrow arrows[2].
    Sprite* room[5] = {};
    Sprite* arrows[3] = {};
    RowTask* tasks[3] = {};

private:
    // Task 1 is there before the arrows, tasks 2 and 3 come after them.
    bool buildRoom() override {
        // The room comes first because the tasks are constructed with its sprites. A failure at
        // any step makes buildRoom() return false.
        if (!addRoom(kRoom, room)) return false;
        background = room[0];
        tasks[0] = addTask<RowTask>(room[1]);
        // At this point tasks 2 and 3 do not exist yet, so their arrows have to be kept and handed
        // over when addTask() makes them; task 1 gets its arrow here, after its build().
        if (!addArrows(kArrows, arrows)) return false;
        tasks[1] = addTask<RowTask>(room[2]);
        tasks[2] = addTask<RowTask>(room[3]);
        return tasks[0] != nullptr && tasks[1] != nullptr && tasks[2] != nullptr;
    }
};

// A fixture that builds a whole RowRoom on a board of 2048 by 1152. Tests that need a fresh room
// for each case call TearDown() and SetUp() themselves, and must take their references to tasks
// and sprites anew afterwards.
class LevelKitRowsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GLView* view = engine::GLView::create("rows");
        // The view must be in place before RowRoom::create(), as the room takes its factors from
        // it. 2048 / 2 = 1024 and 1152 / 1.5 = 768, so the background's (512, 384) lands in the
        // middle, at (1024, 576).
        view->setDesignResolutionSize(2048, 1152, engine::ResolutionPolicy::ExactFit);
        director().setOpenGLView(view);
        whichLevel = 5;
        isExitShow = false;
        layer = runLayer();
        room = RowRoom::create();
        ASSERT_NE(room, nullptr);
        layer->addChild(room);
        // The expected numbers in the tests below are worked out from these two factors, so a
        // wrong board is reported here rather than as many wrong positions.
        ASSERT_EQ(room->board().sx, 2.f);
        ASSERT_EQ(room->board().sy, 1.5f);
    }
    void TearDown() override {
        // Audio is one shared instance that outlives the room, so a sound that plays until stopped
        // would otherwise run on into the next case.
        engine::Audio::instance().stopAllEffects();
        EngineTest::TearDown();
    }
    // Takes the task number as the arrow rows write it, from 1.
    RowTask& task(int n) { return *room->tasks[n - 1]; }
    engine::Layer* layer = nullptr;
    RowRoom* room = nullptr;
};

// Checks the sprites made from kRoom, both what each row sets and the defaults a shorter row
// leaves.
TEST_F(LevelKitRowsTest, RoomRowsGiveTheirSpritesInRowOrder) {
    struct Expected {
        const char* picture;
        int z;
        float scaleX, scaleY;
        bool visible;
        Vec2 position;
    };
    // A row without a scale gets the board's factors, 2 and 1.5. The lamp's own 1.5 gives one
    // scale for both axes: 1.5 x 1.75 = 2.625, where 1.75 is the mean of 2 and 1.5. The parked
    // bucket ends at kParkPosition, whatever point its row names.
    const Expected expected[] = {
        {"test room.png", 0, 2.f, 1.5f, true, {1024, 576}},
        {"test sofa.png", 2, 2.f, 1.5f, true, {400, 450}},
        {"test lamp.png", 0, 2.625f, 2.625f, true, {1400, 450}},
        {"test marker.png", 1, 2.f, 1.5f, false, {1000, 750}},
        {"test bucket.png", 0, 2.f, 1.5f, true, levelkit::kParkPosition},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].picture);
        const engine::Sprite* s = room->room[i];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), room);
        EXPECT_EQ(s->getPicture(), expected[i].picture);
        EXPECT_EQ(s->getLocalZOrder(), expected[i].z);
        EXPECT_FLOAT_EQ(s->getScaleX(), expected[i].scaleX);
        EXPECT_FLOAT_EQ(s->getScaleY(), expected[i].scaleY);
        EXPECT_EQ(s->isVisible(), expected[i].visible);
        EXPECT_EQ(s->getPosition(), expected[i].position);
        // Consecutive arrivals show that nothing else was added between two rows. Sprites of equal
        // z are drawn by arrival, so the order of the rows is also what lies over what.
        if (i > 0) {
            EXPECT_EQ(s->getArrivalOrder(), room->room[i - 1]->getArrivalOrder() + 1)
                << "added one after the other";
        }
    }
}

TEST_F(LevelKitRowsTest, ArrowRowsAreAddedNowAndHandedToTheirTasksBeforeTheyAreBuilt) {
    struct Expected {
        Vec2 spot;
        float rotation;
        Vec2 bobbedTo;  // after 0.5 s
        bool flippedY;
        int z;
        bool zSetAfterAdding;
        bool handedBeforeBuild;
    };
    // The third row turns its arrow by 90 degrees and bobs it sideways: 900 x 2 = 1800, less an
    // unscaled 10, is 1790. Task 1 is the one built before the arrows, hence its false at the end.
    const Expected expected[] = {
        {{400, 600}, 0, {400, 590}, false, 0, false, false},
        {{1400, 600}, 0, {1400, 590}, true, 1, true, true},
        {{1800, 450}, 90, {1790, 450}, false, 0, false, true},
    };
    // 30 frames are 0.5 s, the outward half of a bob, so the arrows are read at their farthest
    // point.
    tick(30);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("arrow " + std::to_string(i + 1));
        const engine::Sprite* arrow = room->arrows[i];
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getPicture(), "hintArrow.png");
        EXPECT_EQ(arrow->getPosition(), expected[i].bobbedTo);
        EXPECT_EQ(arrow->getRotation(), expected[i].rotation);
        EXPECT_FLOAT_EQ(arrow->getScaleX(), 1.f) << "half of sx";
        EXPECT_FLOAT_EQ(arrow->getScaleY(), 0.75f) << "half of sy";
        EXPECT_EQ(arrow->isFlippedY(), expected[i].flippedY);
        EXPECT_EQ(arrow->getLocalZOrder(), expected[i].z);
        EXPECT_EQ(task(i + 1).arrow(), arrow);
        EXPECT_EQ(task(i + 1).arrowAtBuild != nullptr, expected[i].handedBeforeBuild);
        // The bool counts as 1 in the sum: arrow 2, with a z of its own, is two arrivals after
        // arrow 1, and arrow 3 is one after arrow 2.
        if (i > 0) {
            // Setting the z-order after adding takes an arrival of its own,
            // between its addChild and the next arrow's.
            EXPECT_EQ(arrow->getArrivalOrder(),
                      room->arrows[i - 1]->getArrivalOrder() + 1 + expected[i].zSetAfterAdding);
        }
    }
    // Only greater, not exactly one more, because task 1 is built between the room rows and the
    // arrows.
    EXPECT_GT(room->arrows[0]->getArrivalOrder(), room->room[4]->getArrivalOrder());
    EXPECT_LT(room->arrows[2]->getArrivalOrder(), task(2).getArrivalOrder())
        << "before the popups added after them";
    tick(30);
    EXPECT_EQ(room->arrows[0]->getPosition(), Vec2(400, 600)) << "back where it stood";
}

// When each part of a task's end comes, in frames from the call of end();
// -1: never (within 5 s).
TEST_F(LevelKitRowsTest, ATaskEndRowSaysWhenTheCompletionTheBurstAndTheSoundStopCome) {
    // Frames are sixtieths of a second. The numbers add up along the row: afterClose(0.5f) waits
    // 30 frames, shrinks for the usual 30 and completes at 60. For ticksStop, 0 means that no tick
    // follows the call of end().
    struct Case {
        const char* name;
        TaskEnd row;
        int completed, shrinks, shut, burst, soundStops, ticksStop;
        // Halfway through the shrink the popup is at half scale (linear) or
        // still about full (back-in holds back, then falls).
        bool linear;
    };
    // closingLater() moves the close but not the burst or the sound stop, which count from end().
    // With closingLater(2.f) and burst(1.f) the burst is at 60, while the shrink begins past frame
    // 120 and is done at 150. The task goes on ticking until the close begins.
    const Case cases[] = {
        {"the completion after the close", TaskEnd::afterClose(0.5f), 60, 30, 60, -1, -1, 0, false},
        {"before the shrink, a burst, a shorter shrink",
         TaskEnd::beforeShrink(1.f, 0.3f).burst(0.2f), 60, 60, 78, 12, -1, 0, false},
        {"before the close, a sound stop, linear",
         TaskEnd::beforeClose(0.5f).stopSound(0.25f).eased(levelkit::Ease::Linear), 1, 30, 60, -1,
         15, 0, true},
        {"closing 2 s later", TaskEnd::beforeClose(0.f).burst(1.f).closingLater(2.f), 121, 121, 150,
         60, -1, 120, false},
        {"closing later, then a wait of its own",
         TaskEnd::afterClose(0.5f).stopSound(0.f).closingLater(1.f), 120, 90, 120, -1, 1, 60,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A task ends just once, so each case gets a new room. The last SetUp() is matched by the
        // TearDown() that gtest runs after the test.
        TearDown();
        SetUp();
        RowTask& t = task(1);
        // The task is ended here without having been opened by a tap, so the popup is put at full
        // scale by hand; the check of the ease expects 0.5 halfway.
        t.setScale(1.f);
        t.startTicking();
        // A sound that plays until stopped: if it falls silent, the row's sound stop did it, and
        // in the rows without one it must still be playing after 300 frames.
        ASSERT_TRUE(
            room->playWorkSound({"test saw.mp3", levelkit::WorkSound::kUntilStopped, true}));
        tick(6);
        // Baselines taken just before end(), so that particles and ticks from earlier do not count
        // as its effects.
        const std::size_t bursts = room->particle->getChildrenCount();
        const int ticksBefore = t.ticks;
        t.finish(c.row);
        EXPECT_TRUE(t.hasEnded()) << "at once";
        // The wait, the shrink, the burst and the sound stop all run inside a single action, so
        // stopping that one action would stop the whole end.
        EXPECT_EQ(t.getNumberOfRunningActions(), 1) << "one action on the popup";
        int completed = -1, shrinks = -1, shut = -1, burst = -1, soundStops = -1;
        int lastTick = 0, lastTicks = ticksBefore, shrinkStart = -1;
        // Half the shrink in frames: duration x 60 / 2. A shrink of 0.5 s gives 15 and one of 0.3
        // s gives 9; lround keeps a float just under 9 from becoming 8.
        const int halfShrink = static_cast<int>(std::lround(c.row.closing.duration * 30));
        bool linear = false;
        for (int frame = 1; frame <= 300; ++frame) {
            tick();
            // Notes the frame when a condition is first seen to hold. Later frames leave it alone,
            // so a log entry that stays or a burst that fades does not move it.
            const auto first = [frame](int& at, bool now) {
                if (at < 0 && now) at = frame;
            };
            first(completed, std::count(t.log.begin(), t.log.end(), "completed") > 0);
            first(shrinks, std::count(t.log.begin(), t.log.end(), "shrink") > 0);
            first(shut, t.isShut());
            first(burst, room->particle->getChildrenCount() > bursts);
            first(soundStops, !room->workSound.isPlaying());
            // Unlike the others this keeps the last frame, as the question is when the ticks stop.
            if (t.ticks != lastTicks) lastTick = frame;
            lastTicks = t.ticks;
            if (shrinks >= 0 && shrinkStart < 0) shrinkStart = frame;
            // The tolerance of 0.05 is wider than one frame of a linear shrink of 30 frames, 1/30
            // or about 0.033, so a start seen one frame late still counts as linear.
            if (shrinkStart >= 0 && frame == shrinkStart + halfShrink)
                linear = std::fabs(t.getScaleX() - 0.5f) < 0.05f;
        }
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(shrinks, c.shrinks);
        EXPECT_EQ(shut, c.shut);
        EXPECT_EQ(burst, c.burst);
        EXPECT_EQ(soundStops, c.soundStops);
        // Ticks come every 0.1 s, after the actions of a frame: the last one
        // comes within 6 frames before their stop.
        if (c.ticksStop == 0) {
            EXPECT_EQ(lastTick, 0) << "the ticks stop at once";
        } else {
            EXPECT_LE(lastTick, c.ticksStop);
            EXPECT_GE(lastTick, c.ticksStop - 6);
        }
        EXPECT_EQ(linear, c.linear);
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "completed"), 1);
        EXPECT_EQ(room->finishedTasks().count(), 1);
        // A second end() on an ended task must do nothing: after 5 more seconds there is still one
        // completion in the log.
        t.finish(c.row);
        tick(300);
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "completed"), 1) << "ends once";
    }
}

TEST_F(LevelKitRowsTest, ATaskEndRowIsAConstantWithItsNamedParts) {
    // Being constexpr, a row can stand in a table of constants. The chained parts change their own
    // field and keep the rest: the wait of 2 s and the duration of 0.3 s are still there after
    // three more calls.
    constexpr TaskEnd row =
        TaskEnd::beforeShrink(2.f, 0.3f).eased(levelkit::Ease::Linear).burst(0.5f).stopSound(0.f);
    static_assert(row.closing.completion == levelkit::Completion::BeforeShrink);
    static_assert(row.closing.wait == 2.f && row.closing.duration == 0.3f);
    static_assert(row.closing.ease == levelkit::Ease::Linear);
    // A sound stop after 0 s is not the same as no sound stop: the optional holds 0 in the first
    // case and is empty in the second.
    static_assert(*row.burstAfter == 0.5f && *row.soundStopAfter == 0.f && !row.closeAfter);
    // The defaults a row falls back on. Changing them changes the end of any task that relies on
    // them, so they are pinned here.
    constexpr TaskEnd usual;
    static_assert(usual.closing.completion == levelkit::Completion::AfterClose);
    static_assert(usual.closing.wait == 0.f && usual.closing.duration == 0.5f);
    static_assert(usual.closing.ease == levelkit::Ease::BackIn);
    static_assert(!usual.burstAfter && !usual.soundStopAfter && !usual.closeAfter);
    SUCCEED();
}

TEST_F(LevelKitRowsTest, AHandHintStartsAtAPieceOffsetByTheHandOrAtAPointAsItIs) {
    struct Case {
        const char* name;
        std::function<void(RowTask&, Sprite* piece)> ask;
        Vec2 startsAt, endsAt;
    };
    // The piece is added at (150, 200) and stands at (300, 300) on the board. A hint on a piece is
    // offset by (50, -50), unscaled, hence (350, 250); the sofa at (400, 450) gives (450, 400) in
    // the same way. A plain Vec2 is used as it is.
    const Case cases[] = {
        {"piece to piece, where they stand when asked",
         [](RowTask& t, Sprite* piece) {
             t.handHint(0.2f, piece, t.roomObject());
             // Moved after the hint was asked for but before its delay is over: the hand must
             // still start at (350, 250), so the place is read at the call and not when the hand
             // appears.
             piece->setPosition(0, 0);
         },
         {350, 250},
         {450, 400}},
        {"a piece's point to a point on the board",
         [](RowTask& t, Sprite*) {
             t.handHint(0.2f, levelkit::HandPoint::onPiece({100, 100}), Vec2(700, 500));
         },
         {150, 50},
         {700, 500}},
        {"a point to a piece",
         [](RowTask& t, Sprite* piece) { t.handHint(0.2f, Vec2(10, 20), piece); },
         {10, 20},
         {350, 250}},
        {"a press on a piece",
         [](RowTask& t, Sprite* piece) { t.pressHint(0.2f, piece); },
         {350, 250},
         {350, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sends the hand back to its parking place, since the cases share one room and the check
        // of the delay expects it there.
        room->hint->HideHandHint();
        RowTask& t = task(1);
        Sprite* piece = t.add("test piece.png", {150, 200});
        c.ask(t, piece);
        engine::Sprite* hand = room->hint->hand();
        // The delay of 0.2 s is 12 frames: after 11 the hand is still parked, and on the next it
        // stands at its start.
        tick(11);
        EXPECT_EQ(hand->getPosition(), Hint::kParkPosition) << "waits its delay";
        tick(1);
        EXPECT_NEAR(hand->getPosition().x, c.startsAt.x, 1e-3f);
        EXPECT_NEAR(hand->getPosition().y, c.startsAt.y, 1e-3f);
        tick(60);  // halfway through a slide of 2 s; a press stays put
        EXPECT_NEAR(hand->getPosition().x, (c.startsAt.x + c.endsAt.x) / 2, 1e-2f);
        EXPECT_NEAR(hand->getPosition().y, (c.startsAt.y + c.endsAt.y) / 2, 1e-2f);
        piece->removeFromParent();
    }
}

TEST_F(LevelKitRowsTest, ATapAreaAndADonePictureStandForTheRoomObject) {
    struct Case {
        const char* name;
        bool tapArea;
        const char* donePicture;
        bool setsDone;
        Vec2 tap;
        bool opens;
        const char* pictureAfter;
        bool visibleAfter;
    };
    // Task 3's object is the hidden marker at (1000, 750); the area is
    // (100, 100) to (300, 250) in design units, (200, 150) to (600, 375)
    // on this board.
    const Case cases[] = {
        {"a tap in the area", true, nullptr, false, {590, 370}, true, "test marker.png", false},
        {"a tap beyond its scaled corner",
         true,
         nullptr,
         false,
         {610, 370},
         false,
         "test marker.png",
         false},
        {"without an area the object's box counts",
         false,
         nullptr,
         false,
         {1000, 750},
         true,
         "test marker.png",
         false},
        {"a done picture",
         true,
         "test marker done.png",
         true,
         {300, 200},
         true,
         "test marker done.png",
         false},
        {"done with none: hidden", true, nullptr, true, {300, 200}, true, "test marker.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RowTask& t = task(3);
        room->arrows[2]->setVisible(true);
        if (c.tapArea) t.setTapArea(engine::Rect(100, 100, 200, 150));
        if (c.setsDone) t.setDonePicture(c.donePicture);
        // The marker starts hidden. It is shown here so that, after the end, a hidden marker can
        // come only from a done picture of null.
        room->room[3]->setVisible(true);
        room->touchBegan(c.tap);
        tick(40);
        EXPECT_EQ(t.isOpen(), c.opens);
        // Without an open popup there is no end to check.
        if (!c.opens) continue;
        // No wait and the usual shrink of 0.5 s take 30 frames, so the popup is shut within the 40
        // that follow.
        t.finish(TaskEnd::afterClose(0.f));
        tick(40);
        EXPECT_EQ(room->room[3]->getPicture(), c.pictureAfter);
        // Three outcomes: a done picture leaves the object visible, a done picture of null hides
        // it, and with none set it stays as it was.
        EXPECT_EQ(room->room[3]->isVisible(), c.setsDone ? c.donePicture != nullptr : true);
    }
}

TEST_F(LevelKitRowsTest, AToolLineRowBuildsItsToolAndRetiresItFromWhereItWasPicked) {
    struct Case {
        const char* name;
        levelkit::ToolRow row;
        int n;
        const char* picture;
        Vec2 standsAt;
    };
    // The rest (100, 200) is (200, 300) on the board. Tool 2 waits 500 further right, at 700; that
    // distance is not scaled. The scale of 0.5 follows the two factors separately, giving 1 and
    // 0.75, unlike the single scale of a room row.
    const Case cases[] = {
        {"tool 1 at its rest",
         {"test tools.png", nullptr, {100, 200}, 0.5f},
         1,
         "test tools.png",
         {200, 300}},
        {"tool 2 waits to the right",
         {"test tools.png", "test brush.png", {100, 200}, 0.5f},
         2,
         "test brush.png",
         {700, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowTask& t = task(1);
        engine::Sprite* tool = t.tools.add(t, c.n, c.row, 500.f);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->getParent(), &t);
        EXPECT_EQ(tool->getPicture(), c.picture);
        EXPECT_FLOAT_EQ(tool->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(tool->getScaleY(), 0.75f);
        EXPECT_EQ(tool->getPosition(), c.standsAt);
        // The rest is the same for both tools, even while tool 2 still waits off to the right of
        // it.
        EXPECT_EQ(t.tools.rest(c.n), Vec2(200, 300));

        t.held.pick(tool, 0);
        // Drags the tool away from its rest, so that retiring it has a way to go back.
        t.held.follow({900, 900});
        bool parked = false;
        t.tools.retireHeld(
            t.held, c.n, [&] { parked = true; }, 0.1f);
        // The hand lets go at once, before the wait of 0.1 s, so a tool on its way out can no
        // longer be dragged.
        EXPECT_FALSE(t.held.isDragging());
        // 6 frames of wait and 18 of movement: at frame 23 the callback has not come, and at 24
        // the tool is parked and the callback has run.
        tick(6 + 17);
        EXPECT_FALSE(parked);
        tick(1);
        EXPECT_EQ(tool->getPosition(), levelkit::kParkPosition);
        EXPECT_TRUE(parked);
        tool->removeFromParent();
    }
}

// --- the shared moves -------------------------------------------------------

TEST_F(LevelKitVocabularyTest, BobPulseAndPlayLaterRunAsTheySay) {
    // Frames are counted from the start of the move, not from the sample before.
    struct Sample {
        int frame;
        Vec2 value;
    };
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> start;
        std::function<Vec2(const engine::Node*)> read;
        std::vector<Sample> samples;
    };
    const auto position = [](const engine::Node* n) { return n->getPosition(); };
    const auto scale = [](const engine::Node* n) { return Vec2(n->getScaleX(), n->getScaleY()); };
    // Offsets and scales are targets from the starting state, not steps added up: the second bob
    // goes from 100 to 150 and then to 170, not 220. The sample at frame 90 shows that the moves
    // repeat.
    const Case cases[] = {
        {"an arrow's bob: out and back",
         [](engine::Node* n) {
             levelkit::bob(n, {0, -10});
         },
         position,
         {{15, {100, 95}}, {30, {100, 90}}, {60, {100, 100}}, {90, {100, 90}}}},
        {"a bob between two offsets",
         [](engine::Node* n) {
             levelkit::bob(n, {0, 50}, {0, 70});
         },
         position,
         {{30, {100, 150}}, {60, {100, 170}}, {90, {100, 150}}}},
        {"a pulse, high first",
         [](engine::Node* n) {
             levelkit::pulse(n, 0.5f, {2, 1.5f}, {1.6f, 1.2f});
         },
         scale,
         {{30, {2, 1.5f}}, {60, {1.6f, 1.2f}}, {90, {2, 1.5f}}}},
        {"a pulse, low first",
         [](engine::Node* n) {
             levelkit::pulse(n, 0.3f, {0.9f, 0.9f}, {1, 1});
         },
         scale,
         {{18, {0.9f, 0.9f}}, {36, {1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* s = piece({100, 100});
        c.start(s);
        int frame = 0;
        for (const Sample& sample : c.samples) {
            // Advances by the difference to the last sample, so 30, 60, 90 are three steps of 30
            // frames.
            tick(sample.frame - frame);
            frame = sample.frame;
            EXPECT_NEAR(c.read(s).x, sample.value.x, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(c.read(s).y, sample.value.y, 1e-4f) << "frame " << frame;
        }
        // Still running after the last sample, and as one action, so a bob or pulse can be stopped
        // as a whole.
        EXPECT_EQ(s->getNumberOfRunningActions(), 1);
        s->removeFromParent();
    }

    engine::Sprite* clock = piece({0, 0});
    levelkit::playLater(clock, 0.5f, "test voice.mp3");
    EXPECT_TRUE(levelkit::isInputHeld(clock)) << "its wait holds the node's lock";
    // 0.5 s is 30 frames: silence through the 29th, the sound on the 30th. The lock is gone in
    // that same frame.
    tick(29);
    EXPECT_TRUE(traceOf("effect_play").empty());
    tick(1);
    ASSERT_EQ(traceOf("effect_play").size(), 1u);
    EXPECT_NE(traceOf("effect_play")[0].find("test voice.mp3"), std::string::npos);
    EXPECT_FALSE(levelkit::isInputHeld(clock));

    int ends = 0;
    // The 0.2 s end on the 12th frame, where the callback has run once and the input is free
    // again.
    levelkit::holdInput(clock, 0.2f, [&] { ++ends; });
    tick(11);
    EXPECT_TRUE(levelkit::isInputHeld(clock));
    EXPECT_EQ(ends, 0);
    tick(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(levelkit::isInputHeld(clock));
}

// --- stages -----------------------------------------------------------------

// Each touch goes to the stage that is current when it comes.
TEST(Stages, TheCurrentStageTakesEveryTouch) {
    // Walls has the value 0, which is where Stages starts before anything is entered. The values
    // also index the names array below, so the two must keep the same order.
    enum class Part { Walls, Machine, Roof };
    // The three stages of a case write to one shared log, so a touch that reached the wrong stage,
    // or two stages at once, shows in the comparison.
    struct Logged : levelkit::Stage {
        Logged(const char* name, std::vector<std::string>& log) : name(name), log(log) {}
        void pick(Vec2) override { log.push_back(std::string(name) + " pick"); }
        void drag(Vec2) override { log.push_back(std::string(name) + " drag"); }
        void release(Vec2) override { log.push_back(std::string(name) + " release"); }
        void missed() override { log.push_back(std::string(name) + " missed"); }
        const char* name;
        std::vector<std::string>& log;
    };
    struct Case {
        const char* name;
        std::vector<Part> entered;
        Part current;
    };
    const Case cases[] = {
        {"the first id until another is entered", {}, Part::Walls},
        {"the last entered", {Part::Machine, Part::Roof}, Part::Roof},
        {"back to the first", {Part::Roof, Part::Walls}, Part::Walls},
    };
    const char* names[] = {"walls", "machine", "roof"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Logged walls("walls", log), machine("machine", log), roof("roof", log);
        levelkit::Stages<Part, 3> stages;
        // Added in another order than the enum's, so that a stage filed by its order of adding
        // instead of its id would answer in the wrong place.
        stages.add(Part::Roof, roof);
        stages.add(Part::Walls, walls);
        stages.add(Part::Machine, machine);
        for (Part p : c.entered) stages.enter(p);
        EXPECT_EQ(stages.current(), c.current);
        EXPECT_TRUE(stages.isIn(c.current));
        stages.now().pick({});
        stages.now().drag({});
        stages.now().release({});
        stages.now().missed();
        const std::string n = names[static_cast<int>(c.current)];
        EXPECT_EQ(log, (std::vector<std::string>{n + " pick", n + " drag", n + " release",
                                                 n + " missed"}));
    }

    // Two places, ids 0 and 1, with only the second filled: the current id starts at 0 even though
    // no stage belongs to it.
    levelkit::Stages<int, 2> some;
    std::vector<std::string> log;
    Logged only("only", log);
    some.add(1, only);
    EXPECT_THROW(some.now(), std::logic_error) << "id 0 has no stage";
    EXPECT_THROW(some.enter(2), std::out_of_range);
    // The refused enter(2) must leave the current id as it was.
    EXPECT_EQ(some.current(), 0);
    some.enter(1);
    EXPECT_EQ(&some.now(), &only);
}

}  // namespace
