// Helpers for the level tests: run a level in the headless runner from
// `--level N` with a script, and read back what it left: the sound effects
// and Java calls of its trace, and the scene graphs its `dump` commands
// wrote (read with JsonReader.h; nodes are found by picture in them). A
// level's tests play it through one LevelHarness, with kIntro and opened()
// for the start of their scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "JsonReader.h"
#include "RunnerHarness.h"

namespace leveltest {

using runnertest::Json;

// --- scene dumps ------------------------------------------------------------

// One `dump FILE.json` of a run: nodes found by picture, in drawing order.
class Dump {
public:
    explicit Dump(const std::string& path) : root_(Json::parse(runnertest::readAll(path))) {}

    double time() const { return root_.num("t"); }
    // Every node showing `picture`, in drawing order (shown or not).
    std::vector<const Json*> all(const std::string& picture) const {
        std::vector<const Json*> out;
        collect(root_["scene"], picture, out);
        return out;
    }
    // The k-th node (1-based) showing `picture`, as a copy that outlives the
    // dump; fails the test if there is none.
    Json node(const std::string& picture, int k = 1) const {
        const auto nodes = all(picture);
        if (static_cast<int>(nodes.size()) < k) {
            ADD_FAILURE() << "no node " << k << " shows " << picture;
            return Json();
        }
        return *nodes[static_cast<std::size_t>(k - 1)];
    }
    // Shown as the runner's point finder sees it: visible with its
    // ancestors and a world box that is not empty.
    bool shown(const std::string& picture, int k = 1) const {
        std::vector<const Json*> out;
        collectShown(root_["scene"], picture, true, out);
        return static_cast<int>(out.size()) >= k;
    }

    static double x(const Json& n) { return n["position"].num("x"); }
    static double y(const Json& n) { return n["position"].num("y"); }
    static double scaleX(const Json& n) { return n["scale"].num("x"); }
    static int opacity(const Json& n) { return static_cast<int>(n.num("opacity")); }
    static bool visible(const Json& n) { return n["visible"].boolean; }
    static int actions(const Json& n) { return static_cast<int>(n.num("actions")); }
    static int z(const Json& n) { return static_cast<int>(n.num("z")); }
    static double boxW(const Json& n) { return n["world_box"].num("w"); }

private:
    static void collect(const Json& n, const std::string& picture, std::vector<const Json*>& out) {
        if (n["picture"].text == picture) out.push_back(&n);
        for (const Json& child : n["children"].items) collect(child, picture, out);
    }
    static void collectShown(const Json& n, const std::string& picture, bool parentsShown,
                             std::vector<const Json*>& out) {
        const bool shownHere = parentsShown && n["visible"].boolean;
        if (shownHere && n["picture"].text == picture && n["world_box"].num("w") > 0 &&
            n["world_box"].num("h") > 0)
            out.push_back(&n);
        for (const Json& child : n["children"].items) collectShown(child, picture, shownHere, out);
    }

    Json root_;
};

// A task popup (a board-sized layer) is open when its background fills the
// board, shut when it has no size at all.
inline bool popupFillsBoard(const Dump& dump, const char* background) {
    return Dump::boxW(dump.node(background)) == 1024;
}
inline bool popupHasNoSize(const Dump& dump, const char* background) {
    return Dump::boxW(dump.node(background)) == 0;
}

inline void expectNodeAt(const Json& node, double x, double y) {
    EXPECT_FLOAT_EQ(Dump::x(node), x);
    EXPECT_FLOAT_EQ(Dump::y(node), y);
}

// --- level runs ----------------------------------------------------------------

struct Effect {
    double t;
    std::string file;
    long id;
    bool loop;
};

struct LevelRun {
    std::unique_ptr<TempFolder> dir = std::make_unique<TempFolder>();
    runnertest::RunResult result;

    // Every effect played, in order.
    std::vector<Effect> effects() const {
        std::vector<Effect> out;
        for (const std::string& line : result.events("effect_play"))
            out.push_back({std::atof(runnertest::field(line, "t").c_str()),
                           runnertest::field(line, "file"),
                           std::atol(runnertest::field(line, "id").c_str()),
                           runnertest::field(line, "loop") == "true"});
        return out;
    }
    // Times at which `file` was played.
    std::vector<double> played(const std::string& file) const {
        std::vector<double> out;
        for (const Effect& e : effects())
            if (e.file == file) out.push_back(e.t);
        return out;
    }
    // The files of the effects played, in order, that are in `files`.
    std::vector<std::string> playedOf(const std::vector<std::string>& files) const {
        std::vector<std::string> out;
        for (const Effect& e : effects())
            for (const std::string& f : files)
                if (e.file == f) {
                    out.push_back(e.file);
                    break;
                }
        return out;
    }
    // Times of the Java calls of `method`.
    std::vector<double> javaCalls(const std::string& method) const {
        std::vector<double> out;
        for (const std::string& line : result.events("java_call"))
            if (runnertest::field(line, "method") == method)
                out.push_back(std::atof(runnertest::field(line, "t").c_str()));
        return out;
    }
    // Ids passed to effect_stop.
    std::vector<long> stopped() const {
        std::vector<long> out;
        for (const std::string& line : result.events("effect_stop"))
            out.push_back(std::atol(runnertest::field(line, "id").c_str()));
        return out;
    }
    // The scene graph written by `dump NAME` in the script.
    Dump dump(const std::string& name) const { return Dump(dir->path() + name); }
    // A file in the run's folder (for dumps and extra assets).
    std::string path(const std::string& name) const { return dir->path() + name; }
};

// Files written into a run's folder: name, then contents.
using Files = std::vector<std::pair<std::string, std::string>>;

// Runs level `level` in the headless runner with `script` (dump names are
// relative to the run's folder), with `extra` options. `files` are written
// into the run's folder first; the `assetsFirst` folders among them are
// searched before the repository's assets.
inline LevelRun runLevel(int level, const std::string& script, std::vector<std::string> extra = {},
                         const Files& files = {},
                         const std::vector<std::string>& assetsFirst = {}) {
    LevelRun run;
    for (const auto& [name, data] : files) run.dir->write(name, data);
    std::vector<std::string> args{"--headless", "--level", std::to_string(level)};
    for (const std::string& folder : assetsFirst) {
        args.push_back("--assets");
        args.push_back(run.dir->path() + folder);
    }
    if (!assetsFirst.empty()) {
        args.push_back("--assets");
        args.push_back(std::string(OMBRISK_SOURCE_DIR) + "/assets");
    }
    args.insert(args.end(), extra.begin(), extra.end());
    run.result = runnertest::runRunner(*run.dir, args, script);
    return run;
}

// A level's script file from tests/scripts, as a script that includes it,
// so that the files it includes are found beside it.
inline std::string scriptFile(const std::string& name) {
    return "include \"" + std::string(OMBRISK_SOURCE_DIR) + "/tests/scripts/" + name + "\"\n";
}

// A short silent WAV clip (SDL reads it whatever its name), so that a test
// can give a sound a length: the runner's silent audio keeps such an effect
// playing, and a stop of it shows in the trace.
inline std::string silentWav(double seconds) {
    const unsigned rate = 8000;
    const unsigned samples = static_cast<unsigned>(seconds * rate);
    std::string wav;
    const auto u32 = [&wav](unsigned v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&wav](unsigned v) {
        wav += static_cast<char>(v & 0xff);
        wav += static_cast<char>((v >> 8) & 0xff);
    };
    wav += "RIFF";
    u32(36 + samples);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits per sample
    wav += "data";
    u32(samples);
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

// --- the level harness --------------------------------------------------------

// Levels 3 to 20 open with an intro popup: its start button is tappable once
// the room word is spoken, and the room takes touches 3.5 s after the tap.
// The prefix of a script that closes it, the same file the playthroughs
// start with.
inline const std::string kIntro = scriptFile("shared/close-intro.txt");

// The intro closed, then a tap on the room's `picture` and `wait` seconds
// for its popup to open and speak its first voice.
inline std::string opened(const std::string& picture, double wait = 0.6) {
    std::ostringstream script;
    script << kIntro << "tap @" << picture << "\nwait " << wait << "\n";
    return script.str();
}

// How a level's tests play it: `play(script)` runs the level in the
// headless runner from `--level N` and expects the run to end cleanly. The
// `sounds` are real (silent, 10 s) clips searched first, so that every start
// and stop of them shows in the trace; the options, files and asset folders
// a run is given go to runLevel as they are, the clips' folder searched
// before those folders.
//
//     const leveltest::LevelHarness play{11, kWorkSounds};
//     LevelRun run = play(kIntro + "tap @FRClean_Sofa1.png\nwait 2.6\n");
class LevelHarness {
public:
    explicit LevelHarness(int level, std::vector<std::string> sounds = {})
        : level_(level), sounds_(std::move(sounds)) {}

    LevelRun operator()(const std::string& script, const std::vector<std::string>& extra = {},
                        Files files = {}, std::vector<std::string> assetsFirst = {}) const {
        if (!sounds_.empty()) {
            for (const std::string& sound : sounds_)
                files.emplace_back("sounds/" + sound, silentWav(10));
            assetsFirst.insert(assetsFirst.begin(), "sounds");
        }
        LevelRun run = runLevel(level_, script, extra, files, assetsFirst);
        EXPECT_EQ(run.result.status, 0) << run.result.err;
        return run;
    }

private:
    int level_;
    std::vector<std::string> sounds_;
};

// One run of level `level` with `sounds` as real clips, as the harness plays it.
inline LevelRun runWithSounds(int level, const std::string& script,
                              const std::vector<std::string>& sounds) {
    return LevelHarness(level, sounds)(script);
}

// Every played effect among `sounds` has been stopped; returns how many
// were played.
inline int expectEveryOneStopped(const LevelRun& run, const std::vector<std::string>& sounds) {
    std::map<long, bool> stopped;
    for (long id : run.stopped()) stopped[id] = true;
    int played = 0;
    for (const Effect& e : run.effects()) {
        bool listed = false;
        for (const std::string& sound : sounds) listed |= e.file == sound;
        if (!listed) continue;
        ++played;
        EXPECT_TRUE(stopped[e.id]) << e.file << " at " << e.t;
    }
    return played;
}

// The times of the level's completions: the interstitials asked for after
// the level opened.
inline std::vector<double> completionTimes(const LevelRun& run) {
    std::vector<double> out;
    for (double t : run.javaCalls("showInterstitial"))
        if (t > 0.1) out.push_back(t);
    return out;
}

// Every looping effect of the run is stopped (by its id) at least once;
// returns how many loops were played.
inline int expectEveryLoopStopped(const LevelRun& run) {
    const std::vector<long> stopped = run.stopped();
    int loops = 0;
    for (const Effect& e : run.effects()) {
        if (!e.loop) continue;
        ++loops;
        bool isStopped = false;
        for (long id : stopped) isStopped = isStopped || id == e.id;
        EXPECT_TRUE(isStopped) << e.file << " played at " << e.t << " is never stopped";
    }
    return loops;
}

// A task of a room of popups, as a playthrough leaves it: the dump written
// after it, its popup's background and the room's mended picture.
struct PopupTaskEnd {
    const char* dump;
    const char* popup;
    const char* mended;
};

// The tasks end in turn: after each, its popup is shut, the room shows it
// mended and one task arrow fewer shows (`arrowsShown` counts them); the
// level completes once, after the last.
template <class ArrowsShown>
void expectPopupTasksEndInTurn(const LevelRun& run, const std::vector<PopupTaskEnd>& ends,
                               ArrowsShown arrowsShown) {
    const std::vector<double> interstitials = completionTimes(run);
    ASSERT_EQ(interstitials.size(), 1u);
    int left = static_cast<int>(ends.size());
    for (const PopupTaskEnd& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        EXPECT_TRUE(popupHasNoSize(dump, e.popup));
        EXPECT_TRUE(dump.shown(e.mended));
        EXPECT_EQ(arrowsShown(dump), --left);
        EXPECT_EQ(dump.time() > interstitials[0], left == 0) << "complete only after the last";
    }
}

// The task arrows over a room: visible, on the board, at half scale (the
// hint layer parks its own arrows far away; arrows inside a popup are at
// other scales or inside a shut popup).
inline int taskArrowsOverRoom(const Dump& dump) {
    int shown = 0;
    for (const auto* arrow : dump.all("hintArrow.png"))
        shown += Dump::visible(*arrow) && Dump::y(*arrow) < 1000 && Dump::boxW(*arrow) > 0 &&
                         Dump::scaleX(*arrow) == 0.5
                     ? 1
                     : 0;
    return shown;
}

// A sentence (or sound) on time: played once, `seconds` after the play
// `afterIndex` (0-based) of `after`.
struct PlayedAfter {
    const char* sound;
    const char* after;
    std::size_t afterIndex;
    double seconds;
};
inline void expectPlayedOnTime(const LevelRun& run, const std::vector<PlayedAfter>& rows) {
    for (const PlayedAfter& t : rows) {
        SCOPED_TRACE(t.sound);
        const std::vector<double> at = run.played(t.sound), ref = run.played(t.after);
        ASSERT_EQ(at.size(), 1u);
        ASSERT_GT(ref.size(), t.afterIndex);
        EXPECT_NEAR(at[0] - ref[t.afterIndex], t.seconds, 0.02);
    }
}

// A praise voice: a step burst plays one in levels 3 to 14.
inline bool isPraise(const std::string& file) {
    for (const char* voice : {"excellent.mp3", "great.mp3", "fantastic.mp3", "very_nice.mp3",
                              "well_done.mp3", "awesome.mp3"})
        if (file == voice) return true;
    return false;
}

// The praise voices played (one per step burst in levels 3 to 14).
inline std::size_t praiseCount(const LevelRun& run) {
    std::size_t n = 0;
    for (const Effect& e : run.effects()) n += isPraise(e.file) ? 1 : 0;
    return n;
}

// A playthrough's task ends: each dump (written after a task, the last one
// after the sixth) shows its clean or repaired picture, and the level
// completed once, after the last dump's task only.
struct TaskEndDump {
    const char* dump;
    const char* shows;  // a picture that shows once the task has ended
};
inline void expectTasksEndInTurn(const LevelRun& run, const std::vector<TaskEndDump>& ends) {
    const std::vector<double> completions = completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(ends[i].dump);
        const Dump dump = run.dump(ends[i].dump);
        EXPECT_TRUE(dump.shown(ends[i].shows));
        EXPECT_EQ(dump.time() > completions[0], i + 1 == ends.size());
    }
    EXPECT_TRUE(run.dump(ends.back().dump).shown("HS_CmpBtn2.png")) << "the completion popup";
}

// Monkey runs from the level's start: seeds 1, 2, ... each play `prefix`
// and then `monkey` events from `--level N` until the game changes scenes
// (the quit overlay's yes button left the level, say) or the game time runs
// out; runs go on until the level itself has taken `events` random events.
// Every run must end cleanly, with no sanitizer report, and the level must
// never complete twice: within one stay in the level the panel asks for its
// completion interstitial at most once (the level select's own request
// comes before the level's scene). kMonkeyParallel
// runs go at once (the soak tests tell ctest they take that many cores).
constexpr int kMonkeyParallel = 4;

// A run's game time is capped at `seconds`, the prefix's own time included.
inline void expectMonkeySurvives(int level, const std::string& levelClass, long events,
                                 const std::string& prefix = "", int seconds = 300) {
    const std::string script = prefix + "stop-on-scene-change\nmonkey 2000\n";
    long taken = 0;
    int seed = 1;
    while (taken < events && seed < 4000) {
        std::vector<LevelRun> runs(kMonkeyParallel);
        std::vector<std::thread> workers;
        for (int i = 0; i < kMonkeyParallel; ++i)
            workers.emplace_back([&runs, &script, i, level, seconds, s = seed + i] {
                runs[static_cast<std::size_t>(i)] =
                    runLevel(level, script,
                             {"--seed", std::to_string(s), "--seconds", std::to_string(seconds)});
            });
        for (std::thread& w : workers) w.join();
        for (int i = 0; i < kMonkeyParallel; ++i, ++seed) {
            const runnertest::RunResult& r = runs[static_cast<std::size_t>(i)].result;
            ASSERT_EQ(r.status, 0) << "seed " << seed << ": " << r.err;
            for (const char* report : {"Sanitizer", "runtime error"})
                ASSERT_EQ(r.err.find(report), std::string::npos)
                    << "seed " << seed << ": " << r.err;
            bool inLevel = false;
            int completions = 0;
            for (const std::string& line : r.trace) {
                const std::string ev = runnertest::field(line, "ev");
                if (ev == "scene") {
                    if (inLevel) break;
                    inLevel = runnertest::field(line, "name") == levelClass;
                } else if (inLevel && ev == "java_call" &&
                           runnertest::field(line, "method") == "showInterstitial") {
                    ASSERT_LE(++completions, 1) << "seed " << seed << ": a second completion";
                } else if (inLevel &&
                           (ev == "key" ||
                            (ev == "touch" && runnertest::field(line, "phase") == "began"))) {
                    ++taken;
                }
            }
        }
    }
    EXPECT_GE(taken, events) << "random events the level itself took";
}

}  // namespace leveltest
