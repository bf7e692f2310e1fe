// Actions: exact end values, easing curves, composition and the carrying of
// leftover time, and the safety of callbacks that change what is running.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "TestSupport.h"
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::kFrame;

// A tick is a frame of 1/60 s, so the frame counts in these tests are seconds times 60: half a
// second is tick(30).
class ActionTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer_ = runLayer();
    }

    Node* addNode() {
        Node* node = Node::create();
        layer_->addChild(node);
        return node;
    }

    // Runs the action on the node and ticks until it has none left.
    int runToEnd(Node* node, Action* action, int limit = 10000) {
        // The wait covers whatever else still runs on the node, not just this action. The result
        // is the number of frames it took, which some tests compare exactly; the limit keeps an
        // action that does not end from hanging the test.
        node->runAction(action);
        return tickUntil([node] { return node->getNumberOfRunningActions() == 0; }, limit);
    }

    Layer* layer_ = nullptr;
};

// --- easing curves -----------------------------------------------------------------

TEST(EasingTest, CurvesStartAtZeroAndEndExactlyAtOne) {
    struct Curve {
        const char* name;
        std::function<float(float)> f;
    } curves[] = {
        {"backIn", easing::backIn},
        {"backOut", easing::backOut},
        {"backInOut", easing::backInOut},
        {"bounceIn", easing::bounceIn},
        {"bounceOut", easing::bounceOut},
        {"elasticOut 0.3", [](float t) { return easing::elasticOut(t, 0.3f); }},
        {"elasticOut 0.45", [](float t) { return easing::elasticOut(t, 0.45f); }},
    };
    // The comparison is exact on purpose. A curve that ended at 0.9999999 would leave a scale or
    // position just beside its target, and code that tests for equality would miss the end.
    for (const Curve& c : curves) {
        EXPECT_EQ(c.f(0.f), 0.f) << c.name;
        EXPECT_EQ(c.f(1.f), 1.f) << c.name;
    }
    // The shapes that make them what they are.
    EXPECT_LT(easing::backIn(0.2f), 0.f);   // pulls back first
    EXPECT_GT(easing::backOut(0.8f), 1.f);  // overshoots, then settles
    EXPECT_NEAR(easing::backInOut(0.5f), 0.5f, 1e-5f);
    // In the usual form of this curve the first arc is 7.5625 * t * t, and 2.75 squared is 7.5625,
    // so at t = 1 / 2.75 it gives 1.
    EXPECT_NEAR(easing::bounceOut(1.f / 2.75f), 1.f, 1e-5f);  // first touch-down
    // With the usual formula this is 2^-1 * sin(30 degrees) + 1 = 1.25, so the curve has passed
    // its target after a tenth of the time.
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1.f);
    // Unlike the back and elastic curves, the bounces must stay within their range. The small
    // tolerance allows for float rounding.
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_GE(easing::bounceIn(t), -1e-6f);
        EXPECT_LE(easing::bounceOut(t), 1.f + 1e-6f);
    }
}

// --- exact end values --------------------------------------------------------------

TEST_F(ActionTest, EveryActionEndsExactlyOnItsTarget) {
    using Wrap = std::function<ActionInterval*(ActionInterval*)>;
    // Each wrapper puts the same action under another curve; the linear one hands it back as it is
    // and serves as the plain case.
    const std::pair<const char*, Wrap> wraps[] = {
        {"linear", [](ActionInterval* a) { return a; }},
        {"backIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"backOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"backInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"bounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"bounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"elasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); }},
        {"easeIn", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }},
    };
    for (const auto& [name, wrap] : wraps) {
        SCOPED_TRACE(name);
        Node* node = addNode();
        node->setScale(0.f);
        // Start values such as 37.3 and 13.7 have no exact float form, so adding up steps or
        // computing start plus difference may miss the target by a rounding error. The exact
        // comparisons below fail unless the end value is met precisely.
        node->setPosition(37.3f, 11.1f);
        node->setOpacity(3);
        node->setRotation(13.7f);
        // The four actions end in different frames (42, 33, 18 and 27), so an action that has
        // finished must also keep its value while others still run.
        node->runAction(wrap(ScaleTo::create(0.7f, 1.f)));
        node->runAction(wrap(MoveTo::create(0.55f, {0.f, 512.f})));
        node->runAction(wrap(FadeIn::create(0.3f)));
        node->runAction(wrap(RotateTo::create(0.45f, 90.f)));
        tickUntil([node] { return node->getNumberOfRunningActions() == 0; });
        EXPECT_EQ(node->getScaleX(), 1.f);
        EXPECT_EQ(node->getScaleY(), 1.f);
        EXPECT_EQ(node->getPositionX(), 0.f);
        EXPECT_EQ(node->getPositionY(), 512.f);
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_EQ(node->getRotation(), 90.f);
    }
}

TEST_F(ActionTest, OvershootingEaseReachesItsTargetOnlyAtTheEnd) {
    // A task popup opening with a back-out scale counts as open when its
    // scale equals the open scale: that must not happen while it still runs.
    Node* node = addNode();
    node->setScale(0.f);
    node->setOpacity(0);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.f)));
    node->runAction(EaseElasticOut::create(MoveTo::create(0.5f, {100, 0}), 0.3f));
    node->runAction(EaseBackOut::create(FadeIn::create(0.5f)));
    float peakScale = 0.f, peakX = 0.f;
    int onTargetEarly = 0;
    tickUntil([&] {
        // Read before the values are compared, so that the frame in which the actions end is not
        // counted as early. The three actions last equally long and therefore end in the same
        // frame.
        const bool running = node->getNumberOfRunningActions() > 0;
        peakScale = std::max(peakScale, node->getScale());
        peakX = std::max(peakX, node->getPositionX());
        // The curve crosses 1 on its way to the overshoot. No frame on the way may give exactly
        // the target value, or a popup would count as open in the middle of its animation.
        if (running && (node->getScale() == 1.f || node->getPositionX() == 100.f)) ++onTargetEarly;
        return !running;
    });
    EXPECT_GT(peakScale, 1.f);
    EXPECT_GT(peakX, 100.f);
    EXPECT_EQ(onTargetEarly, 0);
    EXPECT_EQ(node->getScale(), 1.f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, RelativeAndOtherActionsLandOnTheirEnds) {
    Node* node = addNode();
    node->setPosition(100, 100);
    node->setScale(2, 3);
    node->setRotation(10);
    // The expected ends follow from the start values: (100, 100) + (-100, 20) = (0, 120), scales 2
    // * 0.5 = 1 and 3 * 2 = 6, and 10 + 350 = 360 degrees, which is not folded back to 0.
    node->runAction(MoveBy::create(0.4f, {-100, 20}));
    node->runAction(ScaleBy::create(0.4f, 0.5f, 2.f));
    node->runAction(RotateBy::create(0.4f, 350));
    node->runAction(TintTo::create(0.4f, 10, 20, 30));
    node->runAction(FadeTo::create(0.4f, 128));
    // The delay changes nothing on the node. It gives runToEnd an action to start, while the wait
    // also covers the five actions above.
    runToEnd(node, DelayTime::create(0.4f));
    EXPECT_EQ(node->getPosition(), Vec2(0, 120));
    EXPECT_EQ(node->getScaleX(), 1.f);
    EXPECT_EQ(node->getScaleY(), 6.f);
    EXPECT_EQ(node->getRotation(), 360.f);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, JumpHopsAboveThePathAndLandsExactly) {
    Node* node = addNode();
    node->setPosition(0, 0);
    // Two hops in one second take 30 frames each, so a hop is highest after 15 frames and back on
    // the straight path after 30. The path itself stays at y = 0, so the height read is the hop
    // alone.
    node->runAction(JumpBy::create(1.f, {100, 0}, 50, 2));
    tick(15);  // the top of the first hop
    EXPECT_NEAR(node->getPositionY(), 50.f, 0.5f);
    tick(15);  // between the hops: back on the path
    EXPECT_NEAR(node->getPositionY(), 0.f, 0.5f);
    tick(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));

    runToEnd(node, JumpTo::create(0.5f, {7, 9}, 30, 1));
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
}

TEST_F(ActionTest, RotateToTakesTheShorterWayRound) {
    Node* node = addNode();
    node->setRotation(350);
    // The plain difference is -340 degrees; the shorter way is +20. Half of it gives 360 after 30
    // frames, and the end is the angle as it was asked for, 10 and not 370.
    node->runAction(RotateTo::create(1.f, 10));
    tick(30);
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);  // through 0, not back through 180
    tick(30);
    EXPECT_EQ(node->getRotation(), 10.f);
}

TEST_F(ActionTest, InstantActionsApplyOnTheirFirstStep) {
    Node* node = addNode();
    // Both parts take no time, so the single tick below must run through the two of them.
    node->runAction(Sequence::create(Hide::create(), Place::create({4, 5})));
    EXPECT_TRUE(node->isVisible());  // nothing happens inside runAction
    tick();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(4, 5));
    runToEnd(node, Show::create());
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, OrbitCameraSquashesOnlyTheDrawing) {
    Node* node = addNode();
    node->setContentSize(Size(100, 100));
    // The RefPtr keeps the action alive after its run has ended, because reverse() is called on it
    // afterwards.
    RefPtr<OrbitCamera> orbit = OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0);
    runToEnd(node, orbit.get());
    // The turn ends at 90 degrees, where the cosine is 0. Computed in floats it would be a tiny
    // number instead, so the exact comparison also asks for a clean end value. The bounding box
    // must not follow the squash.
    EXPECT_EQ(node->getOrbitSquash(), 0.f);  // edge-on
    EXPECT_EQ(node->getBoundingBox().size, Size(100, 100));
    runToEnd(node, orbit->reverse());
    EXPECT_EQ(node->getOrbitSquash(), 1.f);
}

// --- sprites and progress bars ------------------------------------------------------

TEST_F(ActionTest, AnimateShowsEachFrameAndEndsOnTheLast) {
    Sprite* sprite = Sprite::create("start.png");
    layer_->addChild(sprite);
    auto* animation = Animation::create({"f1.png", "f2.png", "f3.png"}, 0.1f, 2);
    sprite->runAction(Animate::create(animation));

    std::vector<std::string> shown;
    tickUntil([&] {
        // A picture is noted when it differs from the last one noted, so a frame shown for several
        // ticks counts once. By the first sample "f1.png" is already up, which is why "start.png"
        // is not in the expected list.
        if (shown.empty() || shown.back() != sprite->getPicture())
            shown.push_back(sprite->getPicture());
        return sprite->getNumberOfRunningActions() == 0;
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f1.png", "f2.png",
                                               "f3.png"}));
    tick(10);
    EXPECT_EQ(sprite->getPicture(), "f3.png");  // never restores "start.png"
}

TEST_F(ActionTest, FlipsAndProgressReachTheirTargets) {
    Sprite* sprite = Sprite::create("flip.png");
    layer_->addChild(sprite);
    runToEnd(sprite, Sequence::create(FlipX::create(true), FlipY::create(true)));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    layer_->addChild(bar);
    bar->runAction(ProgressFromTo::create(1.f, 0.f, 100.f));
    tick(30);
    EXPECT_NEAR(bar->getPercentage(), 50.f, 0.1f);
    tick(30);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    // This action has no start value of its own: it begins at the percentage the bar has now, 100,
    // and goes down to 40.
    runToEnd(bar, ProgressTo::create(0.25f, 40.f));
    EXPECT_EQ(bar->getPercentage(), 40.f);
}

// --- composition and time -----------------------------------------------------------

TEST_F(ActionTest, CallAfterDelayFiresInTheFrameTheDelayEnds) {
    // The frame is the delay times 60, as in 5.1 * 60 = 306. Adding up 1/60 s in floats can fall
    // slightly short of the delay, and without a tolerance the callback would then come a frame
    // late. A delay of 0 still needs one frame, since runAction itself runs nothing.
    struct Case {
        float delay;
        int frame;
    } cases[] = {{1.f, 60}, {0.5f, 30}, {5.1f, 306}, {1.f / 60.f, 1}, {0.f, 1}};
    for (const Case& c : cases) {
        Node* node = addNode();
        int fired = 0;
        node->runAction(
            Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { ++fired; })));
        const int frame = tickUntil([&] { return fired > 0; }, 1000);
        EXPECT_EQ(frame, c.frame) << "delay " << c.delay;
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ActionTest, SequenceCountsAsRunningFromTheStart) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {10, 0})));
    // The parts of a sequence count together as one action, so a wait for zero running actions
    // does not end between the parts: 30 + 30 frames.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(tickUntil([node] { return node->getNumberOfRunningActions() == 0; }), 60);
    EXPECT_EQ(node->getPositionX(), 10.f);
}

TEST_F(ActionTest, ChainOfInstantActionsRunsInOneFrame) {
    Node* node = addNode();
    std::vector<int> calls;
    // No time is used up by a callback, so the sequence goes straight on to its next part within
    // the same step, in order.
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back(1); }),
                                     CallFunc::create([&] { calls.push_back(2); }),
                                     CallFunc::create([&] { calls.push_back(3); })));
    tick();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LaterPartsOfASequenceStartFromWhereEarlierOnesLeft) {
    Node* node = addNode();
    // The second part must take its start when its turn comes: it begins at (100, 0) and adds 50
    // to y.
    node->runAction(
        Sequence::create(MoveTo::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 50})));
    tick(60);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(ActionTest, RepeatCarriesLeftoverTimeIntoTheNextRound) {
    Node* node = addNode();
    std::vector<unsigned long long> fired;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                                        fired.push_back(director().getFrameCount());
                                                    })),
                                   4));
    // The frame count is taken after runAction and before the first tick, so after the subtraction
    // below the first tick reads as frame 1.
    const unsigned long long start = director().getFrameCount();
    // The first round is over at 0.25 s but noticed at 0.3 s; the 0.05 s left over belongs to the
    // second round, which then ends at 0.5 s, in frame 5. If the rest were dropped, the rounds
    // would end in frames 3, 6, 9 and 12. The last two ticks show that no fifth round starts.
    for (int i = 0; i < 12; ++i) director().mainLoopTick(0.1f);
    for (auto& f : fired) f -= start;
    // Rounds end at 0.25, 0.5, 0.75 and 1.0 s: frames 3, 5, 8 and 10 of
    // 0.1 s each, not every third frame.
    EXPECT_EQ(fired, (std::vector<unsigned long long>{3, 5, 8, 10}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatTakesTheLargestUnsignedCount) {
    Node* node = addNode();
    int rounds = 0;
    auto* repeat = Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })), UINT_MAX);
    // Held in a signed int, this count would turn into -1.
    EXPECT_EQ(repeat->getTimes(), 4294967295u);
    // The total is about 4.3e8 s, where neighbouring floats lie 32 s apart. Progress kept as a
    // float position in the whole duration would lose a frame of 1/60 s; the 100 rounds expected
    // after 10 s show that it does not get lost.
    EXPECT_GT(repeat->getDuration(), 4e8f);
    node->runAction(repeat);
    tick(600);
    EXPECT_EQ(rounds, 100);
    EXPECT_EQ(repeat->getCompleted(), 100u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverNeverEnds) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {1, 0}), CallFunc::create([&] { ++rounds; }))));
    // 20 seconds hold 40 rounds of half a second. Each round moves the node on by 1 from where the
    // last one left it, so x ends near 40.
    tick(60 * 20);
    EXPECT_EQ(rounds, 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(node->getPositionX(), 40.f, 1e-3f);

    // A round that takes no time runs once a frame instead of locking up.
    int instant = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++instant; })));
    tick(3);
    EXPECT_EQ(instant, 3);
}

TEST_F(ActionTest, RoundsWithinTheTimingToleranceRunOnceAFrame) {
    // A round the frame rule ends at once, even given no time, counts as a
    // round that takes no time: once a frame, never without end in one.
    for (float length : {1e-6f, 5e-5f, kTimeEpsilon}) {
        SCOPED_TRACE(length);
        Node* node = addNode();
        int rounds = 0;
        node->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(length), CallFunc::create([&] { ++rounds; }))));
        tick(3);
        EXPECT_EQ(rounds, 3);
        // The endless action must go before the next pass of the loop: its callback refers to this
        // pass's counter, which ceases to exist at the closing brace.
        node->removeFromParent();
    }
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    Node* node = addNode();
    // The move is done after 15 frames and must hold its end value while the fade goes on to frame
    // 30.
    EXPECT_EQ(runToEnd(node, Spawn::create(MoveBy::create(0.25f, {10, 0}), FadeOut::create(0.5f))),
              30);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, EasedSequenceStillRunsEveryPart) {
    Node* node = addNode();
    int called = 0;
    // The bounce curve comes close to 1 after about a third of the time and then falls back to
    // about 0.75, which takes the second move backwards to half its way. The callback sits at the
    // middle of the sequence and must not be run again by this.
    runToEnd(node, EaseBounceOut::create(Sequence::create(MoveTo::create(0.3f, {30, 0}),
                                                          CallFunc::create([&] { ++called; }),
                                                          MoveTo::create(0.3f, {30, 60}))));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 60));
}

TEST_F(ActionTest, CloneRunsIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    b->setPositionY(5);
    auto* move = MoveBy::create(0.5f, {10, 0});
    a->runAction(move);
    // The clone has its own target, start and elapsed time. Node b begins at y = 5 and must end at
    // (10, 5), so nothing of a's run may show in it.
    b->runAction(move->clone());
    tick(30);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(b->getPosition(), Vec2(10, 5));
}

TEST_F(ActionTest, ConcurrentMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    node->runAction(JumpBy::create(0.5f, {0, 20}, 5, 1));
    tick(15);
    // Moves must add their step to the position they find. If they wrote start plus progress
    // instead, the drag would be undone and one move would overwrite the other; here 10 + 100 =
    // 110 and 20 remain.
    node->setPositionX(node->getPositionX() + 100);  // a drag while both run
    tick(15);
    EXPECT_NEAR(node->getPositionX(), 110.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20.f, 1e-3f);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* move = MoveBy::create(1, {10, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RunningTheSameActionAgainRestartsIt) {
    Node* node = addNode();
    Action* move = MoveBy::create(0.5f, {10, 0});
    node->runAction(move);
    tick(15);
    // The action object is already on the node, so it starts over in place instead of being added
    // a second time: the count stays at 1.
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);  // 5 from the first run, 10 from the second
}

// --- callbacks that change what runs -------------------------------------------------

TEST_F(ActionTest, StoppingFromInsideACallbackEndsTheSequenceThere) {
    Node* node = addNode();
    Node* other = addNode();
    bool later = false;
    other->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         // Both stops happen while the scheduler is stepping
                                         // actions, one for another node and one for the very
                                         // sequence that is calling. The second callback would
                                         // otherwise follow in the same frame, so the sequence has
                                         // to notice that it was stopped before it goes on.
                                         other->stopAllActions();
                                         node->stopAllActions();
                                     }),
                                     CallFunc::create([&] { later = true; })));
    tick(3);
    EXPECT_FALSE(later);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionRunAgainFromItsOwnCallbackStartsOverWhole) {
    // A composite whose callback runs the composite itself again (a loop
    // made by hand) starts over whole: each run moves the node all the way.
    // The third call lets the last run end; a repeat then has a round to go.
    // Eased, the callback comes as the eased progress first reaches the end
    // (frame 12 of 30 for back-out), and the last run goes on to its end.
    using Make = std::function<FiniteTimeAction*(FiniteTimeAction*, FiniteTimeAction*)>;
    struct Case {
        const char* name;
        Make make;
        // The repeat gets a fourth call because the third one does not restart it, so its second
        // round still follows: 4 * 30 frames. For the eased case, the usual back-out curve first
        // reaches 1 at about 0.37 of the time; 0.37 * 30 is 11.1, hence frame 12.
        int calls, frames;
    } cases[] = {
        {"sequence", [](auto* move, auto* call) { return Sequence::create(move, call); }, 3, 90},
        {"repeat",
         [](auto* move, auto* call) { return Repeat::create(Sequence::create(move, call), 2); }, 4,
         120},
        {"spawn",
         [](auto* move, auto* call) {
             return Spawn::create(move, Sequence::create(DelayTime::create(0.5f), call));
         },
         3, 90},
        {"eased",
         [](auto* move, auto* call) { return EaseBackOut::create(Sequence::create(move, call)); },
         3, 12 + 12 + 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // Declared ahead of the composite because the callback inside it has to name it. The
        // capture is by reference, so the callback sees the pointer that is assigned after it was
        // made.
        Action* loop = nullptr;
        int calls = 0;
        loop = c.make(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] {
                          if (++calls < 3) node->runAction(loop);
                      }));
        EXPECT_EQ(runToEnd(node, loop), c.frames);
        EXPECT_EQ(calls, c.calls);
        // Whole runs add 10 each, so the distance equals ten times the calls. A restart that kept
        // old progress or skipped the move would fall short.
        EXPECT_NEAR(node->getPositionX(), 10.f * static_cast<float>(c.calls), 1e-3f);
        node->removeFromParent();
    }
}

TEST_F(ActionTest, TargetRemovedInsideItsOwnCallbackIsSafe) {
    Node* node = addNode();
    bool later = false;
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([&] { later = true; })));
    tick(2);  // under the sanitizers this also proves no one touched freed memory
    EXPECT_FALSE(later);
    // The node may no longer exist here, so the checks ask the layer and the scheduler instead of
    // the node pointer.
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    EXPECT_EQ(director().getScheduler().totalActions(), 0u);
}

TEST_F(ActionTest, ActionsStartedFromACallbackAdvanceFromTheNextFrame) {
    Node* node = addNode();
    Action* started = nullptr;
    node->runAction(CallFunc::create([&] {
        // Started in the middle of a step, the new action must not be given that frame's time as
        // well. It therefore stands at 0 after the first tick and covers its distance of 2 in the
        // two frames that follow.
        started = node->runAction(MoveBy::create(2 * kFrame, {2, 0}));
    }));
    tick();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(node->getPositionX(), 0.f);
    tick();
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4f);
    tick();
    EXPECT_EQ(node->getPositionX(), 2.f);
}
