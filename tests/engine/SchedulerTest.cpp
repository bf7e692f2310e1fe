// Timers, per-frame updates, the posted-function queue, and the frame rule
// that actions and timers share.
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"
#include "engine/Actions.h"

using namespace engine;

namespace {

// A node whose timer methods record the frame they run in.
class Clock : public Node {
public:
    static Clock* create() { return createAutoreleased<Clock>(); }

    void ping() { pings.push_back(frame()); }
    void pong(float) { pongs.push_back(frame()); }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }

    // Each of these does something to the scheduler from inside a timer.
    void stopSelf() {
        pings.push_back(frame());
        if (pings.size() == 2) unschedule(&Clock::stopSelf);
    }
    void stopOther() { unschedule(&Clock::ping); }
    void chain() {
        pings.push_back(frame());
        scheduleOnce(&Clock::pong, 0.f);
    }
    void leave() {
        pings.push_back(frame());
        removeFromParent();
    }
    void again() {
        pings.push_back(frame());
        if (pings.size() < 3) scheduleOnce(&Clock::again, 0.f);
    }

    static unsigned long long frame() { return Director::instance().getFrameCount(); }

    std::vector<unsigned long long> pings, pongs;
    int updates = 0;
    float lastDt = 0;
};

}  // namespace

class SchedulerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer_ = runLayer();
        clock_ = Clock::create();
        layer_->addChild(clock_);
        start_ = director().getFrameCount();
    }

    // Frames since the test's start for a list of recorded frame numbers.
    std::vector<unsigned long long> since(std::vector<unsigned long long> frames) const {
        for (auto& f : frames) f -= start_;
        return frames;
    }

    Layer* layer_ = nullptr;
    Clock* clock_ = nullptr;
    unsigned long long start_ = 0;
};

using Frames = std::vector<unsigned long long>;

TEST_F(SchedulerTest, SecondOneShotRequestNeitherAddsNorRestarts) {
    clock_->scheduleOnce(&Clock::ping, 1.f);
    tick(30);
    clock_->scheduleOnce(&Clock::ping, 1.f);  // must not restart the wait
    clock_->scheduleOnce(&Clock::ping, 0.1f);
    EXPECT_EQ(director().getScheduler().totalTimers(), 1u);
    tick(60);
    EXPECT_EQ(since(clock_->pings), (Frames{60}));
    EXPECT_FALSE(clock_->isScheduled(&Clock::ping));
}

TEST_F(SchedulerTest, ZeroDelayFiresOnTheNextTickNotInsideTheCall) {
    clock_->scheduleOnce(&Clock::ping, 0.f);
    EXPECT_TRUE(clock_->pings.empty());
    EXPECT_TRUE(clock_->isScheduled(&Clock::ping));
    tick();
    EXPECT_EQ(since(clock_->pings), (Frames{1}));
}

TEST_F(SchedulerTest, RepeatingTimerFirstFiresOneIntervalAfterScheduling) {
    clock_->schedule(&Clock::ping, 0.5f);
    tick(95);
    EXPECT_EQ(since(clock_->pings), (Frames{30, 60, 90}));

    // Scheduling it again only changes the interval.
    clock_->schedule(&Clock::ping, 0.25f);
    EXPECT_EQ(director().getScheduler().totalTimers(), 1u);
    tick(25);  // the time already waited counts towards the new interval
    EXPECT_EQ(since(clock_->pings), (Frames{30, 60, 90, 105, 120}));
}

TEST_F(SchedulerTest, LongFrameFiresEveryIntervalItCovers) {
    clock_->schedule(&Clock::pong, 0.1f);
    director().mainLoopTick(0.35f);
    EXPECT_EQ(clock_->pongs.size(), 3u);
}

TEST_F(SchedulerTest, IntervalWithinTheTimingToleranceFiresOnceAFrame) {
    // Intervals that the frame rule cannot tell from zero count as zero: the
    // timer fires once a frame rather than for ever inside one frame.
    for (float interval : {0.f, 1e-30f, 1e-5f, kTimeEpsilon}) {
        SCOPED_TRACE(interval);
        clock_->pongs.clear();
        start_ = director().getFrameCount();
        clock_->schedule(&Clock::pong, interval);
        tick(3);
        EXPECT_EQ(since(clock_->pongs), (Frames{1, 2, 3}));
        clock_->unschedule(&Clock::pong);
    }
}

TEST_F(SchedulerTest, LongFrameStopsFiringOnceTheNodeLeaves) {
    // A node taken out of the scene (kept for later) by its own repeating
    // timer hears no more of the intervals the same long frame covers.
    struct Leaver : Clock {
        void leaveKept() {
            pongs.push_back(frame());
            removeFromParentAndCleanup(false);
        }
    };
    auto* leaver = createAutoreleased<Leaver>();
    RefPtr<Leaver> keep(leaver);
    layer_->addChild(leaver);
    leaver->schedule(&Leaver::leaveKept, 0.1f);
    director().mainLoopTick(0.35f);
    EXPECT_EQ(leaver->pongs.size(), 1u);
    EXPECT_TRUE(leaver->isScheduled(&Leaver::leaveKept));  // paused, not dropped
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndSchedule) {
    // Unscheduling itself from inside its own callback.
    clock_->schedule(&Clock::stopSelf, 0.1f);
    tick(60);
    EXPECT_EQ(since(clock_->pings), (Frames{6, 12}));
    EXPECT_FALSE(clock_->isScheduled(&Clock::stopSelf));

    // Unscheduling another timer that would fire later in the same frame.
    clock_->pings.clear();
    start_ = director().getFrameCount();
    clock_->schedule(&Clock::stopOther, 0.5f);
    clock_->scheduleOnce(&Clock::ping, 0.5f);
    tick(60);
    EXPECT_TRUE(clock_->pings.empty());
}

TEST_F(SchedulerTest, TimersScheduledFromACallbackStartNextFrame) {
    clock_->scheduleOnce(&Clock::chain, 0.f);
    tick(3);
    EXPECT_EQ(since(clock_->pings), (Frames{1}));
    EXPECT_EQ(since(clock_->pongs), (Frames{2}));

    // A one-shot may schedule its own method again: a fresh timer.
    clock_->pings.clear();
    start_ = director().getFrameCount();
    clock_->scheduleOnce(&Clock::again, 0.f);
    tick(5);
    EXPECT_EQ(since(clock_->pings), (Frames{1, 2, 3}));
}

TEST_F(SchedulerTest, TimersOfARemovedNodeNeverFire) {
    RefPtr<Clock> keep(clock_);  // so the test can still look at it
    clock_->scheduleOnce(&Clock::ping, 0.5f);
    clock_->schedule(&Clock::pong, 0.1f);
    tick(3);
    clock_->removeFromParent();
    tick(60);
    EXPECT_TRUE(clock_->pings.empty());
    EXPECT_TRUE(clock_->pongs.empty());
    EXPECT_EQ(director().getScheduler().totalTimers(), 0u);
}

TEST_F(SchedulerTest, NodeRemovedByItsOwnTimerHearsNothingMore) {
    RefPtr<Clock> keep(clock_);
    clock_->scheduleOnce(&Clock::leave, 0.5f);
    clock_->scheduleOnce(&Clock::pong, 0.5f);  // due in the same frame, after leave
    clock_->runAction(
        Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { clock_->ping(); })));
    tick(60);
    EXPECT_EQ(since(clock_->pings), (Frames{30}));
    EXPECT_TRUE(clock_->pongs.empty());
}

TEST_F(SchedulerTest, DetachedNodeTimersWaitUntilItReturns) {
    clock_->retain();
    clock_->scheduleOnce(&Clock::ping, 0.5f);
    tick(15);
    clock_->removeFromParentAndCleanup(false);
    tick(60);
    EXPECT_TRUE(clock_->pings.empty());
    layer_->addChild(clock_);
    EXPECT_EQ(tickUntil([this] { return !clock_->pings.empty(); }), 15);
    clock_->release();
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWhileRunning) {
    clock_->scheduleUpdate();
    tick(10);
    EXPECT_EQ(clock_->updates, 10);
    EXPECT_FLOAT_EQ(clock_->lastDt, enginetest::kFrame);

    clock_->retain();
    clock_->removeFromParentAndCleanup(false);
    tick(10);
    EXPECT_EQ(clock_->updates, 10);
    layer_->addChild(clock_);
    tick(10);
    EXPECT_EQ(clock_->updates, 20);
    clock_->release();

    clock_->unscheduleUpdate();
    tick(10);
    EXPECT_EQ(clock_->updates, 20);
}

TEST_F(SchedulerTest, ActionAndTimerOfOneLengthFinishInTheSameFrame) {
    for (float length : {1.f / 60.f, 0.3f, 0.5f, 1.f, 3.5f, 5.1f}) {
        SCOPED_TRACE(length);
        Clock* clock = Clock::create();
        layer_->addChild(clock);
        unsigned long long actionFrame = 0;
        // Started between frames, as an input handler would.
        clock->runAction(Sequence::create(DelayTime::create(length),
                                          CallFunc::create([&] { actionFrame = Clock::frame(); })));
        clock->scheduleOnce(&Clock::ping, length);
        tickUntil([&] { return !clock->pings.empty(); }, 1000);
        ASSERT_EQ(clock->pings.size(), 1u);
        EXPECT_EQ(actionFrame, clock->pings[0]);
    }
}

TEST_F(SchedulerTest, WorkStartedInsideATickFirstAdvancesNextFrame) {
    // From inside a timer: the action and the timer it starts both wait a
    // frame, and still finish together.
    unsigned long long actionFrame = 0;
    clock_->runAction(CallFunc::create([&] {
        clock_->runAction(Sequence::create(
            DelayTime::create(0.1f), CallFunc::create([&] { actionFrame = Clock::frame(); })));
        clock_->scheduleOnce(&Clock::ping, 0.1f);
    }));
    tick(10);
    EXPECT_EQ(since({actionFrame}), (Frames{7}));
    EXPECT_EQ(since(clock_->pings), (Frames{7}));
}

TEST_F(SchedulerTest, WithinAFrameActionsRunBeforeTimers) {
    std::vector<std::string> order;
    struct Recorder : Node {
        std::vector<std::string>* order = nullptr;
        void fire() { order->push_back("timer"); }
        void update(float) override { order->push_back("update"); }
    };
    auto* r = createAutoreleased<Recorder>();
    r->order = &order;
    layer_->addChild(r);
    r->scheduleOnce(&Recorder::fire, 0.f);
    r->runAction(CallFunc::create([&] { order.push_back("action"); }));
    director().getScheduler().runOnEngineThread([&] { order.push_back("posted"); });
    r->scheduleUpdate();
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "update", "action", "timer"}));
}

TEST_F(SchedulerTest, PostedFunctionsRunInOrderOnTheNextTick) {
    std::vector<int> ran;
    Scheduler& scheduler = director().getScheduler();
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) scheduler.runOnEngineThread([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    scheduler.runOnEngineThread([&] {
        // Posted while the queue drains: waits for the following tick.
        scheduler.runOnEngineThread([&ran] { ran.push_back(1000); });
    });
    EXPECT_TRUE(ran.empty());
    tick();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    tick();
    EXPECT_EQ(ran.back(), 1000);
}

TEST_F(SchedulerTest, DestroyedNodeTakesItsTimersAlong) {
    Clock* loose = Clock::create();  // never added: freed by the pool
    loose->scheduleOnce(&Clock::ping, 0.f);
    loose->schedule(&Clock::pong, 0.1f);
    loose->scheduleUpdate();
    tick();
    EXPECT_EQ(director().getScheduler().totalTimers(), 0u);
    tick(10);
}
