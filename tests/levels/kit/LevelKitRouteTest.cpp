// Which task of a room takes a touch (levels/kit/TouchRoute.h), on a room of
// five tasks run in a real scene: the three shapes of route the cleaning
// rooms use, the room's own rules before or after the tasks, the stop of
// the work sound at a touch end, and that a route which hands every touch
// end to a task never plays a miss twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "LevelKitFixture.h"
#include "engine/Act.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "levels/kit/RoomTools.h"
#include "levels/kit/TaskRoom.h"

using engine::Vec2;
using levelkit::RouteRest;
using levelkit::SoundAtEnd;
using levelkit::TouchRoute;

namespace {

using Log = std::vector<std::string>;

// The room's tools, in the room above: two kinds of scale, a tag or none,
// resting or parked.
const levelkit::RoomToolRow kTools[] = {
    {"test duster.png", 0.6f, false, std::nullopt, true},
    {"test marker.png", 0.75f, false, -1, false},
    {"test wiper.png", 0.75f, true, 1, true},
};

// A popup with one piece to drag onto one target; it logs the touches the
// room gives it and what its rule does.
class RouteTask : public levelkit::Task {
public:
    explicit RouteTask(Sprite* object) { setRoomObjects({object}); }

    bool flag = false;  // what the route's test of this case reads
    Log* log = nullptr;

    void began(Vec2 p) override {
        note("began");
        Task::began(p);
    }
    void moved(Vec2 p) override {
        note("moved");
        Task::moved(p);
    }
    void ended(Vec2 p) override {
        note("ended");
        Task::ended(p);
    }

private:
    void note(const char* what) { log->push_back(std::to_string(number()) + " " + what); }
    bool build() override {
        setOpening({"open.mp3", 0.5f, "then.mp3"});
        Sprite* piece = add("no such picture.png", {200, 200});
        Sprite* target = add("no such picture.png", {200, 600});
        drag(0, {piece})
            .pickSound(levelkit::PickSound::None)
            .onto(target)
            .hit([this](int, int) { note("hit"); })
            .missed([this](int) { note("missed"); });
        return true;
    }
};

bool flagged(const levelkit::Task& t) {
    return static_cast<const RouteTask&>(t).flag;
}

std::function<void(class RouteRoom&)> gRoute;

class RouteRoom : public levelkit::LevelScene<RouteRoom, 5, levelkit::TaskRoom> {
public:
    RouteRoom() = default;
    using TaskRoom::markOpen;
    using TaskRoom::roomBook;
    using TaskRoom::roomDrag;
    using TaskRoom::setRoute;
    using TaskRoom::touchBegan;
    using TaskRoom::touchEnded;
    using TaskRoom::touchMoved;

    RouteTask* tasks[5] = {};
    Sprite* dust = nullptr;  // the room's own piece
    levelkit::RoomTools tools;
    Log log;

private:
    bool buildRoom() override {
        background = addSprite(this, "no such picture.png", {512, 384});
        for (int n = 1; n <= 5; ++n) {
            tasks[n - 1] =
                addTask<RouteTask>(addSprite(this, "no such picture.png", {150.f * n, 700}));
            if (tasks[n - 1] == nullptr) return false;
            tasks[n - 1]->log = &log;
        }
        dust = addSprite(this, "no such picture.png", {900, 100});
        Sprite* bin = addSprite(this, "no such picture.png", {900, 400});
        roomDrag(0, {dust})
            .pickSound(levelkit::PickSound::None)
            .onto(bin)
            .picked([this](int) { log.push_back("room picked"); })
            .hit([this](int, int) { log.push_back("room hit"); })
            .missed([this](int) { log.push_back("room missed"); });
        if (!tools.build(*this, kTools, {1300, 180}, {830, 180}, 51)) return false;
        if (gRoute) gRoute(*this);
        return true;
    }
};

using kittest::Touch;

// Besides the common moves: 'o' opens task at.x by its room object and
// waits until it is open and the lock is over; 'f' sets the flag of task
// at.x.
const Vec2 kPiece{200, 200}, kTarget{200, 600}, kShort{350, 400}, kDust{900, 100}, kBin{900, 400};
Vec2 objectOf(int n) {
    return {150.f * n, 700};
}

class LevelKitRouteTest : public kittest::KitScene {
protected:
    void TearDown() override {
        gRoute = nullptr;
        KitScene::TearDown();
    }
    void make(std::function<void(RouteRoom&)> route) {
        gRoute = std::move(route);
        room = addRoom<RouteRoom>();
        ASSERT_NE(room, nullptr);
    }
    RouteTask* task(int n) const { return room->tasks[n - 1]; }
    void play(const std::vector<Touch>& script) {
        for (const Touch& t : script) {
            if (playCommon(*room, t)) continue;
            const int n = static_cast<int>(t.at.x);
            if (t.phase == 'f') task(n)->flag = true;
            if (t.phase != 'o') continue;
            room->touchBegan(objectOf(n));
            ASSERT_GT(tickUntil([&] { return task(n)->isOpen(); }, 120), 0);
            tick(31);
        }
    }
    RouteRoom* room = nullptr;
};

// A store room: the tasks in play take the touch in the rows' order, the
// room's rules take what no task takes, and the room tap comes after
// whatever took the touch, while another popup is still shutting.
void storeRoute(RouteRoom& room) {
    TouchRoute route;
    route.began = {{3, flagged}, {1, flagged}, {levelkit::kEveryTask, flagged}};
    route.moved = {{levelkit::kEveryTask, flagged}};
    route.ended = route.moved;
    route.rest = RouteRest::RoomRules;
    route.stop = SoundAtEnd::Always;
    route.roomTap.locks = false;
    route.roomTap.needsAllShut = false;
    route.roomTapAfter = [&room] {
        for (const RouteTask* t : room.tasks)
            if (t->flag) return false;
        return true;
    };
    room.setRoute(std::move(route));
}

// A third floor: the task the room tap marked takes every touch; a room tap
// needs no arrow and no lock, marks the task and runs the room's own step.
void floorRoute(RouteRoom& room) {
    TouchRoute route;
    route.began = {{levelkit::kEveryTask, levelkit::isMarkedOpen}};
    route.moved = route.began;
    route.ended = route.began;
    route.rest = RouteRest::Nothing;
    route.stop = SoundAtEnd::Always;
    route.roomTap = {false, false, false, true, [&room](levelkit::Task& t) {
                         room.log.push_back("tapped " + std::to_string(t.number()));
                     }};
    route.roomTapAfter = [&room] { return room.markedTask() == 0; };
    room.setRoute(std::move(route));
}

// A garage: the open task takes the touch and every touch end; the moves go
// to the first flagged task of the rows, 2 before 1.
void garageRoute(RouteRoom& room) {
    TouchRoute route;
    route.moved = {{2, flagged}, {1, flagged}, {4, levelkit::isHolding}};
    route.ended = levelkit::toOpenTask();
    room.setRoute(std::move(route));
}

TEST_F(LevelKitRouteTest, EachRouteGivesATouchToTheTaskItsRowsName) {
    struct Case {
        const char* name;
        std::function<void(RouteRoom&)> route;
        std::vector<Touch> script;
        Log log;
        int marked = 0;
    };
    const Case cases[] = {
        {"no route: the open task while it holds",
         nullptr,
         {{'o', {2, 0}}, {'b', kPiece}, {'m', kShort}, {'e', kShort}, {'m', kShort}, {'e', kShort}},
         {"2 began", "2 moved", "2 ended", "2 missed"}},
        {"store: the first row whose task passes",
         storeRoute,
         {{'f', {1, 0}}, {'f', {3, 0}}, {'b', kPiece}, {'m', kShort}, {'e', kShort}},
         {"3 began", "1 moved", "1 ended"}},
        {"store: every task in number order",
         storeRoute,
         {{'f', {4, 0}}, {'f', {5, 0}}, {'b', kPiece}, {'m', kTarget}},
         {"4 began", "4 moved", "4 hit"}},
        {"store: no task in play, the room's rules",
         storeRoute,
         {{'b', kDust}, {'m', kShort}, {'e', kShort}, {'t', {30, 0}}, {'b', kDust}, {'m', kBin}},
         {"room picked", "room missed", "room picked", "room hit"}},
        {"floor: a room tap marks its task, which then takes every touch",
         floorRoute,
         {{'b', objectOf(3)}, {'b', kPiece}, {'m', kShort}, {'e', kShort}, {'e', kShort}},
         {"tapped 3", "3 began", "3 moved", "3 ended", "3 missed", "3 ended"},
         3},
        {"floor: no room tap while a task is marked",
         floorRoute,
         {{'b', objectOf(3)}, {'b', objectOf(4)}},
         {"tapped 3", "3 began"},
         3},
        {"garage: every touch end to the open task, a miss once",
         garageRoute,
         {{'o', {4, 0}},
          {'b', kPiece},
          {'m', kShort},
          {'e', kShort},
          {'b', {900, 900}},
          {'e', kShort}},
         {"4 began", "4 moved", "4 ended", "4 missed", "4 began", "4 ended"}},
        {"garage: the moves to the rows' first task",
         garageRoute,
         {{'o', {4, 0}}, {'f', {1, 0}}, {'f', {2, 0}}, {'b', kPiece}, {'m', kShort}},
         {"4 began", "2 moved"}},
        {"garage: no task for a move", garageRoute, {{'o', {4, 0}}, {'m', kShort}}, {}},
        {"every move to the open task, holding or not",
         [](RouteRoom& room) {
             TouchRoute route;
             route.moved = levelkit::toOpenTask();
             room.setRoute(std::move(route));
         },
         {{'o', {2, 0}}, {'m', kShort}, {'b', kPiece}, {'m', kShort}, {'e', kShort}, {'e', kShort}},
         {"2 moved", "2 began", "2 moved", "2 ended", "2 missed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make(c.route);
        play(c.script);
        EXPECT_EQ(room->log, c.log);
        EXPECT_EQ(room->markedTask(), c.marked);
    }
}

TEST_F(LevelKitRouteTest, AStoreRoomTapOpensAnotherPopupWhileTheFirstStillOpens) {
    make(storeRoute);
    room->touchBegan(objectOf(2));
    tick(5);
    room->touchBegan(objectOf(3));
    tick(60);
    EXPECT_TRUE(task(2)->isOpen());
    EXPECT_TRUE(task(3)->isOpen());
}

TEST_F(LevelKitRouteTest, AMarkGoesAfterItsTimeUnlessAnotherTaskIsMarked) {
    struct Case {
        const char* name;
        int markBefore;  // marked again before the time is up (0: none)
        int frames;
        int marked;
    };
    const Case cases[] = {
        {"before its time", 0, 25, 3},
        {"after its time", 0, 35, 0},
        {"another task marked meanwhile", 4, 35, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make(floorRoute);
        room->touchBegan(objectOf(3));
        room->unmarkAfter(3, 0.5f);
        if (c.markBefore != 0) room->markOpen(c.markBefore);
        tick(c.frames);
        EXPECT_EQ(room->markedTask(), c.marked);
    }
}

// The room's rules before the tasks: only while every popup is shut, and
// for the moves and the end of the piece they hold.
TEST_F(LevelKitRouteTest, RoomRulesFirstTakeTouchesWhileEveryPopupIsShut) {
    const auto route = [](RouteRoom& r) {
        TouchRoute t;
        t.rest = RouteRest::RoomRulesFirst;
        r.setRoute(std::move(t));
    };
    struct Case {
        const char* name;
        std::vector<Touch> script;
        Log log;
    };
    const Case cases[] = {
        {"all shut: the room's piece",
         {{'b', kDust}, {'m', kShort}, {'e', kShort}},
         {"room picked", "room missed"}},
        {"all shut, nothing of the room's: a room tap",
         {{'b', objectOf(5)}, {'t', {60, 0}}, {'b', kPiece}},
         {"5 began"}},
        {"a popup open: the task",
         {{'o', {1, 0}}, {'b', kDust}, {'b', kPiece}, {'m', kShort}, {'e', kShort}},
         {"1 began", "1 began", "1 moved", "1 ended", "1 missed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make(route);
        play(c.script);
        EXPECT_EQ(room->log, c.log);
    }
}

TEST_F(LevelKitRouteTest, ATouchEndStopsTheWorkSoundAsTheRouteSays) {
    struct Case {
        const char* name;
        SoundAtEnd stop;
        bool holding;
        bool playsOn;
        int soundTask = 0;  // for WhileOpen; task 1 is the open one
    };
    const Case cases[] = {
        {"kept", SoundAtEnd::Keep, true, true},
        {"while holding, held", SoundAtEnd::WhenHolding, true, false},
        {"while holding, nothing held", SoundAtEnd::WhenHolding, false, true},
        {"always", SoundAtEnd::Always, false, false},
        {"while its task is open, nothing held", SoundAtEnd::WhileOpen, false, false, 1},
        {"only while its own task is open", SoundAtEnd::WhileOpen, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make([&c](RouteRoom& r) {
            TouchRoute t;
            t.stop = c.stop;
            t.soundTask = c.soundTask;
            t.ended = levelkit::toOpenTask();
            r.setRoute(std::move(t));
        });
        play({{'o', {1, 0}}});
        if (c.holding) room->touchBegan(kPiece);
        ASSERT_TRUE(
            room->playWorkSound({"test saw.mp3", levelkit::WorkSound::kUntilStopped, true}));
        room->touchEnded(kShort);
        EXPECT_EQ(room->workSound.isPlaying(), c.playsOn);
    }
}

// On a board whose factors differ (sx 2, sy 1.5), so that a scale taken
// from the wrong factor shows.
class LevelKitRoomToolsTest : public kittest::KitScene {
protected:
    void beforeScene() override {
        engine::GLView* view = engine::GLView::create("tools");
        view->setDesignResolutionSize(2048, 1152, engine::ResolutionPolicy::ExactFit);
        director().setOpenGLView(view);
    }
    void SetUp() override {
        KitScene::SetUp();
        room = addRoom<RouteRoom>();
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(room->board().sx, 2.f);
        ASSERT_EQ(room->board().sy, 1.5f);
    }
    RouteRoom* room = nullptr;
};

TEST_F(LevelKitRoomToolsTest, ToolsAreBuiltInRowOrderAboveThePopups) {
    struct Expected {
        float scaleX, scaleY;
        int tag;
        Vec2 at;
    };
    const float mean = 0.75f * 1.75f;
    const Expected expected[] = {
        {0.6f * 2, 0.6f * 1.5f, -1, {2600, 270}},
        {0.75f * 2, 0.75f * 1.5f, -1, levelkit::kParkPosition},
        {mean, mean, 1, {2600, 270}},
    };
    const auto& children = room->getChildren();
    const auto first = std::find(children.begin(), children.end(), room->tools.sprite(0));
    ASSERT_NE(first, children.end());
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        engine::Sprite* t = room->tools.sprite(n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(first[static_cast<std::ptrdiff_t>(n)], t) << "added in row order";
        EXPECT_EQ(t->getLocalZOrder(), 51);
        EXPECT_FLOAT_EQ(t->getScaleX(), expected[n].scaleX);
        EXPECT_FLOAT_EQ(t->getScaleY(), expected[n].scaleY);
        EXPECT_EQ(t->getTag(), expected[n].tag);
        EXPECT_EQ(t->getPosition(), expected[n].at);
    }
    EXPECT_EQ(room->tools.sprite(3), nullptr);
    EXPECT_EQ(room->tools.work(), Vec2(1660, 270));
}

// A slide adds a move to what the tool runs (two moves at once add up, and
// the tool stops short of the last point); a glide replaces the tool's
// glide on its way, and only that: a sound waiting on the tool still plays.
TEST_F(LevelKitRoomToolsTest, ASlideAddsAMoveAndAGlideTakesOverTheGlideOnItsWay) {
    struct Case {
        const char* name;
        bool glides;
        int thens;    // of the two moves, the `then`s that ran
        int running;  // actions on the tool just after the second move starts
        bool reachesLast;
    };
    const Case cases[] = {
        {"two slides", false, 2, 3, false},
        {"two glides", true, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const levelkit::RoomTools& tools = room->tools;
        engine::Sprite* duster = tools.sprite(0);
        bool waited = false;
        duster->runAction(act::seq(act::wait(1.f), act::call([&] { waited = true; })));
        int thens = 0;
        const auto move = [&](Vec2 to, float wait) {
            if (c.glides)
                tools.glide(0, to, wait, 0.5f, [&] { ++thens; });
            else
                tools.slide(0, to, wait, 0.5f, [&] { ++thens; });
        };
        move(tools.work(), 0.f);
        tick(10);
        move({100, 100}, 0.2f);
        EXPECT_EQ(duster->getNumberOfRunningActions(), c.running);
        tick(60);
        EXPECT_EQ(thens, c.thens);
        EXPECT_TRUE(waited);
        EXPECT_EQ(duster->getPosition() == Vec2(100, 100), c.reachesLast);
    }
}

// The room tap that asks nothing opens the task under the finger where the
// usual one is refused: while the room's input lock runs, while another
// popup is in play, and for a task whose arrow is hidden.
TEST_F(LevelKitRouteTest, AnUnguardedRoomTapOpensWhereTheUsualOneIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> before;
        bool usualOpens;
    };
    const Case cases[] = {
        {"nothing in the way", [] {}, true},
        {"the input lock runs", [this] { room->background->runAction(act::wait(1.f)); }, false},
        {"another popup in play",
         [this] {
             room->touchBegan(objectOf(1));
             ASSERT_GT(tickUntil([&] { return task(1)->isOpen(); }, 120), 0);
             tick(31);
         },
         false},
        {"the arrow is hidden",
         [this] {
             engine::Sprite* arrow = engine::Sprite::create();
             room->addChild(arrow);
             arrow->setVisible(false);
             task(2)->setArrow(arrow);
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool unguarded : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unguarded ? ", unguarded" : ", usual"));
            TearDown();
            SetUp();
            make([unguarded](RouteRoom& r) {
                TouchRoute route;
                route.began = {{levelkit::kEveryTask, flagged}};
                if (unguarded) route.roomTap = levelkit::RoomTapRule::unguarded();
                r.setRoute(std::move(route));
            });
            c.before();
            room->touchBegan(objectOf(2));
            EXPECT_EQ(tickUntil([&] { return task(2)->isOpen(); }, 120) > 0,
                      unguarded || c.usualOpens);
        }
    }
}

}  // namespace
