// Input: delivery order, the running-only rule, changes made during a
// dispatch, the single input switch and the transition block.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/EventDispatcher.h"
#include "engine/Transition.h"

using namespace engine;

namespace {

// A layer that logs its name for every touch phase and key it hears.
class EarLayer : public Layer {
public:
    static EarLayer* create(std::string name, std::vector<std::string>* log) {
        auto* layer = createAutoreleased<EarLayer>();
        if (layer) {
            layer->setName(std::move(name));
            layer->log_ = log;
        }
        return layer;
    }
    void onTouchesBegan(const std::vector<Touch*>&, Event*) override { note("began"); }
    void onTouchesMoved(const std::vector<Touch*>&, Event*) override { note("moved"); }
    void onTouchesEnded(const std::vector<Touch*>&, Event*) override { note("ended"); }
    void onKeyReleased(KeyCode key, Event*) override {
        note("key " + std::to_string(static_cast<int>(key)));
    }

private:
    void note(const std::string& what) { log_->push_back(getName() + " " + what); }
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace

class EventDispatcherTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = runLayer();
    }

    EventDispatcher& input() { return director().getEventDispatcher(); }

    EarLayer* ear(const std::string& name, Node* parent, int z = 0) {
        EarLayer* layer = EarLayer::create(name, &log_);
        parent->addChild(layer, z);
        layer->listenTouches();
        return layer;
    }

    void touch(TouchPhase phase, Vec2 at = {10, 10}) {
        Touch t(0, at);
        input().dispatchTouches(phase, {&t});
    }

    Layer* root_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(EventDispatcherTest, FrontMostOwnerHearsFirstAndNoneSwallows) {
    // Drawing order: back (z -1 under root's own drawing), low, mid, mid's
    // child, top. Delivery is the reverse, across the whole tree.
    EarLayer* mid = ear("mid", root_, 1);
    ear("top", root_, 5);
    ear("back", root_, -1);
    ear("low", root_, 0);
    ear("child", mid, 0);
    ear("under", mid, -2);
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, (std::vector<std::string>{"top began", "child began", "mid began",
                                              "under began", "low began", "back began"}));
}

TEST_F(EventDispatcherTest, SameOwnerListenersKeepRegistrationOrder) {
    std::vector<int> heard;
    for (int i = 0; i < 3; ++i) {
        auto* l = TouchListener::create();
        l->onTouchesEnded = [&heard, i](const std::vector<Touch*>&, Event*) { heard.push_back(i); };
        input().addListener(l, root_);
    }
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
}

TEST_F(EventDispatcherTest, CancelledTouchReachesTheEndedHandler) {
    ear("a", root_);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Cancelled);
    EXPECT_EQ(log_, (std::vector<std::string>{"a moved", "a ended"}));
}

TEST_F(EventDispatcherTest, OnlyRunningOwnersHear) {
    EarLayer* loose = EarLayer::create("loose", &log_);
    loose->listenTouches();  // not in any scene
    EarLayer* gone = ear("gone", root_);
    gone->retain();
    gone->removeFromParentAndCleanup(false);  // keeps its listener, but is not running
    touch(TouchPhase::Began);
    EXPECT_TRUE(log_.empty());

    root_->addChild(gone);
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, (std::vector<std::string>{"gone began"}));
    gone->release();
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchHearsFromTheNextEvent) {
    int late = 0;
    auto* first = TouchListener::create();
    first->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        auto* added = TouchListener::create();
        added->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++late; };
        input().addListener(added, root_);
    };
    input().addListener(first, root_);
    touch(TouchPhase::Began);
    EXPECT_EQ(late, 0);
    touch(TouchPhase::Began);
    EXPECT_EQ(late, 1);
}

TEST_F(EventDispatcherTest, ListenerRegisteredAgainDuringDispatchHearsFromTheNextEvent) {
    // The front layer takes the back one's listener off and puts it back:
    // registered anew during the dispatch, it waits for the next event.
    Layer* back = Layer::create();
    root_->addChild(back, 0);
    Layer* front = Layer::create();
    root_->addChild(front, 1);
    int heard = 0;
    auto* backEar = TouchListener::create();
    backEar->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++heard; };
    auto* keyEar = KeyListener::create();
    keyEar->onKeyReleased = [&](KeyCode, Event*) { ++heard; };
    input().addListener(backEar, back);
    input().addListener(keyEar, back);
    auto again = [&, back](EventListener* l) {
        RefPtr<EventListener> keep(l);
        input().removeListener(l);
        input().addListener(l, back);
    };
    auto* frontEar = TouchListener::create();
    frontEar->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { again(backEar); };
    auto* frontKeys = KeyListener::create();
    frontKeys->onKeyReleased = [&](KeyCode, Event*) { again(keyEar); };
    input().addListener(frontEar, front);
    input().addListener(frontKeys, front);

    touch(TouchPhase::Began);
    input().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(heard, 0);
    touch(TouchPhase::Began);
    input().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(heard, 0);  // put back again each time, so never heard
    input().removeListener(frontEar);
    input().removeListener(frontKeys);
    touch(TouchPhase::Began);
    input().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(heard, 2);
}

TEST_F(EventDispatcherTest, OwnerRemovedInsideItsOwnHandlerIsSafe) {
    EarLayer* back = ear("back", root_, 0);
    Layer* front = Layer::create();
    root_->addChild(front, 1);
    auto* l = TouchListener::create();
    // The front owner removes itself and the layer behind it, which must
    // then not hear this touch.
    l->onTouchesBegan = [&, front](const std::vector<Touch*>&, Event*) {
        front->removeFromParent();
        back->removeFromParent();
        log_.push_back("front began");
    };
    input().addListener(l, front);
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, (std::vector<std::string>{"front began"}));
    EXPECT_EQ(input().listenerCount(), 0u);
    touch(TouchPhase::Began);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(EventDispatcherTest, SwitchIsGlobalAndTracedOnEveryCall) {
    ear("a", root_);
    input().setEnabled(false);
    input().setEnabled(false);
    touch(TouchPhase::Began);
    input().dispatchKey(KeyCode::Back, false);
    EXPECT_TRUE(log_.empty());
    input().setEnabled(true);
    touch(TouchPhase::Began);
    EXPECT_EQ(log_.size(), 1u);

    const auto lines = traceOf("input");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"enabled\":false"), std::string::npos);
    EXPECT_NE(lines[1].find("\"enabled\":false"), std::string::npos);
    EXPECT_NE(lines[2].find("\"enabled\":true"), std::string::npos);
}

TEST_F(EventDispatcherTest, KeysReachKeyListenersWithEngineCodes) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    EarLayer* a = ear("a", root_);
    a->listenKeys();
    input().dispatchKey(KeyCode::Back, true);  // a press: onKeyPressed only
    input().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(log_, (std::vector<std::string>{"a key 6"}));
}

TEST_F(EventDispatcherTest, FadeHoldsInputOffWithoutTouchingTheSwitch) {
    ear("old", root_);
    Scene* next = Scene::create();
    ear("new", next);
    director().replaceScene(TransitionFade::create(0.5f, next));
    tick();
    EXPECT_TRUE(input().isBlockedByTransition());
    EXPECT_TRUE(input().isEnabled());
    touch(TouchPhase::Began);
    EXPECT_TRUE(log_.empty());

    tickUntil([this] { return !director().isTransitionRunning(); });
    EXPECT_FALSE(input().isBlockedByTransition());
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, (std::vector<std::string>{"new began"}));
    EXPECT_TRUE(traceOf("input").empty());
}
