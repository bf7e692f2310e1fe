// One frame of the engine's core with many running actions and timers: the
// cost of Director::mainLoopTick when nothing is drawn.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

class Busy : public Node {
public:
    static Busy* create() { return createAutoreleased<Busy>(); }
    void beat(float) { ++beats; }
    int beats = 0;
};

// The game's usual motion: a task arrow bobbing for ever.
Action* bobbing() {
    return RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {0, 10}), MoveBy::create(0.5f, {0, -10})));
}

// A deeper composite: four levels of nesting, eased and side by side.
Action* nested() {
    return RepeatForever::create(Sequence::create(
        Spawn::create(MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.5f, 100)),
        EaseBackOut::create(MoveBy::create(0.5f, {-10, 0})), FadeTo::create(0.25f, 255)));
}

// `nodes` nodes in a running scene, each running one action and one
// repeating timer (intervals spread so that they fire in different frames).
void buildBusyScene(int nodes, const std::function<Action*()>& makeAction) {
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        Busy* node = Busy::create();
        node->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        layer->addChild(node);
        node->runAction(makeAction());
        node->schedule(&Busy::beat, 0.1f + 0.001f * static_cast<float>(i % 50));
    }
    director.runWithScene(scene);
    director.mainLoopTick(1.f / 60.f);
}

void runFrames(benchmark::State& state, const std::function<Action*()>& makeAction) {
    buildBusyScene(static_cast<int>(state.range(0)), makeAction);
    Director& director = Director::instance();
    for (auto _ : state) director.mainLoopTick(1.f / 60.f);
    state.counters["actions"] = static_cast<double>(director.getScheduler().totalActions());
    state.counters["timers"] = static_cast<double>(director.getScheduler().totalTimers());
    director.reset();
}

void BM_FrameOfActionsAndTimers(benchmark::State& state) {
    runFrames(state, bobbing);
}
BENCHMARK(BM_FrameOfActionsAndTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfNestedActionsAndTimers(benchmark::State& state) {
    runFrames(state, nested);
}
BENCHMARK(BM_FrameOfNestedActionsAndTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
