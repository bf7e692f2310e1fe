// The level kit's step rules and their options, on a room of one task run in
// a real scene: what a touch picks and in what order the pick's sound and
// actions come, what a touch end does with the held piece, and that the
// return move a rule builds runs frame by frame as the tree written out by
// hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelKitFixture.h"
#include "engine/Act.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"
#include "levels/kit/TaskRoom.h"

using engine::Vec2;
using levelkit::StepRule;

namespace {

// What each case writes its rules with, set before the room is made.
class RulesTask;
// Read by RulesTask::build() while the room is being made, so it has to be set before addRoom().
// Left null, it gives a task with sprites but no rules.
std::function<void(RulesTask&)> gRules;

// A popup with three pieces (1 and 2 on the same spot, 3 apart), two
// targets and two tools that a pick may carry instead of a piece.
class RulesTask : public levelkit::Task {
public:
    explicit RulesTask(Sprite* object) { setRoomObjects({object}); }

    // Stored from 0, while the rules and the log count from 1: pieces[0] is the "1" of "picked 1"
    // when it stands first in its rule's list. The number follows the place in that list, not the
    // place in this array.
    Sprite* pieces[3] = {};
    Sprite* targets[2] = {};
    Sprite* tools[2] = {};
    // Still null while build() runs the rules, because openWith() points it at the fixture's log
    // only once the room exists. A rules function may therefore hand over callbacks that write
    // notes, but must not call note() itself.
    std::vector<std::string>* log = nullptr;

    using Task::drag;
    using Task::everyMove;
    using Task::lift;
    using Task::refuseWhileHeld;
    using Task::tap;

    void note(const std::string& what, int i) { log->push_back(what + " " + std::to_string(i)); }
    // Copies the text into the callback, since the callback outlives the rules function that made
    // it. With "picked" and index 1 the entry reads "picked 1"; index 0 stands for no piece.
    StepRule::Index noting(const std::string& what) {
        return [this, what](int i) { note(what, i); };
    }

private:
    bool build() override {
        // The opening sounds are spaced half a second apart, which is why openWith() waits 31
        // frames, one more than 30, before it starts to listen.
        setOpening({"open.mp3", 0.5f, "then.mp3"});
        // The missing pictures give 100 x 100 placeholders centred on these points. Pieces 1 and 2
        // both cover 150 to 250 each way, so a touch at (200, 200) is on both of them, and piece 3
        // covers 450 to 550 by 150 to 250. The touch points in the cases are chosen against these
        // boxes.
        pieces[0] = add("no such picture.png", {200, 200});
        pieces[1] = add("no such picture.png", {200, 200});
        pieces[2] = add("no such picture.png", {500, 200});
        targets[0] = add("no such picture.png", {200, 600});
        targets[1] = add("no such picture.png", {500, 600});
        tools[0] = add("no such picture.png", {800, 200});
        tools[1] = add("no such picture.png", {800, 500});
        // Comes after all sprites are made, since the rules name pieces, targets and tools by
        // pointer and would otherwise be given nulls.
        if (gRules) gRules(*this);
        return true;
    }
};

class RulesRoom : public levelkit::LevelScene<RulesRoom, 5, levelkit::TaskRoom> {
public:
    RulesRoom() = default;
    using TaskRoom::touchBegan;
    using TaskRoom::touchEnded;
    using TaskRoom::touchMoved;

    RulesTask* task = nullptr;

private:
    bool buildRoom() override {
        background = addSprite(this, "no such picture.png", {512, 384});
        // The sprite at (100, 700) is the task's room object; openWith() touches that very point
        // to open the popup, so the two must change together.
        task = addTask<RulesTask>(addSprite(this, "no such picture.png", {100, 700}));
        return task != nullptr;
    }
};

using kittest::Touch;

// Besides the common moves: 'E' calls the task's touch end directly (as a
// route that passes every touch end on does), 's' sets the task's step to
// at.x.
class LevelKitRulesTest : public kittest::KitScene {
protected:
    // Also called by hand between the cases of a test. The rules are dropped first because they
    // often capture locals of the test body by reference, and no later room should be built with
    // them.
    void TearDown() override {
        gRules = nullptr;
        KitScene::TearDown();
    }
    // A new room whose task has `rules`, its popup open and its lock over;
    // from now on the log takes the sounds played too.
    void openWith(std::function<void(RulesTask&)> rules) {
        // The order matters here: the rules before the room, because build() reads them; the log
        // pointer before the first touch, because a callback may write to it.
        gRules = std::move(rules);
        room = addRoom<RulesRoom>();
        ASSERT_NE(room, nullptr);
        room->task->log = &log;
        room->touchBegan({100, 700});
        ASSERT_GT(tickUntil([&] { return room->task->isOpen(); }, 120), 0);
        tick(31);
        log.clear();
        // The sink goes in after the popup has opened and the log was cleared, so the opening
        // voices leave no entries. From here on sounds and notes share one list, and that is what
        // lets a case check which of the two came first.
        engine::Trace::instance().setSink([this](const std::string& line) {
            // The file name is what stands between this tag and the next quote: a line holding
            // "file":"tap.mp3" after the event name becomes "sound tap.mp3". Lines of other events
            // lack the tag and are passed over.
            const std::string tag = "\"ev\":\"effect_play\",\"file\":\"";
            const auto at = line.find(tag);
            if (at == std::string::npos) return;
            const auto from = at + tag.size();
            log.push_back("sound " + line.substr(from, line.find('"', from) - from));
        });
    }
    void play(const std::vector<Touch>& script) {
        for (const Touch& t : script) {
            // playCommon() returns true for the phases it knows, so the two tests below see just
            // what it left. A phase neither side knows is silently ignored, which is why a test
            // with a phase of its own has to handle it before calling play().
            if (playCommon(*room, t)) continue;
            if (t.phase == 'E') room->task->ended(t.at);
            if (t.phase == 's') room->task->step = static_cast<int>(t.at.x);
        }
    }
    RulesRoom* room = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Every case builds a fresh room, plays its script and compares three things: the log with its
// order, the task's step, and which sprite is left in hand. The comparison of the whole log also
// proves that nothing else ran or sounded.
TEST_F(LevelKitRulesTest, APickTakesThePiecesTheRuleOptionsSayInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(RulesTask&)> rules;
        std::vector<Touch> script;
        Log log;
        int heldPiece;  // 1..3 a piece, 4..5 a tool, 0 nothing held
        int step = 0;
    };
    // (200, 200) lies on pieces 1 and 2, (500, 200) on piece 3 and (900, 900) on no sprite. (100,
    // 100) is off every piece too, yet passes the x < 300 tests below, which tells a rule's own
    // area apart from the piece's box.
    const Vec2 both{200, 200}, third{500, 200}, none{900, 900}, leftOfAll{100, 100};
    const Case cases[] = {
        {"a drag plays tap.mp3 before its picked action",
         [](RulesTask& t) { t.drag(0, {t.pieces[0]}).picked(t.noting("picked")); },
         {{'b', both}},
         {"sound tap.mp3", "picked 1"},
         1},
        {"the sound last: after the picked action",
         [](RulesTask& t) {
             t.drag(0, {t.pieces[0]})
                 .pickSound(levelkit::PickSound::Last)
                 .picked(t.noting("picked"));
         },
         {{'b', both}},
         {"picked 1", "sound tap.mp3"},
         1},
        {"no sound",
         [](RulesTask& t) {
             t.drag(0, {t.pieces[0]})
                 .pickSound(levelkit::PickSound::None)
                 .picked(t.noting("picked"));
         },
         {{'b', both}},
         {"picked 1"},
         1},
        {"a piece stands for the tool it carries",
         [](RulesTask& t) {
             // Piece 3 is first in the list, so it is index 1 and brings the first tool: the log
             // says "picked 1", while the held sprite is tools[0], numbered 4 in heldPiece.
             t.drag(0, {t.pieces[2], t.pieces[0]})
                 .carries({t.tools[0], t.tools[1]})
                 .pickSound(levelkit::PickSound::None)
                 .picked(t.noting("picked"));
         },
         {{'b', third}},
         {"picked 1"},
         4},
        {"a tap runs for every piece under the finger",
         [](RulesTask& t) {
             // The list is pieces 1, 3, 2. Its second entry is not under the finger, so the
             // indexes reported are 1 and 3, where 3 means piece 2. A tap makes no pick sound here
             // and leaves nothing held.
             t.tap(0, {t.pieces[0], t.pieces[2], t.pieces[1]}).every().picked(t.noting("tap"));
         },
         {{'b', both}},
         {"tap 1", "tap 3"},
         0},
        {"a drag takes every piece and holds the last",
         [](RulesTask& t) {
             // Both pieces under the finger go through a full pick, sound included, one after the
             // other. There is one hold for the task, so the second pick replaces the first and
             // piece 2 is what stays in hand.
             t.drag(0, {t.pieces[0], t.pieces[1], t.pieces[2]}).every().picked(t.noting("picked"));
         },
         {{'b', both}},
         {"sound tap.mp3", "picked 1", "sound tap.mp3", "picked 2"},
         2},
        {"without every, the first piece only",
         [](RulesTask& t) {
             t.drag(0, {t.pieces[0], t.pieces[1]}).picked(t.noting("picked"));
         },
         {{'b', both}},
         {"sound tap.mp3", "picked 1"},
         1},
        {"a rule that passes on lets the next one take the touch",
         [](RulesTask& t) {
             // Both rules report index 1, each counting in its own list: the tap means piece 1,
             // the drag piece 2. Piece 2 ends up held, which shows the second rule did get the
             // touch.
             t.tap(0, {t.pieces[0]}).passOn().picked(t.noting("tap"));
             t.drag(0, {t.pieces[1]}).picked(t.noting("picked"));
         },
         {{'b', both}},
         {"tap 1", "sound tap.mp3", "picked 1"},
         2},
        {"a rule that does not pass on keeps it",
         [](RulesTask& t) {
             t.tap(0, {t.pieces[0]}).picked(t.noting("tap"));
             t.drag(0, {t.pieces[1]}).picked(t.noting("picked"));
         },
         {{'b', both}},
         {"tap 1"},
         0},
        {"a rule for anywhere runs on a touch over nothing",
         [](RulesTask& t) {
             // With an empty list there is no piece to name, so the action gets index 0. The
             // second touch is on piece 3 and still runs this rule first, then reaches the drag
             // because the rule passes on.
             t.tap(0, {}).anywhere().passOn().picked(t.noting("anywhere"));
             t.drag(0, {t.pieces[2]}).picked(t.noting("picked"));
         },
         {{'b', none}, {'b', third}},
         {"anywhere 0", "anywhere 0", "sound tap.mp3", "picked 1"},
         3},
        {"the first piece under the finger is not due: nothing takes the touch",
         [](RulesTask& t) {
             // whenFirst() asks about the first piece under the finger and nothing after it. That
             // is index 1, the test wants 2, and although piece 2 lies under the same finger it is
             // not tried.
             t.drag(0, {t.pieces[0], t.pieces[1]})
                 .whenFirst([](int i) { return i == 2; })
                 .picked(t.noting("picked"));
             // Would match the touch on its own, but must not run: a whenFirst() rule that finds
             // its first piece not due still uses the touch up.
             t.tap(0, {t.pieces[0]}).picked(t.noting("tap"));
         },
         {{'b', both}},
         {},
         0},
        {"the first piece under the finger is due",
         [](RulesTask& t) {
             t.drag(0, {t.pieces[0], t.pieces[1]})
                 .whenFirst([](int i) { return i == 1; })
                 .picked(t.noting("picked"));
         },
         {{'b', both}},
         {"sound tap.mp3", "picked 1"},
         1},
        {"a rule of any step holds at step 3",
         [](RulesTask& t) {
             t.drag(0, {t.pieces[0]}).picked(t.noting("step 0"));
             // Index and piece are the same as in the rule above; just the step differs. At step 3
             // the rule written for step 0 is skipped and this one takes the touch.
             t.drag(levelkit::kAnyStep, {t.pieces[0]}).picked(t.noting("any step"));
         },
         {{'s', {3, 0}}, {'b', both}},
         {"sound tap.mp3", "any step 1"},
         1,
         3},
        {"a touch end swallowed: the next touch takes again",
         [](RulesTask& t) {
             // The script has two touch begins and no end between them. By default the new pick
             // simply takes over, so piece 3 ends in hand under its list index 2.
             t.drag(0, {t.pieces[0], t.pieces[2]}).picked(t.noting("picked"));
         },
         {{'b', both}, {'b', third}},
         {"sound tap.mp3", "picked 1", "sound tap.mp3", "picked 2"},
         3},
        {"a task that refuses while held does not",
         [](RulesTask& t) {
             // Same script as the case above, with the opposite result: the second touch leaves no
             // sound and no pick, and piece 1 stays in hand.
             t.refuseWhileHeld();
             t.drag(0, {t.pieces[0], t.pieces[2]}).picked(t.noting("picked"));
         },
         {{'b', both}, {'b', third}},
         {"sound tap.mp3", "picked 1"},
         1},
        // A rule may take its piece from a touch that is not on it: anywhere,
        // or where its own test of the touch point says; the piece's other
        // tests hold.
        {"a touch over nothing takes the piece",
         [](RulesTask& t) { t.drag(0, {t.pieces[2]}).anyTouch().picked(t.noting("picked")); },
         {{'b', none}},
         {"sound tap.mp3", "picked 1"},
         3},
        {"the first piece that passes its tests",
         [](RulesTask& t) {
             // mark(255) asks for a piece at opacity 255. Piece 1 is at 60 and fails, so the
             // search goes on to the second entry and reports index 2. anyTouch() lifts the box
             // test and no other.
             t.pieces[0]->setOpacity(60);
             t.drag(0, {t.pieces[0], t.pieces[2]}).anyTouch().mark(255).picked(t.noting("picked"));
         },
         {{'b', none}},
         {"sound tap.mp3", "picked 2"},
         3},
        {"a spent piece is not taken",
         [](RulesTask& t) {
             // Scale 0 is the sign of a spent piece. Even a rule that takes any touch must refuse
             // it, or a used-up piece would come back into the hand.
             t.pieces[2]->setScale(0.f);
             t.drag(0, {t.pieces[2]}).anyTouch().picked(t.noting("picked"));
         },
         {{'b', none}},
         {},
         0},
        {"a busy piece is not taken when the rule wants it idle",
         [](RulesTask& t) {
             // The wait moves nothing but counts as a running action, and at 5 s it is far from
             // over when the touch comes.
             t.pieces[2]->runAction(act::wait(5.f));
             t.drag(0, {t.pieces[2]}).anyTouch().idle().picked(t.noting("picked"));
         },
         {{'b', none}},
         {},
         0},
        {"a tap in the rule's own area, off the piece",
         [](RulesTask& t) {
             // Two touches, one tap: x = 900 fails the test and x = 100 passes it, though neither
             // is on piece 3.
             t.tap(0, {t.pieces[2]})
                 .anyTouch()
                 .whenAt([](int, Vec2 p) { return p.x < 300.f; })
                 .picked(t.noting("tap"));
         },
         {{'b', none}, {'b', leftOfAll}},
         {"tap 1"},
         0},
        {"on the piece, the touch point still decides",
         [](RulesTask& t) {
             // Unlike whenFirst(), this test is put to the pieces in turn: index 1 is refused and
             // index 2, on the same spot, is taken.
             t.drag(0, {t.pieces[0], t.pieces[1]})
                 .whenAt([](int i, Vec2 p) { return i == 2 && p.y < 300.f; })
                 .picked(t.noting("picked"));
         },
         {{'b', both}},
         {"sound tap.mp3", "picked 2"},
         2},
        {"without anyTouch the box still holds",
         [](RulesTask& t) {
             // The touch at x = 100 passes this test but misses the piece's box, which starts at x
             // = 450. whenAt() adds a condition; anyTouch() is what removes the box.
             t.drag(0, {t.pieces[2]})
                 .whenAt([](int, Vec2 p) { return p.x < 300.f; })
                 .picked(t.noting("picked"));
         },
         {{'b', leftOfAll}},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets the scene up once per test, not per case. The first round discards
        // that scene, and the one left by the last round goes in the framework's own TearDown().
        TearDown();
        SetUp();
        openWith(c.rules);
        RulesTask* t = room->task;
        play(c.script);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(t->step, c.step);
        // Laid out to match heldPiece: entry 0 is null for nothing held, 1 to 3 the pieces, 4 and
        // 5 the tools. A new sprite has to be added here and in that numbering alike.
        engine::Node* const all[] = {nullptr,      t->pieces[0], t->pieces[1],
                                     t->pieces[2], t->tools[0],  t->tools[1]};
        EXPECT_EQ(t->held.isDragging() ? t->held.piece() : nullptr, all[c.heldPiece]);
    }
}

TEST_F(LevelKitRulesTest, APickPlacesThePieceAtTheFingerOrWhereItsActionSays) {
    openWith([](RulesTask& t) {
        // The note holds the touch's x, then the tool's x as the action sees it. The tool stood at
        // x = 800, so "500,500" proves it had already been moved to the finger.
        t.drag(0, {t.pieces[2]}).carries({t.tools[0]}).toFinger().pickedAt([&t](int i, Vec2 p) {
            t.note("at " + std::to_string(static_cast<int>(p.x)) + "," +
                       std::to_string(static_cast<int>(t.tools[0]->getPosition().x)),
                   i);
        });
    });
    room->touchBegan({500, 200});
    EXPECT_EQ(log, (Log{"sound tap.mp3", "at 500,500 1"})) << "placed before its action runs";
    // Moving the tool to the finger must not touch the remembered start, or a miss would send it
    // back to the finger's place instead of (800, 200).
    EXPECT_EQ(room->task->held.start(), Vec2(800, 200)) << "the start is where the tool stood";
}

TEST_F(LevelKitRulesTest, ATouchEndRunsTheReleaseTheDropOrTheWayBackThenTheLiftRules) {
    struct Case {
        const char* name;
        std::function<void(RulesTask&)> rules;
        std::vector<Touch> script;
        Log log;
        int z = 0;          // of piece 1 at the end
        Vec2 at{200, 200};  // piece 1, 30 frames after the script
    };
    // (200, 600) is the centre of the first target. (350, 400) lies outside that target's box of
    // 150 to 250 by 550 to 650, so a touch end there is a miss.
    const Vec2 piece{200, 200}, onTarget{200, 600}, short_{350, 400}, none{900, 900};
    // The written return type is needed: a lambda's deduced type drops the reference, and the
    // options the cases chain on, such as dropOnRelease(), would then not be set on the task's own
    // rule.
    const auto dropping = [](RulesTask& t) -> StepRule& {
        return t.drag(0, {t.pieces[0]})
            .pickSound(levelkit::PickSound::None)
            .onto(t.targets[0])
            .hit([&t](int i, int target) { t.note("hit on " + std::to_string(target), i); })
            .missed(t.noting("missed"));
    };
    const Case cases[] = {
        {"a drop on the move",
         [&](RulesTask& t) { dropping(t); },
         {{'b', piece}, {'m', onTarget}, {'e', onTarget}},
         {"hit on 1 1"},
         0,
         onTarget},
        {"a drop on release does not hit on the move",
         [&](RulesTask& t) { dropping(t).dropOnRelease(); },
         {{'b', piece}, {'m', onTarget}},
         {},
         0,
         onTarget},
        {"... but at the touch end",
         [&](RulesTask& t) { dropping(t).dropOnRelease(); },
         {{'b', piece}, {'m', onTarget}, {'e', onTarget}},
         {"hit on 1 1"},
         0,
         onTarget},
        {"a release short of the target goes back",
         [&](RulesTask& t) { dropping(t).dropOnRelease(); },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"missed 1"}},
        {"the release runs first",
         [&](RulesTask& t) { dropping(t).released(t.noting("released")); },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"released 1", "missed 1"}},
        {"a miss ends once however often the touch end comes",
         [&](RulesTask& t) { dropping(t); },
         {{'b', piece}, {'m', short_}, {'e', short_}, {'E', short_}, {'E', short_}},
         {"missed 1"}},
        {"a touch end with nothing held sends nothing back",
         [&](RulesTask& t) { dropping(t); },
         {{'E', short_}},
         {}},
        {"lift rules after the held piece's end, and with nothing held",
         [&](RulesTask& t) {
             // Written before the drag rule, yet it runs after the miss. It is given the index of
             // the piece just let go, 1, and 0 on the later touch end with nothing in hand. The
             // lift rule for step 1 stays silent because the step is still 0.
             t.lift(0).picked(t.noting("lift"));
             dropping(t);
             t.lift(1).picked(t.noting("lift at step 1"));
         },
         {{'b', piece}, {'m', short_}, {'e', short_}, {'b', none}, {'E', none}},
         {"missed 1", "lift 1", "lift 0"}},
        {"raised, then lowered to 3 on a miss",
         [&](RulesTask& t) { dropping(t).raise(10).lowerTo(3); },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"missed 1"},
         3},
        {"raised and lowered to 0 on a miss",
         [&](RulesTask& t) { dropping(t).raise(10).lowerOnMiss(); },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"missed 1"},
         0},
        {"raised and kept up",
         [&](RulesTask& t) { dropping(t).raise(10); },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"missed 1"},
         10},
        {"a miss that stays",
         [&](RulesTask& t) { dropping(t).stays(); },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"missed 1"},
         0,
         short_},
        {"back to a rest point in its own time",
         [&](RulesTask& t) {
             // 0.4 s is 24 frames, so the piece has arrived by the check after 30. A longer time
             // here would need more frames there.
             dropping(t).backTo({100, 100}).backIn(0.4f);
         },
         {{'b', piece}, {'m', short_}, {'e', short_}},
         {"missed 1"},
         0,
         Vec2(100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openWith(c.rules);
        play(c.script);
        // Compared before the 30 frames run, so a missed action has to come at the touch end
        // itself and not after the way back. Position and z order are read afterwards, once the
        // piece is at rest.
        EXPECT_EQ(log, c.log);
        tick(30);
        EXPECT_EQ(room->task->pieces[0]->getLocalZOrder(), c.z);
        EXPECT_EQ(room->task->pieces[0]->getPosition(), c.at);
    }
}

// A piece picked again on its way back returns, after the next miss, to
// where that pick found it, not to where the first pick did.
TEST_F(LevelKitRulesTest, APickOnTheWayBackTakesANewStart) {
    openWith([](RulesTask& t) { t.drag(0, {t.pieces[0]}); });
    engine::Node* piece = room->task->pieces[0];
    // Six frames leave the piece between (350, 400) and its home. The check below makes sure of
    // that; a piece already home would make the rest of the test pass without proving anything.
    play({{'b', {200, 200}}, {'m', {350, 400}}, {'e', {350, 400}}, {'t', {6, 0}}});
    const Vec2 onTheWay = piece->getPosition();
    ASSERT_NE(onTheWay, Vec2(200, 200));
    // Picked and let go at the same point, so the second return has nowhere to go. Had the first
    // start or the first return move survived the pick, the 30 frames would carry the piece on to
    // (200, 200).
    play({{'b', onTheWay}, {'e', onTheWay}, {'t', {30, 0}}});
    EXPECT_EQ(piece->getPosition(), onTheWay);
}

// A route may pass every move to a task, held or not: once its piece is let
// go (back home, or on its way there) a move does not take it again.
TEST_F(LevelKitRulesTest, AMoveAfterTheHoldEndedMovesNothing) {
    const struct {
        const char* name;
        // 3 frames catch the return move still running, 40 are enough for it to be over.
        int framesAfterTheEnd;
    } cases[] = {{"on its way back", 3}, {"back home", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openWith([](RulesTask& t) { t.drag(0, {t.pieces[0]}); });
        engine::Node* piece = room->task->pieces[0];
        play({{'b', {200, 200}},
              {'m', {350, 400}},
              {'e', {350, 400}},
              {'t', {static_cast<float>(c.framesAfterTheEnd), 0}}});
        const Vec2 before = piece->getPosition();
        // Calls the task directly, past the room. No frame runs between the two position reads, so
        // the return move cannot account for a difference; only this call could.
        room->task->moved({600, 600});
        EXPECT_EQ(piece->getPosition(), before);
        EXPECT_FALSE(room->task->held.isDragging());
    }
}

// Each return move is the tree a level wrote by hand for it; the rule's
// and the hand-built one run side by side from the same point and must
// agree on every frame, the missed-when-back call included.
TEST_F(LevelKitRulesTest, AReturnMoveRunsAsTheTreeWrittenOutByHand) {
    using engine::FiniteTimeAction;
    const Vec2 start{200, 200}, from{350, 400};
    struct Case {
        const char* name;
        // In order: the wait before, the seconds of the move, the wait after it, the opacity to
        // fade to if there is one, the seconds of the fade, and whether it hides at the end. {0,
        // 0.5, 0.1, 255, 0.5, false} is a 0.5 s move, a 0.1 s wait and a 0.5 s fade, 1.1 s in all.
        levelkit::ReturnMove move;
        std::function<FiniteTimeAction*(std::function<void()>)> byHand;
    };
    const Case cases[] = {
        {"a lone move",
         {0.f, 0.1f, 0.f, std::nullopt, 0.f, false},
         [&](std::function<void()>) { return act::moveTo(0.1f, start); }},
        {"a move, a wait and a fade",
         {0.f, 0.5f, 0.1f, 255, 0.5f, false},
         [&](std::function<void()> back) {
             return act::seq(act::moveTo(0.5f, start), act::wait(0.1f), act::fadeTo(0.5f, 255),
                             act::call(std::move(back)));
         }},
        {"a move and a fade",
         {0.f, 0.5f, 0.f, 128, 0.2f, false},
         [&](std::function<void()> back) {
             return act::seq(act::moveTo(0.5f, start), act::fadeTo(0.2f, 128),
                             act::call(std::move(back)));
         }},
        {"a wait, a move, then hidden",
         {0.1f, 0.5f, 0.f, std::nullopt, 0.f, true},
         [&](std::function<void()> back) {
             return act::seq(act::wait(0.1f), act::moveTo(0.5f, start), act::hide(),
                             act::call(std::move(back)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int backAt = -1, handBackAt = -1, frame = 0;
        // True when the return is more than a lone move. fadeTo is tested for being present, not
        // for its value, so a fade to opacity 0 would count as well.
        const bool calls =
            c.move.before > 0.f || c.move.after > 0.f || c.move.fadeTo || c.move.hides;
        openWith([&](RulesTask& t) {
            StepRule& rule = t.drag(0, {t.pieces[0]}).onto(t.targets[0]).back(c.move);
            if (calls) rule.missedWhenBack([&](int) { backAt = frame; });
        });
        RulesTask* t = room->task;
        // The second tool is named in no rule, so the hand-built tree alone moves it.
        engine::Sprite* twin = t->tools[1];
        // Both start at 60 so that a fade to 255 or 128 has a distance to cover; from full
        // opacity, a fade to 255 would look the same whether it ran or not.
        t->pieces[0]->setOpacity(60);
        twin->setOpacity(60);
        room->touchBegan(start);
        room->touchMoved(from);
        twin->setPosition(from);
        room->touchEnded(from);
        // Started right after the touch end and before any frame, from the point the finger left
        // the piece at. One frame between the two starts would make every comparison below fail.
        twin->runAction(c.byHand([&] { handBackAt = frame; }));
        // The whole return has to be one action. Separate move and fade actions could look alike
        // on screen but would not be stopped as one.
        EXPECT_EQ(t->pieces[0]->getNumberOfRunningActions(), 1);
        // 90 frames are 1.5 s, longer than the longest case of 1.1 s. The counter is raised before
        // the tick, so a callback that runs inside it records the frame being compared.
        for (frame = 1; frame <= 90; ++frame) {
            tick();
            ASSERT_EQ(t->pieces[0]->getPosition(), twin->getPosition()) << frame;
            ASSERT_EQ(t->pieces[0]->getOpacity(), twin->getOpacity()) << frame;
            ASSERT_EQ(t->pieces[0]->isVisible(), twin->isVisible()) << frame;
        }
        // Equal frames mean the call came at the same point of both trees; for the lone move it is
        // -1 on both sides.
        EXPECT_EQ(backAt, handBackAt);
        EXPECT_EQ(t->pieces[0]->getPosition(), start);
    }
}

// A move rule runs at every move that reaches the task, a piece held or
// not, after the held piece's own move; a touch that begins or ends runs
// none. 'M' hands the task a move directly, as a route that passes every
// move on does.
TEST_F(LevelKitRulesTest, AMoveRuleRunsAtEveryMoveHeldOrNot) {
    struct Case {
        const char* name;
        std::function<void(RulesTask&)> rules;
        std::vector<Touch> script;
        Log log;
    };
    const auto movesNoted = [](RulesTask& t, int step) {
        t.everyMove(step).movingAt([&t](int i, Vec2) { t.note("every move", i); });
    };
    const Vec2 piece{200, 200}, away{350, 400}, target{200, 600};
    const Case cases[] = {
        {"nothing held: index 0",
         [&](RulesTask& t) { movesNoted(t, 0); },
         {{'M', away}},
         {"every move 0"}},
        {"held: after the piece's own move",
         [&](RulesTask& t) {
             t.drag(0, {t.pieces[0]})
                 .pickSound(levelkit::PickSound::None)
                 .moving(t.noting("drag moving"));
             // The move rule gets the index of the held piece, here 1, and runs after the drag's
             // own moving action.
             movesNoted(t, 0);
         },
         {{'b', piece}, {'m', away}},
         {"drag moving 1", "every move 1"}},
        {"a move that drops the piece: nothing held any more",
         [&](RulesTask& t) {
             // The move onto the target drops the piece, and the hold is over before the move
             // rules run. That is why the second entry says 0 although the touch began with piece
             // 1 in hand.
             t.drag(0, {t.pieces[0]})
                 .pickSound(levelkit::PickSound::None)
                 .onto(t.targets[0])
                 .hit([&t](int i, int) { t.note("hit", i); });
             movesNoted(t, 0);
         },
         {{'b', piece}, {'m', target}},
         {"hit 1", "every move 0"}},
        {"another step: nothing", [&](RulesTask& t) { movesNoted(t, 1); }, {{'M', away}}, {}},
        {"every step",
         [&](RulesTask& t) { movesNoted(t, levelkit::kAnyStep); },
         {{'s', {3, 0}}, {'M', away}},
         {"every move 0"}},
        {"a touch that begins or ends: nothing",
         [&](RulesTask& t) { movesNoted(t, 0); },
         {{'b', piece}, {'E', piece}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openWith(c.rules);
        // 'M' is unknown to play(), so it is handled here; the other touches go through play() one
        // at a time to keep the script's order.
        for (const Touch& t : c.script)
            if (t.phase == 'M')
                room->task->moved(t.at);
            else
                play({t});
        EXPECT_EQ(log, c.log);
    }
}

// A tap rule hands its action the touch point first, then runs its picked
// action, for each piece it taps.
TEST_F(LevelKitRulesTest, ATapRuleGivesTheTouchPointBeforeItsPickedAction) {
    openWith([](RulesTask& t) {
        t.tap(0, {t.pieces[0], t.pieces[1]})
            .every()
            .pickedAt([&t](int i, Vec2 p) {
                t.log->push_back("at " + std::to_string(i) + " " +
                                 std::to_string(static_cast<int>(p.x)) + "," +
                                 std::to_string(static_cast<int>(p.y)));
            })
            .picked(t.noting("tap"));
    });
    // Off the pieces' centre on purpose: (205, 195) in the log shows the action gets the touch
    // point and not the piece's position, (200, 200). Both actions of one piece run before the
    // next piece is tapped.
    play({{'b', {205, 195}}});
    EXPECT_EQ(log, (Log{"at 1 205,195", "tap 1", "at 2 205,195", "tap 2"}));
}

}  // namespace
