// Headless game time per wall second when nothing is drawn: the runner's
// whole frame (script step, director tick, audio tick) over a busy board of
// engine objects, a whole run of level 5 played by its script and a monkey
// run from launch, traced and not; and the time level 5 takes to open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelTable.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "hosts/Host.h"
#include "hosts/Script.h"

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

// Whole headless runs of a script, one an iteration, as the runner makes
// them; between runs the pictures are forgotten (untimed), so that each run
// paints its own, as a runner started afresh does. Reports game time per
// wall second; false on a failed run.
bool runWhole(benchmark::State& state, const hosts::Options& options,
              const std::vector<hosts::Command>& script) {
    long frames = 0;
    for (auto _ : state) {
        hosts::Host host(options, script);
        if (host.start(engine::makeSilentAudioBackend()) != hosts::kExitOk) {
            state.SkipWithError("the game did not launch");
            return false;
        }
        while (!host.shouldStop()) host.frame();
        frames = host.frames();
        if (host.finish() != hosts::kExitOk) {
            state.SkipWithError("the script failed");
            return false;
        }
        state.PauseTiming();
        engine::TextureCache::instance().removeAllTextures();
        state.ResumeTiming();
    }
    state.counters["game_s"] = static_cast<double>(frames) * hosts::kFrameSeconds;
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * frames) * hosts::kFrameSeconds,
                           benchmark::Counter::kIsRate);
    return true;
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

// Level 5 played through by its playthrough script, as the runner does
// with --headless --level 5 --script tests/scripts/level05/playthrough.txt:
// launch, the level opened from the level select, every task done by touch,
// up to the completion popup. One iteration is one whole run; the script's
// dumps are left out (they are checks, not play) so nothing is written.
void BM_HeadlessRun_Level5Playthrough(benchmark::State& state) {
    const std::string path = OMBRISK_SOURCE_DIR "/tests/scripts/level05/playthrough.txt";
    std::string text;
    std::vector<hosts::Command> script;
    hosts::ScriptError error;
    if (!hosts::readScriptFile(path, text) || !hosts::parseScript(text, path, script, error)) {
        state.SkipWithError("cannot read level 5's playthrough script");
        return;
    }
    script.erase(std::remove_if(script.begin(), script.end(),
                                [](const hosts::Command& c) {
                                    return c.kind == hosts::CommandKind::Dump ||
                                           c.kind == hosts::CommandKind::Shot;
                                }),
                 script.end());
    hosts::Options options;
    options.headless = true;
    options.level = 5;
    options.script = path;
    if (runWhole(state, options, script)) {
        state.SetLabel("level 5, its tasks played by its playthrough script");
    }
}
BENCHMARK(BM_HeadlessRun_Level5Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// A child let loose from launch: `monkey 5000` as the runner plays it
// (--headless --seed 1), about 6,600 s of game time, with the trace
// written to a file (traced) or no trace at all.
void HeadlessMonkey(benchmark::State& state, bool traced) {
    std::vector<hosts::Command> script;
    hosts::ScriptError error;
    if (!hosts::parseScript("monkey 5000\n", script, error)) {
        state.SkipWithError("bad monkey script");
        return;
    }
    const std::filesystem::path trace =
        std::filesystem::temp_directory_path() / "ombrisk-bench-monkey.jsonl";
    hosts::Options options;
    options.headless = true;
    options.script = "monkey";
    if (traced) options.trace = trace.string();
    runWhole(state, options, script);
    std::error_code ec;
    std::filesystem::remove(trace, ec);
}
BENCHMARK_CAPTURE(HeadlessMonkey, traced, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(HeadlessMonkey, untraced, false)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening level 5 as a tap on the level select does, with no picture loaded
// yet: its scene built, every placeholder painted and its labels set.
void BM_OpenLevel5(benchmark::State& state) {
    hosts::Options options;
    options.headless = true;
    hosts::Host host(options, {});
    if (host.start(engine::makeSilentAudioBackend()) != hosts::kExitOk) {
        state.SkipWithError("the game did not launch");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::instance().mainLoopTick(hosts::kFrameSeconds);
        engine::TextureCache::instance().removeAllTextures();
        state.ResumeTiming();
        benchmark::DoNotOptimize(createLevelScene(5));
    }
    host.finish();
}
BENCHMARK(BM_OpenLevel5)->Unit(benchmark::kMillisecond);

}  // namespace
