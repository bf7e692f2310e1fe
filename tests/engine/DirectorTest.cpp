// The director: scene changes and their trace, the fade transition, the
// animation switch, the pool drain, drawing, reset, and the application.
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Transition.h"

using namespace engine;
using enginetest::CountedNode;
using enginetest::DrawProbe;

namespace {

class TitleLayer : public Layer {
public:
    static TitleLayer* create() { return initAutoreleased(new (std::nothrow) TitleLayer()); }
};

// A scene holding one TitleLayer, as the screens build theirs.
Scene* titleScene() {
    Scene* scene = Scene::create();
    scene->addChild(TitleLayer::create());
    return scene;
}

// A scene that asks for the next scene from one of its lifecycle calls, as
// an intro screen that moves straight on would.
class HandOffScene : public Scene {
public:
    enum class When { Enter, TransitionDidFinish };
    static HandOffScene* create(When when, Scene* next) {
        auto* scene = initAutoreleased(new (std::nothrow) HandOffScene());
        if (scene) {
            scene->when_ = when;
            scene->next_ = next;
        }
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        if (when_ == When::Enter) handOff();
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        if (when_ == When::TransitionDidFinish) handOff();
    }

private:
    void handOff() {
        if (!next_) return;
        RefPtr<Scene> next = next_;
        next_ = RefPtr<Scene>();
        Director::instance().replaceScene(next.get());
    }
    When when_ = When::Enter;
    RefPtr<Scene> next_;
};

}  // namespace

class DirectorTest : public enginetest::EngineTest {};

TEST_F(DirectorTest, SceneChangeTakesEffectOnTheNextTickAndIsTraced) {
    Scene* first = titleScene();
    RefPtr<Scene> kept(first);  // to look at it after it is replaced
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(first->isRunning());
    tick();
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_TRUE(first->getChildren()[0]->isRunning());

    director().replaceScene(Scene::create());
    const auto scenes = traceOf("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes[0].find("\"name\":\"TitleLayer\",\"transition\":\"none\",\"duration\":0"),
              std::string::npos)
        << scenes[0];
    EXPECT_NE(scenes[1].find("\"name\":\"Scene\""), std::string::npos) << scenes[1];

    tick();
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->referenceCount(), 1u);  // the director let go of it
}

TEST_F(DirectorTest, FadeRunsBothScenesThenRetiresTheOldOne) {
    Scene* oldScene = titleScene();
    director().runWithScene(oldScene);
    tick();
    Node* oldNode = Node::create();
    oldScene->addChild(oldNode);
    oldNode->runAction(MoveBy::create(10, {600, 0}));
    RefPtr<Scene> oldKept(oldScene);

    Scene* newScene = titleScene();
    Node* newNode = Node::create();
    newScene->addChild(newNode);
    newNode->runAction(MoveBy::create(10, {600, 0}));  // waits: not running yet
    director().replaceScene(TransitionFade::create(0.5f, newScene));
    EXPECT_NE(traceOf("scene").back().find(
                  "\"name\":\"TitleLayer\",\"transition\":\"fade\",\"duration\":0.5"),
              std::string::npos)
        << traceOf("scene").back();

    tick();  // the fade starts: the new scene enters under it
    EXPECT_TRUE(director().isTransitionRunning());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_NEAR(newNode->getPositionX(), 1.f, 1e-3f);
    EXPECT_NEAR(oldNode->getPositionX(), 1.f, 1e-3f);

    // 0.5 s: it ends in its 30th frame.
    EXPECT_EQ(tickUntil([this] { return !director().isTransitionRunning(); }), 29);
    EXPECT_EQ(director().getRunningScene(), newScene);
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_NEAR(oldNode->getPositionX(), 30.f, 1e-3f);    // ran until the end
    EXPECT_EQ(oldNode->getNumberOfRunningActions(), 0u);  // cleaned up
    EXPECT_EQ(oldScene->referenceCount(), 1u);            // only ours is left
}

TEST_F(DirectorTest, ReplaceDuringAFadeFinishesItAtOnce) {
    Scene* a = titleScene();
    director().runWithScene(a);
    tick();
    Scene* b = titleScene();
    director().replaceScene(TransitionFade::create(0.5f, b));
    tick(5);
    RefPtr<Scene> aKept(a);

    Scene* c = Scene::create();
    director().replaceScene(TransitionFade::create(0.5f, c));
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    tick();
    EXPECT_TRUE(director().isTransitionRunning());
    auto* fade = static_cast<TransitionFade*>(director().getRunningScene());
    EXPECT_EQ(fade->getOutScene(), b);
    EXPECT_EQ(fade->getInScene(), c);
}

TEST_F(DirectorTest, SceneMayAskForTheNextOneAsItsFadeEnds) {
    // The in-scene of a fade replaces itself when the fade is over: once as
    // the fade runs out, once when another change cuts the fade short.
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort);
        director().runWithScene(titleScene());
        tick();
        Scene* after = titleScene();
        RefPtr<Scene> afterKept(after);
        director().replaceScene(TransitionFade::create(
            0.5f, HandOffScene::create(HandOffScene::When::TransitionDidFinish, after)));
        tick();
        ASSERT_TRUE(director().isTransitionRunning());
        if (cutShort) {
            Scene* other = titleScene();
            director().replaceScene(other);
            tick();
            // The change asked for last wins; nothing is left half done.
            EXPECT_EQ(director().getRunningScene(), other);
        } else {
            tick(40);
            EXPECT_EQ(director().getRunningScene(), after);
        }
        EXPECT_FALSE(director().isTransitionRunning());
        EXPECT_TRUE(director().getRunningScene()->isRunning());
        EXPECT_FALSE(director().getEventDispatcher().isBlockedByTransition());
        director().reset();
    }
}

TEST_F(DirectorTest, ChangeAskedForAsAFadeBeginsRetiresBothItsScenes) {
    // The new scene of a fade asks, as it enters, for the last scene: plainly
    // or through a fade of its own.
    for (bool fadeAgain : {false, true}) {
        SCOPED_TRACE(fadeAgain);
        Scene* first = titleScene();
        RefPtr<Scene> firstKept(first);
        director().runWithScene(first);
        tick();
        Scene* last = titleScene();
        Scene* handedOn = fadeAgain ? TransitionFade::create(0.5f, last) : last;
        HandOffScene* middle = HandOffScene::create(HandOffScene::When::Enter, handedOn);
        middle->addChild(TitleLayer::create());
        RefPtr<Scene> middleKept(middle);
        director().replaceScene(TransitionFade::create(0.5f, middle));
        tick();  // the fade begins; the middle scene at once asks for the last
        tick(fadeAgain ? 40 : 1);
        EXPECT_EQ(director().getRunningScene(), last);
        EXPECT_FALSE(director().isTransitionRunning());
        EXPECT_FALSE(director().getEventDispatcher().isBlockedByTransition());
        for (Scene* gone : {first, static_cast<Scene*>(middle)}) {
            EXPECT_FALSE(gone->isRunning());
            ASSERT_EQ(gone->getChildrenCount(), 1u);
            EXPECT_FALSE(gone->getChildren()[0]->isRunning());
        }
        director().reset();
    }
}

TEST_F(DirectorTest, FadeDrawsOldSceneThenNewUnderTheOverlay) {
    std::vector<std::string> drawn;
    Scene* oldScene = Scene::create();
    oldScene->addChild(DrawProbe::create("old", &drawn));
    director().runWithScene(oldScene);
    tick();
    Scene* newScene = Scene::create();
    newScene->addChild(DrawProbe::create("new", &drawn));
    director().replaceScene(TransitionFade::create(1.f, newScene));
    tick();

    Canvas canvas(16, 12);
    director().render(canvas);
    EXPECT_EQ(drawn, (std::vector<std::string>{"old"}));
    tick(40);
    drawn.clear();
    director().render(canvas);
    EXPECT_EQ(drawn, (std::vector<std::string>{"new"}));
}

TEST_F(DirectorTest, StoppedAnimationFreezesGameTime) {
    Scene* scene = titleScene();
    director().runWithScene(scene);
    tick();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    const double before = director().getGameTime();

    director().stopAnimation();
    tick(30);
    EXPECT_EQ(director().getGameTime(), before);
    EXPECT_EQ(node->getPositionX(), 0.f);
    director().startAnimation();
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);

    director().end();
    EXPECT_TRUE(director().hasEnded());
    const auto ops = traceOf("director");
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_NE(ops[0].find("\"op\":\"stop_animation\""), std::string::npos);
    EXPECT_NE(ops[1].find("\"op\":\"start_animation\""), std::string::npos);
    EXPECT_NE(ops[2].find("\"op\":\"end\""), std::string::npos);
}

TEST_F(DirectorTest, PoolDrainsAtTheEndOfEachTick) {
    CountedNode::alive = 0;
    CountedNode::create();
    director().getScheduler().runOnEngineThread([] { CountedNode::create(); });
    tick();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(DirectorTest, ResetLeavesAFreshEngine) {
    Scene* scene = titleScene();
    director().runWithScene(scene);
    tick();
    scene->runAction(RepeatForever::create(DelayTime::create(1)));
    Layer* layer = static_cast<Layer*>(scene->getChildren()[0]);
    layer->listenTouches();
    director().replaceScene(TransitionFade::create(0.5f, titleScene()));
    tick();
    director().getEventDispatcher().setEnabled(false);

    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(director().getScheduler().totalActions(), 0u);
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    EXPECT_FALSE(director().getEventDispatcher().isBlockedByTransition());
    EXPECT_EQ(director().getGameTime(), 0.0);
    EXPECT_EQ(director().getFrameCount(), 0u);
}

TEST_F(DirectorTest, WorkPostedBeforeAResetRunsInTheFirstFrameAfterIt) {
    // Other threads hand work to the engine thread and know nothing of a
    // reset (a relaunch): it is run in the next frame, once, never dropped.
    std::vector<std::string> ran;
    std::thread([&] {
        director().getScheduler().runOnEngineThread([&] { ran.push_back("from a thread"); });
    }).join();
    director().getScheduler().runOnEngineThread([&] { ran.push_back("from the engine"); });
    director().reset();
    EXPECT_TRUE(ran.empty());
    tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"from a thread", "from the engine"}));
    tick();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DirectorTest, ViewAndSizes) {
    EXPECT_EQ(director().getWinSize(), Size(1024, 768));
    GLView* view = GLView::create("Ombrisk");
    view->setFrameSize(2048, 768);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    director().setOpenGLView(view);
    tick();
    ASSERT_EQ(director().getOpenGLView(), view);
    EXPECT_EQ(view->getViewName(), "Ombrisk");
    EXPECT_EQ(director().getVisibleSize(), Size(1024, 768));
    EXPECT_EQ(view->getScaleX(), 2.f);
    EXPECT_EQ(view->getScaleY(), 1.f);
}

TEST_F(DirectorTest, ApplicationRegistersItselfAndForwardsTheInterval) {
    struct Game : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    {
        Game game;
        EXPECT_EQ(Application::getInstance(), &game);
        game.setAnimationInterval(1.f / 30.f);
        EXPECT_EQ(director().getAnimationInterval(), 1.f / 30.f);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
