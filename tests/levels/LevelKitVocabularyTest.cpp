// The shared vocabulary the levels are written in: the action builders,
// the shared moves and the stages of a level without popups.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Stages.h"

using engine::Vec2;

namespace {

// The fixture gives its tests a running layer and a way to put plain sprites on it. The tests then
// step time with tick() and read position, scale, running actions or the effect trace after chosen
// frames. The expected values rest on 60 frames a second: a 0.5 s step is over on frame 30. The
// stage test at the end needs no engine and so does without the fixture.
class LevelKitVocabularyTest : public enginetest::EngineTest {
protected:
    // The base set-up has to run first; until the last line here `layer` is null and piece() can't
    // be used.
    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
    }
    // The tests look only at place, scale and actions, so the picture named here need not exist.
    // The sprite is handed to the layer, and callers take it off with removeFromParent() instead
    // of deleting it.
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
    struct Case {
        const char* name;
        // Both builders get the log as a parameter, so one case can fill two separate logs, and
        // each call makes fresh actions.
        std::function<std::vector<FiniteTimeAction*>(std::vector<std::string>&)> list;
        std::function<FiniteTimeAction*(std::vector<std::string>&)> writtenOut;
    };
    // The call keeps a reference to the log, so the log must outlive the action that writes to it.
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
             // Nulls stand at the front, in the middle and at the end, since each place could
             // break the chaining differently.
             return std::vector<FiniteTimeAction*>{nullptr, act::moveTo(0.4f, {300, 300}), nullptr,
                                                   note(log, "there"), nullptr};
         },
         [&](std::vector<std::string>& log) {
             return act::seq(act::moveTo(0.4f, {300, 300}), note(log, "there"));
         }},
        {"zero waits between calls",
         [&](std::vector<std::string>& log) {
             // Steps of no length must still run in order and in the same frame as in the
             // written-out sequence.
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
        // Both sprites start from the same place, because moveTo and moveBy work from where the
        // node stands.
        engine::Sprite* fromList = piece({100, 100});
        engine::Sprite* writtenOut = piece({100, 100});
        engine::Sequence* built = act::seq(c.list(listLog));
        FiniteTimeAction* expected = c.writtenOut(writtenLog);
        EXPECT_FLOAT_EQ(built->getDuration(), expected->getDuration());
        fromList->runAction(built);
        writtenOut->runAction(expected);
        // The longest case lasts 0.5 + 0.2 + 0.3 = 1 s, or 60 frames; ten more show that nothing
        // moves or logs after the end.
        for (int frame = 1; frame <= 70; ++frame) {
            tick();
            // The comparison is exact, without tolerance: both sequences should do the same
            // arithmetic in each frame.
            ASSERT_EQ(fromList->getPosition(), writtenOut->getPosition()) << "frame " << frame;
            ASSERT_EQ(listLog, writtenLog) << "frame " << frame;
            ASSERT_EQ(fromList->getNumberOfRunningActions(),
                      writtenOut->getNumberOfRunningActions())
                << "frame " << frame;
        }
        fromList->removeFromParent();
        writtenOut->removeFromParent();
    }
}

// --- the shared moves -------------------------------------------------------

TEST_F(LevelKitVocabularyTest, BobPulseAndPlayLaterRunAsTheySay) {
    struct Sample {
        // Counted from the start of the move, not from the sample before, so samples must be in
        // rising order.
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
    const Case cases[] = {
        {"an arrow's bob: out and back",
         [](engine::Node* n) {
             // From y 100 it is halfway at 95 on frame 15, at 90 on frame 30, back at 100 on frame
             // 60 and out again on frame 90, which shows that it repeats.
             levelkit::bob(n, {0, -10});
         },
         position,
         {{15, {100, 95}}, {30, {100, 90}}, {60, {100, 100}}, {90, {100, 90}}}},
        {"a bob between two offsets",
         [](engine::Node* n) {
             // Both offsets count from the starting place: 100 + 50 = 150, then 100 + 70 = 170,
             // not 150 + 70.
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
             // The time is that of one leg, not of the whole pulse: 0.3 s is 18 frames to the low
             // scale and 18 more to the high one.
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
            tick(sample.frame - frame);
            frame = sample.frame;
            EXPECT_NEAR(c.read(s).x, sample.value.x, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(c.read(s).y, sample.value.y, 1e-4f) << "frame " << frame;
        }
        // The move is still running after the last sample, and as a single action on the node.
        EXPECT_EQ(s->getNumberOfRunningActions(), 1);
        s->removeFromParent();
    }

    engine::Sprite* clock = piece({0, 0});
    levelkit::playLater(clock, 0.5f, "test voice.mp3");
    EXPECT_TRUE(levelkit::isInputHeld(clock)) << "its wait holds the node's lock";
    // 29 frames are about 0.48 s, just short of the wait; the next frame must both play the sound
    // and free the lock.
    tick(29);
    EXPECT_TRUE(traceOf("effect_play").empty());
    tick(1);
    ASSERT_EQ(traceOf("effect_play").size(), 1u);
    EXPECT_NE(traceOf("effect_play")[0].find("test voice.mp3"), std::string::npos);
    EXPECT_FALSE(levelkit::isInputHeld(clock));

    int ends = 0;
    // 0.2 s is 12 frames: after 11 the lock still holds and the callback has not run. The earlier
    // lock on this node is already gone, so the two waits don't mix.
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
    // The values serve as indexes into `names` below, so the two orders must match.
    enum class Part { Walls, Machine, Roof };
    struct Logged : levelkit::Stage {
        Logged(const char* name, std::vector<std::string>& log) : name(name), log(log) {}
        void pick(Vec2) override { log.push_back(std::string(name) + " pick"); }
        void drag(Vec2) override { log.push_back(std::string(name) + " drag"); }
        void release(Vec2) override { log.push_back(std::string(name) + " release"); }
        void missed() override { log.push_back(std::string(name) + " missed"); }
        const char* name;
        // Shared by all three stages, so a touch that reached the wrong one would show up in the
        // same list.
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
        // Added out of id order on purpose: the stage current at the start is the one with id 0,
        // not the one added first.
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
        // The whole log is compared, so entering a stage must not send any touch call by itself.
        EXPECT_EQ(log, (std::vector<std::string>{n + " pick", n + " drag", n + " release",
                                                 n + " missed"}));
    }

    levelkit::Stages<int, 2> some;
    std::vector<std::string> log;
    Logged only("only", log);
    some.add(1, only);
    // Id 0 is current from the start even though only id 1 was added, so asking for its stage
    // throws.
    EXPECT_THROW(some.now(), std::logic_error) << "id 0 has no stage";
    EXPECT_THROW(some.enter(2), std::out_of_range);
    // The refused enter(2), outside the two ids 0 and 1, leaves the current id as it was.
    EXPECT_EQ(some.current(), 0);
    some.enter(1);
    // Addresses are compared: now() gives back the very object that was added, not a copy.
    EXPECT_EQ(&some.now(), &only);
}

}  // namespace
