// The shared vocabulary the levels are written in: the action builders
// the level code uses in place of the engine's own factories.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/Act.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

class LevelKitVocabularyTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
    }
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
        std::function<std::vector<FiniteTimeAction*>(std::vector<std::string>&)> list;
        std::function<FiniteTimeAction*(std::vector<std::string>&)> writtenOut;
    };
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
             return std::vector<FiniteTimeAction*>{nullptr, act::moveTo(0.4f, {300, 300}), nullptr,
                                                   note(log, "there"), nullptr};
         },
         [&](std::vector<std::string>& log) {
             return act::seq(act::moveTo(0.4f, {300, 300}), note(log, "there"));
         }},
        {"a zero wait still takes its frame",
         [&](std::vector<std::string>& log) {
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
        engine::Sequence* built = act::seq(c.list(listLog));
        FiniteTimeAction* expected = c.writtenOut(writtenLog);
        EXPECT_FLOAT_EQ(built->getDuration(), expected->getDuration());
        fromList->runAction(built);
        writtenOut->runAction(expected);
        for (int frame = 1; frame <= 70; ++frame) {
            tick();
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

}  // namespace
