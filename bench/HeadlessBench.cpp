// Headless game time when nothing is drawn: the runner's whole frame
// (script step, director tick, audio tick) over a busy board of engine
// objects and a whole run of level 5 played by its script, in this process;
// and, as a child gets them, each in a fresh process: a monkey run of the
// runner from launch, traced and not, its memory over a long run, and the
// first open of every level.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game/LevelTable.h"
#include "hosts/Host.h"
#include "hosts/Player.h"
#include "hosts/Script.h"
#include "testing/TempFolder.h"

extern char** environ;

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

// --- as a child gets them: each one in a process of its own ---------------

// What a process cost: CPU seconds (user and system) and wall seconds;
// status is its exit status, -1 if it did not end so.
struct ProcessCost {
    double cpu = 0, wall = 0;
    int status = -1;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the runner with args, its output thrown away.
ProcessCost runRunner(std::vector<std::string> args) {
    args.insert(args.begin(), OMBRISK_RUNNER);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessCost cost;
    const auto began = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return cost;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return cost;
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    cost.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

// A script file of `monkey N` in a folder of its own, removed afterwards.
class MonkeyScript {
public:
    explicit MonkeyScript(long events) : events_(events) {
        folder_.write("monkey.txt", "monkey " + std::to_string(events) + "\n");
    }
    std::string path() const { return folder_.path() + "monkey.txt"; }
    std::string tracePath() const { return folder_.path() + "trace.jsonl"; }

    // The game seconds the runner plays for it with --seed 1: the script's
    // frames, counted by the runner's player without a game.
    double gameSeconds() const {
        struct NoStage : hosts::Stage {
            void touch(engine::TouchPhase, engine::Vec2) override {}
            void key(int) override {}
            void background() override {}
            void foreground() override {}
            bool shot(const std::string&) override { return true; }
            bool dump(const std::string&) override { return true; }
            void stopOnSceneChange() override {}
            std::optional<engine::Vec2> resolve(const hosts::ScriptPoint& point) override {
                return point.offset;
            }
        } stage;
        std::vector<hosts::Command> script;
        hosts::ScriptError error;
        hosts::parseScript("monkey " + std::to_string(events_) + "\n", script, error);
        hosts::Player player(script, stage, 1);
        long frame = 0;
        while (!player.finished(frame) && player.runFrame(frame)) ++frame;
        return static_cast<double>(frame) * hosts::kFrameSeconds;
    }

private:
    long events_;
    TempFolder folder_;
};

// `monkey 5000` as the runner plays it from launch (--headless --seed 1, a
// fresh process each iteration): about 6,600 s of game time, with the trace
// written to a file (traced) or no trace at all. The time is the process's
// CPU time (user and system); the counters give game seconds per CPU second
// and per wall second.
void RunnerMonkey(benchmark::State& state, bool traced) {
    const MonkeyScript script(5000);
    const double game = script.gameSeconds();
    std::vector<std::string> args = {"--headless", "--script", script.path()};
    if (traced) args.insert(args.end(), {"--trace", script.tracePath()});
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const ProcessCost cost = runRunner(args);
        if (cost.status != 0) {
            state.SkipWithError("the runner failed");
            return;
        }
        state.SetIterationTime(cost.cpu);
        cpu += cost.cpu;
        wall += cost.wall;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = game;
    state.counters["wall_ms"] = wall / runs * 1e3;
    state.counters["game_s_per_cpu_s"] = game * runs / cpu;
    state.counters["game_s_per_wall_s"] = game * runs / wall;
}
BENCHMARK_CAPTURE(RunnerMonkey, traced, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunnerMonkey, untraced, false)->UseManualTime()->Unit(benchmark::kMillisecond);

// The resident memory of the runner (a fresh process) once `monkey N` has
// played from launch, and its peak so far. Its script then dumps the scene
// (a file renamed into place, so it appears whole) and idles an hour of game
// time, a few tenths of a second: the runner is looked at as soon as the dump
// is there. The two figures differ by what a moment needs (a photo's copy
// and its encoding). Null on failure.
std::optional<std::pair<double, double>> memoryAfterMonkey(long events) {
    TempFolder folder;
    const std::string dump = folder.path() + "dump.json";
    const std::string script = folder.write(
        "monkey.txt", "monkey " + std::to_string(events) + "\ndump " + dump + "\nwait 3600\n");
    std::string runner = OMBRISK_RUNNER, headless = "--headless", option = "--script",
                path = script;
    char* argv[] = {runner.data(), headless.data(), option.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return std::nullopt;

    double residentMb = -1, peakMb = -1;
    int status = 0;
    bool ended = false;
    while (!ended) {
        struct stat seen {};
        if (::stat(dump.c_str(), &seen) == 0) {
            // The dump is written: every monkey event has run.
            std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(proc, line);) {
                if (line.rfind("VmRSS:", 0) == 0) residentMb = std::stod(line.substr(6)) / 1024.;
                if (line.rfind("VmHWM:", 0) == 0) peakMb = std::stod(line.substr(6)) / 1024.;
            }
            break;
        }
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) ::usleep(1000);
    }
    if (!ended && ::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || residentMb < 0) return std::nullopt;
    return std::make_pair(residentMb, peakMb);
}

// The runner's memory after `monkey 5000` and after `monkey 50000` from
// launch, each in a fresh process: a long run's memory stays flat. The
// time is one iteration's wall time.
void RunnerMonkeyMemory(benchmark::State& state) {
    for (auto _ : state) {
        const auto shorter = memoryAfterMonkey(5000);
        const auto longer = memoryAfterMonkey(50000);
        if (!shorter || !longer) {
            state.SkipWithError("the runner failed");
            return;
        }
        state.counters["MB_after_5000"] = shorter->first;
        state.counters["MB_after_50000"] = longer->first;
        state.counters["growth_pct"] = (longer->first / shorter->first - 1.) * 100.;
        state.counters["peak_MB_5000"] = shorter->second;
        state.counters["peak_MB_50000"] = longer->second;
    }
}
BENCHMARK(RunnerMonkeyMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Level N opened the first time, as a child opens it: the game launched to
// its home screen (untimed), then, in a process forked for the iteration and
// so with no picture of the level loaded and its memory not yet touched by
// it, the level select's tap (openLevelFromSelect) and the frame that starts
// its fade. The time is that CPU time of the forked process (user and
// system, page faults included); wall_ms is its wall time.
void FirstOpen(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    hosts::Options options;
    options.headless = true;
    hosts::Host host(options, {});
    if (host.start(engine::makeSilentAudioBackend()) != hosts::kExitOk) {
        state.SkipWithError("the game did not launch");
        return;
    }
    host.frame();
    double wall = 0;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe[0]);
            timespec cpu0{}, cpu1{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
            const auto began = std::chrono::steady_clock::now();
            openLevelFromSelect(level);
            engine::Director::instance().mainLoopTick(hosts::kFrameSeconds);
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
            const double took[2] = {
                static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) +
                    static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()};
            const bool sent = ::write(pipe[1], took, sizeof took) == sizeof took;
            ::_exit(sent ? 0 : 1);
        }
        ::close(pipe[1]);
        double took[2] = {0, 0};
        const bool read = pid > 0 && ::read(pipe[0], took, sizeof took) == sizeof took;
        ::close(pipe[0]);
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the forked open failed");
            break;
        }
        state.SetIterationTime(took[0]);
        wall += took[1];
    }
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations()) * 1e3;
    host.finish();
}
BENCHMARK(FirstOpen)->DenseRange(1, 20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
