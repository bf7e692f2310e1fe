// Headless game time per wall second when nothing is drawn: the runner's
// whole frame (script step, director tick, audio tick) over a busy board of
// engine objects, and over a level of the game.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "hosts/Host.h"

namespace {

// Stands for a level's services: a per-frame update and a repeating timer.
class Ticker : public engine::Node {
public:
    static Ticker* create() { return engine::createAutoreleased<Ticker>(); }
    bool init() override {
        scheduleUpdate();
        schedule(&Ticker::tock, 0.1f);
        return true;
    }
    void update(float dt) override { elapsed_ += dt; }
    void tock() { ++tocks_; }

private:
    float elapsed_ = 0;
    int tocks_ = 0;
};

// A board like a level with its popups built: 300 sprites, a fifth of them
// bobbing for ever like task arrows, a tenth pulsing, 20 tickers.
engine::Scene* busyBoard() {
    auto* scene = engine::Scene::create();
    for (int i = 0; i < 300; ++i) {
        auto* s = engine::Sprite::create("bench" + std::to_string(i % 40) + ".png");
        s->setPosition(static_cast<float>(i * 37 % 1024), static_cast<float>(i * 53 % 768));
        scene->addChild(s, i % 5);
        if (i % 5 == 0) {
            auto* bob = engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 10}),
                                                 engine::MoveBy::create(0.5f, {0, -10}));
            s->runAction(engine::RepeatForever::create(bob));
        } else if (i % 10 == 1) {
            auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.2f),
                                                   engine::ScaleTo::create(0.4f, 1.f));
            s->runAction(engine::RepeatForever::create(pulse));
        }
    }
    for (int i = 0; i < 20; ++i) scene->addChild(Ticker::create());
    return scene;
}

void reportGameTime(benchmark::State& state) {
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * hosts::kFrameSeconds,
                           benchmark::Counter::kIsRate);
}

void BM_HeadlessFrame_EngineBoard(benchmark::State& state) {
    hosts::Host host(hosts::Options{}, {});
    engine::Director::instance().runWithScene(busyBoard());
    host.frame();
    for (auto _ : state) host.frame();
    reportGameTime(state);
    engine::Director::instance().reset();
}
BENCHMARK(BM_HeadlessFrame_EngineBoard);

// The game launched as the runner does with --level 3: the garden repair
// with its task arrows, hints and panel running. Launched once a process;
// later runs go on playing.
void BM_HeadlessFrame_Game(benchmark::State& state) {
    static hosts::Host* host = nullptr;
    static bool launched = false;
    if (host == nullptr) {
        hosts::Options options;
        options.headless = true;
        options.level = 3;
        host = new hosts::Host(options, {});
        launched = host->start(engine::makeSilentAudioBackend()) == hosts::kExitOk;
    }
    if (!launched) {
        state.SkipWithError("the game did not launch");
        return;
    }
    for (auto _ : state) host->frame();
    reportGameTime(state);
}
BENCHMARK(BM_HeadlessFrame_Game);

}  // namespace
