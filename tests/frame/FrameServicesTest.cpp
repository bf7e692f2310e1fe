// Hint, Particle and ViewScale: the layers every level creates.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "services/Hint.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace {

using engine::Vec2;
using frametest::FrameTest;

// The place where hint sprites wait while they are not shown. Hiding a sprite means moving it
// here, not removing it, so the tests compare positions to tell hidden from shown.
const Vec2 kPark = Hint::kParkPosition;

// The null check ends only this helper, before the node is used; the calling test goes on. The
// tolerance of 0.01 absorbs rounding from motions added up frame by frame.
void expectAt(const engine::Node* node, Vec2 p, const char* what) {
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->getPositionX(), p.x, 0.01) << what;
    EXPECT_NEAR(node->getPositionY(), p.y, 0.01) << what;
}

// --- Hint ------------------------------------------------------------------

class HintTest : public FrameTest {
protected:
    // The hint becomes a child of a running layer, since its delays and motions advance only with
    // the frames. A failed assertion here makes the framework skip the test body, so tests can use
    // the pointer unchecked.
    void SetUp() override {
        FrameTest::SetUp();
        engine::Layer* level = runLayer();
        hint = Hint::create();
        ASSERT_NE(hint, nullptr);
        level->addChild(hint);
    }
    Hint* hint = nullptr;
};

TEST_F(HintTest, StartsParkedAtItsScalesAndSwitchesInputOn) {
    // Input is switched off after the fixture's own hint was made, so a second one has to be
    // created to show that creation turns it on.
    director().getEventDispatcher().setEnabled(false);
    Hint* another = Hint::create();
    ASSERT_NE(another, nullptr);
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());

    // Twenty children are the circle, the hand and 18 arrows, in that order. They are created once
    // and reused by the shows.
    ASSERT_EQ(hint->getChildrenCount(), 20u);
    EXPECT_EQ(hint->getChildren()[0], hint->circle());
    EXPECT_EQ(hint->getChildren()[1], hint->hand());
    for (engine::Node* child : hint->getChildren()) expectAt(child, kPark, "parked");
    EXPECT_FLOAT_EQ(hint->circle()->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(hint->hand()->getScale(), 1.f);
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(hint->arrow(i)->getPicture(), "hintArrow.png");
        EXPECT_FLOAT_EQ(hint->arrow(i)->getScaleY(), 0.5f);
        EXPECT_EQ(hint->arrow(i)->getAnchorPoint(), Vec2(0.5f, 0));
    }
    // Arrow numbers run from 1 to 18, and a number outside that range gives null.
    EXPECT_EQ(hint->arrow(0), nullptr);
    EXPECT_EQ(hint->arrow(19), nullptr);
}

TEST_F(HintTest, ShowsWaitTheirDelayThenMoveFromTheirStartPoint) {
    struct Case {
        const char* name;
        std::function<void(Hint&)> show;
        std::function<engine::Sprite*(Hint&)> sprite;
        // The expected position is counted from the end of the delay, not from the call.
        Vec2 start, afterOneSecond;
    };
    const Vec2 p{300, 200};
    // The upright arrow starts 10 above the given point and is at 215 a second later; the sideways
    // ones start 10 to the left or right and reach the point itself in that time. The hand takes
    // two seconds from 100 to 300, so it is at 200 halfway. Press and circle stay in place.
    const Case cases[] = {
        {"one-way hand",
         [](Hint& h) {
             h.OneWayHint(0.5f, {100, 100}, {300, 100});
         },
         [](Hint& h) { return h.hand(); },
         {100, 100},
         {200, 100}},
        {"upright arrow",
         [p](Hint& h) { h.ArrowHint(0.5f, p); },
         [](Hint& h) { return h.arrow(1); },
         {300, 210},
         {300, 215}},
        {"numbered arrow",
         [p](Hint& h) { h.MultiArrowHint(0.5f, p, 7); },
         [](Hint& h) { return h.arrow(7); },
         {300, 210},
         {300, 215}},
        {"left arrow",
         [p](Hint& h) { h.MultiArrowHintLeft(0.5f, p, 3); },
         [](Hint& h) { return h.arrow(3); },
         {290, 200},
         {300, 200}},
        {"right arrow",
         [p](Hint& h) { h.MultiArrowHintRight(0.5f, p, 18); },
         [](Hint& h) { return h.arrow(18); },
         {310, 200},
         {300, 200}},
        {"press", [p](Hint& h) { h.pressHint(0.5f, p); }, [](Hint& h) { return h.hand(); }, p, p},
        {"circle", [p](Hint& h) { h.ShowRoundHint(0.5f, p); }, [](Hint& h) { return h.circle(); },
         p, p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*hint);
        engine::Sprite* sprite = c.sprite(*hint);
        seconds(0.45);
        expectAt(sprite, kPark, "still waiting");
        seconds(0.1);
        // 0.45 + 0.1 + 0.95 is 1.5 seconds, which is the delay of 0.5 plus one second of motion.
        seconds(0.95);
        expectAt(sprite, c.afterOneSecond, "one second into the motion");
        // The cases share one hint, and two of them use the hand. Without hiding, the old motion
        // would run on beside the next one.
        hint->HideHandHint();
        hint->HideRoundHint();
        hint->HideAllMultiArrowHint();
        expectAt(sprite, kPark, "hidden");
    }
}

TEST_F(HintTest, OneWayHintTimesSlidesTheGivenCountThenParksTheHand) {
    for (int times : {1, 3}) {
        SCOPED_TRACE(times);
        hint->OneWayHinttimes(0.2f, {100, 100}, {500, 100}, times);
        // The delay is 0.2 seconds and each slide takes two. For three slides the end is at 6.2
        // seconds: the hand is checked at 6.1, still moving, and at 6.25, parked.
        seconds(0.2 + 2.0 * times - 0.1);
        EXPECT_GT(hint->hand()->getPositionX(), 100) << "still sliding";
        EXPECT_NE(hint->hand()->getPosition(), kPark);
        seconds(0.15);
        expectAt(hint->hand(), kPark, "parked after the last slide");
        // The sequence ends by itself and parks the hand, with no call to a hide method.
        EXPECT_EQ(hint->hand()->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(HintTest, ASecondShowRunsBesideTheFirstAndOnlyAHideStopsBoth) {
    hint->OneWayHint(0, {100, 100}, {300, 100});
    hint->OneWayHint(0, {100, 500}, {300, 500});
    tick();
    // A show adds its motion without stopping the earlier one, so two actions now move the same
    // sprite. Callers that want a clean change have to hide first.
    EXPECT_EQ(hint->hand()->getNumberOfRunningActions(), 2u);
    hint->HideHandHint();
    EXPECT_EQ(hint->hand()->getNumberOfRunningActions(), 0u);
    expectAt(hint->hand(), kPark, "hidden");
    hint->HideHandHint();  // already parked: nothing changes
    expectAt(hint->hand(), kPark, "hidden twice");
}

TEST_F(HintTest, AShownSpriteKeepsItsOldMotionDuringANewDelay) {
    hint->ArrowHint(0, {100, 100});
    seconds(0.5);
    const Vec2 before = hint->arrow(1)->getPosition();
    hint->MultiArrowHint(1.0f, {600, 600}, 1);  // the same sprite as ArrowHint
    // Half of the new one-second delay has passed. The x of 100, not 600, shows that the sprite is
    // not moved or stopped until the delay is over.
    seconds(0.5);
    EXPECT_NEAR(hint->arrow(1)->getPositionX(), 100, 0.01);
    EXPECT_NE(hint->arrow(1)->getPosition(), before) << "the old bob goes on";
}

TEST_F(HintTest, HidingKeepsAPulseScaleAndResetsOnlyArrowRotation) {
    hint->pressHint(0, {200, 200});
    hint->ShowRoundHint(0, {200, 200});
    hint->MultiArrowHintLeft(0, {200, 200}, 2);
    // No frame has run yet, so the turn is done by the call itself and not by the delayed motion.
    EXPECT_FLOAT_EQ(hint->arrow(2)->getRotation(), -90) << "turned at the call";
    seconds(0.25);
    hint->HideHandHint();
    hint->HideRoundHint();
    // After a quarter second both pulses are part of the way between their end sizes. Hiding parks
    // the sprites but leaves the scale there, so the next show may start from an in-between size.
    EXPECT_GT(hint->hand()->getScale(), 0.9f);
    EXPECT_LT(hint->hand()->getScale(), 1.0f);
    EXPECT_GT(hint->circle()->getScale(), 0.4f);
    EXPECT_LT(hint->circle()->getScale(), 0.5f);

    // Not hidden: an upright show keeps the turn.
    hint->MultiArrowHint(0, {400, 400}, 2);
    EXPECT_FLOAT_EQ(hint->arrow(2)->getRotation(), -90);
    hint->MultiArrowHintRight(0, {400, 400}, 4);
    // Only hiding brings an arrow back upright. One turned left or right and then reused for an
    // upright hint without a hide keeps its angle.
    hint->HideAllMultiArrowHint();
    for (int i : {2, 4}) {
        EXPECT_FLOAT_EQ(hint->arrow(i)->getRotation(), 0);
        expectAt(hint->arrow(i), kPark, "hidden");
    }
}

// --- Particle ----------------------------------------------------------------

class ParticleTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::Layer* level = runLayer();
        particle = Particle::create();
        ASSERT_NE(particle, nullptr);
        level->addChild(particle);
    }
    // Picks the particle systems out of the children in the order they were added, so index 0 is
    // the oldest burst. Spent ones are included.
    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* child : particle->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(p);
        return out;
    }
    Particle* particle = nullptr;
};

TEST_F(ParticleTest, OneBurstPerPendingKindAtTheLatestPosition) {
    whichLevel = 1;
    particle->showParticle({100, 100}, false, 0.5f);
    seconds(0.25);
    particle->showParticle({200, 200}, false, 0.5f);  // same kind: no second burst, no restart
    particle->showParticle({300, 300}, true, 0.1f);   // the other kind waits beside it
    // The clock stands at 0.4 seconds. The level-complete burst was due at 0.25 + 0.1 = 0.35, and
    // the step burst is due at 0.5, counted from its first call.
    seconds(0.15);
    ASSERT_EQ(bursts().size(), 1u) << "the level-complete burst";
    EXPECT_EQ(bursts()[0]->getPosition(), Vec2(300, 300));
    EXPECT_FLOAT_EQ(bursts()[0]->getDuration(), 0.5f);
    EXPECT_EQ(traceWith("effect_play", "particle_final.mp3").size(), 1u);
    seconds(0.15);
    ASSERT_EQ(bursts().size(), 2u) << "the step burst at the first call's time";
    // Both kinds share one stored position, read when a burst appears. The step burst therefore
    // shows up at the point given for the other kind, not at 200.
    EXPECT_EQ(bursts()[1]->getPosition(), Vec2(300, 300)) << "the position of the later call";
    EXPECT_FLOAT_EQ(bursts()[1]->getDuration(), 0.3f);
    seconds(2);
    EXPECT_EQ(bursts().size(), 2u) << "spent bursts stay children";
}

TEST_F(ParticleTest, AZeroDelayShowsTheBurstOnTheNextTick) {
    whichLevel = 1;
    particle->showParticle({10, 10}, false, 0);
    // A delay of zero is still handled by the next frame, so nothing exists directly after the
    // call.
    EXPECT_TRUE(bursts().empty());
    tick();
    EXPECT_EQ(bursts().size(), 1u);
}

TEST_F(ParticleTest, PraiseFollowsTheLevelAndTheSeededDraws) {
    const char* kVoices[] = {"excellent.mp3", "great.mp3",     "fantastic.mp3",
                             "very_nice.mp3", "well_done.mp3", "awesome.mp3"};
    // The levels sit on both sides of the two borders: 2 and 3, where praise begins, and 14 and
    // 15, where it becomes a matter of chance.
    for (int level : {1, 2, 3, 9, 14, 15, 20}) {
        SCOPED_TRACE(level);
        whichLevel = level;
        // The voices the generator must give, drawn from the same seed.
        engine::seedRandom(77);
        std::vector<std::string> expected;
        for (int step = 0; step < 12; ++step) {
            // This repeats the draws in the order the layer makes them: from level 15 on, first a
            // number from 1 to 3, where 2 means praise, then the voice from 1 to 6, drawn only if
            // there is praise. One draw more or less in the layer would shift the values after it
            // and fail the comparison.
            const bool praise =
                level >= 15 ? engine::randomInt(1, 3) == 2 : (level >= 3 && level <= 14);
            if (praise) expected.push_back(kVoices[engine::randomInt(1, 6) - 1]);
        }
        engine::seedRandom(77);
        mark();
        for (int step = 0; step < 12; ++step) {
            particle->showParticle({0, 0}, false, 0);
            // The half second lets the burst appear before the next call. Otherwise that call
            // would join the pending one and there would be fewer than twelve steps.
            seconds(0.5);
        }
        std::vector<std::string> played;
        for (const std::string& line : since("effect_play"))
            for (const char* voice : kVoices)
                if (line.find(voice) != std::string::npos) played.push_back(voice);
        EXPECT_EQ(played, expected);
        if (level <= 2) {
            EXPECT_TRUE(played.empty());
        } else if (level <= 14) {
            // From level 3 to 14 no chance is involved, so twelve steps give twelve voices.
            EXPECT_EQ(played.size(), 12u);
        }
    }
}

TEST_F(ParticleTest, ANewPraiseCutsOffTheOneStillPlaying) {
    // Level 5 praises at every step, so the second call is certain to meet a voice already
    // started.
    whichLevel = 5;
    particle->showParticle({0, 0}, false, 0);
    tick();
    const unsigned first = particle->praiseVoiceId();
    ASSERT_NE(first, 0u);
    mark();
    particle->showParticle({0, 0}, false, 0);
    tick();
    const std::vector<std::string> stops = since("effect_stop");
    ASSERT_EQ(stops.size(), 1u);
    // The stop must name the first voice's id, which shows that the praise is cut off and not some
    // other effect.
    EXPECT_NE(stops[0].find("\"id\":" + std::to_string(first)), std::string::npos);
    EXPECT_NE(particle->praiseVoiceId(), first);
}

// --- ViewScale -------------------------------------------------------------

class ViewScaleTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        target = runLayer();
        viewScale = ViewScale::create();
        ASSERT_NE(viewScale, nullptr);
        // The scaler is a child of the very layer it scales, so it runs and ends together with it.
        target->addChild(viewScale, 100);
        viewScale->scaleView(target);
        bottom = engine::Sprite::create("probe.png");
        top = engine::Sprite::create("probe.png");
        // The probes sit on the lower and upper edge of the 768-unit-high layer, where a squeeze
        // from either side shows most.
        bottom->setPosition(512, 0);
        top->setPosition(512, 768);
        target->addChild(bottom);
        target->addChild(top);
    }
    // Writes the three stored keys from which the scaler takes its state on the next frame.
    // Nothing changes on the layer until a tick has run.
    void banner(bool shown, bool atTop, float rate) {
        auto& store = engine::KeyValueStore::instance();
        store.setBool("viewScale", shown);
        store.setBool("banner_pos_top", atTop);
        store.setFloat("scaleRate", rate);
    }
    // Converts the sprite's anchor point to world space, so the result includes the layer's scale.
    // The sprite's own position would not change.
    float drawnY(engine::Node* node) {
        return node->convertToWorldSpace(node->getAnchorPointInPoints()).y;
    }

    engine::Layer* target = nullptr;
    ViewScale* viewScale = nullptr;
    engine::Sprite* bottom = nullptr;
    engine::Sprite* top = nullptr;
};

TEST_F(ViewScaleTest, SqueezesTowardTheEdgeAwayFromTheBannerAsDrawnAndAsHit) {
    struct Case {
        bool atTop;
        float bottomY, topY;
    };
    // A banner at the bottom keeps the top edge; one at the top keeps the
    // bottom edge.
    const Case cases[] = {{false, 76.8f, 768}, {true, 0, 691.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atTop);
        banner(true, c.atTop, 0.9f);
        tick();
        EXPECT_FLOAT_EQ(target->getScaleY(), 0.9f);
        EXPECT_FLOAT_EQ(target->getScaleX(), 1.f);
        EXPECT_NEAR(drawnY(bottom), c.bottomY, 0.01);
        EXPECT_NEAR(drawnY(top), c.topY, 0.01);
        // A touch where the sprite is drawn lands on it in the layer's space.
        engine::Touch finger(0, {512, c.bottomY});
        // The touch takes the inverse path of the drawing: 76.8 on the screen becomes 0 in the
        // layer. If the two disagreed, buttons would react beside their pictures.
        EXPECT_NEAR(target->convertTouchToNodeSpace(&finger).y, 0, 0.01);
        EXPECT_TRUE(
            bottom->getBoundingBox().containsPoint(target->convertTouchToNodeSpace(&finger)));
    }
}

TEST_F(ViewScaleTest, WithoutABannerTheScaleGoesBackToOneEveryFrame) {
    tick();
    EXPECT_FLOAT_EQ(target->getScaleY(), 1.f) << "keys never written";
    // A scale set from outside lasts until the next frame, where the scaler writes its own value
    // again. Other code cannot keep a vertical scale on this layer.
    target->setScaleY(0.5f);
    tick();
    EXPECT_FLOAT_EQ(target->getScaleY(), 1.f);
    banner(true, true, 0.8f);
    tick();
    banner(false, false, 0.8f);
    tick();
    EXPECT_FLOAT_EQ(target->getScaleY(), 1.f);
    // The last banner was at the top, which put the anchor on the lower edge. When the banner
    // goes, only the scale is reset; at scale 1 the anchor moves nothing.
    EXPECT_EQ(target->getAnchorPoint(), Vec2(0.5f, 0)) << "the anchor stays as it was";
}

TEST_F(ViewScaleTest, AppliesTheStoredRateWithoutBounds) {
    engine::KeyValueStore::instance().setBool("viewScale", true);
    // A float key that was never written reads as 0, so whoever sets the banner flag has to store
    // a rate as well.
    tick();
    EXPECT_FLOAT_EQ(target->getScaleY(), 0.f) << "a rate never written flattens the screen";
    // The stored value reaches the scale unchanged: 1.5 stretches the layer and -0.25 turns it
    // upside down. Keeping the rate in range is up to the writer.
    for (float rate : {1.5f, -0.25f}) {
        engine::KeyValueStore::instance().setFloat("scaleRate", rate);
        tick();
        EXPECT_FLOAT_EQ(target->getScaleY(), rate);
    }
}

TEST_F(ViewScaleTest, ItsListenersConsumeNothingAndCreatingItSwitchesInputOn) {
    director().getEventDispatcher().setEnabled(false);
    ASSERT_NE(ViewScale::create(), nullptr);
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    int seen = 0;
    engine::TouchListener* listener = engine::TouchListener::create();
    // The lambda holds the counter by reference, so the tap has to be delivered while this test
    // body is still running.
    listener->onTouchesEnded = [&seen](const std::vector<engine::Touch*>&, engine::Event*) {
        ++seen;
    };
    director().getEventDispatcher().addListener(listener, bottom);
    tap({512, 0});
    // The fixture's scaler is active on the same layer, yet the tap still reaches this listener,
    // exactly once.
    EXPECT_EQ(seen, 1);
}

}  // namespace
