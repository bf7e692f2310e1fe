// The runner against a hostile machine: folders it cannot use, scripts that
// never end, a trace on a full disk, stop signals, links planted where it
// writes. It always ends with a message and a status, never an abort.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "DamagedPictures.h"
#include "RunnerHarness.h"

namespace {

using runnertest::RunResult;
using runnertest::runRunner;

// Each case's lambda makes its folder inside a fresh TempFolder and returns the very string passed
// to --writable. The message must quote that string, and standard error is compared whole, so one
// extra line from the runner fails the case.
TEST(RunnerFaults, UnusableWritableFolderExitsWithOne) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing: all they need
        // comes in through dir, which does not exist yet when the table is built.
        std::string (*folder)(const TempFolder& dir);  // prepares it, gives the option's value
    };
    const Case cases[] = {
        {"name too long", [](const TempFolder& dir) { return dir.path() + std::string(300, 'w'); }},
        {"a file", [](const TempFolder& dir) { return dir.write("plain", "x"); }},
        {"under a file", [](const TempFolder& dir) { return dir.write("plain", "x") + "/sub"; }},
        {"not writable",
         [](const TempFolder& dir) {
             // Mode 0500 lets the owner list and enter the folder but not create anything in it,
             // so the folder exists and still cannot be written to.
             const std::string folder = dir.path() + "locked";
             ::mkdir(folder.c_str(), 0500);
             return folder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permission bits do not hold root back, so as root this case would see a folder that
        // works. It is passed over with continue, not GTEST_SKIP, so the other cases still count.
        if (std::string(c.name) == "not writable" && ::geteuid() == 0) continue;  // root writes
        TempFolder dir;
        const std::string folder = c.folder(dir);
        RunResult run = runRunner(dir, {"--headless", "--writable", folder, "--frames", "1"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "ombrisk: cannot use '" + folder + "' as the writable folder\n");
    }
}

TEST(RunnerFaults, ScriptOverItsSizeCapIsRefusedWithTwo) {
    TempFolder dir;
    // 1 << 20 newlines are 1048576 bytes, exactly the cap; the 7 bytes of "wait 1\n" take the file
    // to 1048583. All its lines are valid, so size is the one ground for refusing it.
    const std::string big = dir.write("big.txt", std::string(1 << 20, '\n') + "wait 1\n");
    // /dev/zero has no end and reports no useful size, so the reader must stop by counting the
    // bytes it has read. The empty trace below shows that the refusal comes before the game
    // starts.
    for (const std::string& script : {std::string("/dev/zero"), big}) {
        RunResult run = runRunner(dir, {"--headless", "--script", script});
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_EQ(run.err, "ombrisk: the script '" + script + "' is over 1048576 bytes\n");
        EXPECT_TRUE(run.trace.empty());
    }
}

// The runner's own temporary folders in dir (its TMPDIR).
std::vector<std::string> runnerFolders(const TempFolder& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. The tests' own files in the same folder, such
        // as monkey.txt and trace.jsonl, do not begin this way and are not counted.
        if (name.rfind("ombrisk-", 0) == 0) found.push_back(name);
    }
    return found;
}

// Each case runs the runner through bash, which sets up the broken output first. Whatever the way
// of failing, the same three things must hold: status 1, a message naming the trace, and no
// temporary folder left behind.
TEST(RunnerFaults, TraceThatCannotBeWrittenEndsTheRunWithOne) {
    // /dev/full opens, and every write to it fails as on a full disk; a pipe
    // whose reader has gone, and a file past the size limit, fail alike.
    struct Case {
        const char* what;
        const char* shell;  // runs the runner as "$0" "$@"
        // A value starting with "/" or "-" is passed on as it is; any other is a name inside the
        // case's own folder.
        const char* trace;
        // Extra options that set how long the run is, and so how much trace it tries to write
        // before it ends.
        std::vector<std::string> length;
    };
    // With exec the shell becomes the runner, so the status is the runner's own. The pipe case
    // cannot do that: a pipeline's status is that of its last command, here true, so it exits with
    // PIPESTATUS[0], which needs bash and not a plain sh.
    const Case cases[] = {
        {"a full disk", "exec \"$0\" \"$@\"", "/dev/full", {}},
        {"a full disk, 30 frames", "exec \"$0\" \"$@\"", "/dev/full", {"--frames", "30"}},
        {"a full disk, a level", "exec \"$0\" \"$@\"", "/dev/full", {"--level", "1"}},
        {"a pipe closed early",
         "\"$0\" \"$@\" | true; exit ${PIPESTATUS[0]}",
         "-",
         {"--level", "1"}},
        // 1 KiB: the store's file fits, a monkey's trace does not.
        {"the file size limit",
         "ulimit -f 1 && exec \"$0\" \"$@\"",
         "trace.jsonl",
         {"--level", "1", "--script", "monkey.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("monkey.txt", "monkey 300\n");
        const std::string trace =
            c.trace[0] == '/' || c.trace[0] == '-' ? std::string(c.trace) : dir.path() + c.trace;
        // After -c and the command text, the shell takes the next argument as $0 and the rest as
        // $@. The runner's path must therefore come right after c.shell, with its options behind
        // it.
        std::vector<std::string> args = {"/bin/bash",  "-c",      c.shell, OMBRISK_RUNNER,
                                         "--headless", "--trace", trace};
        args.insert(args.end(), c.length.begin(), c.length.end());
        // The table is built before the folder exists, so it holds the bare script name, which is
        // made a full path here.
        for (std::string& arg : args)
            if (arg == "monkey.txt") arg = dir.path() + arg;
        // No --writable is given, so the runner makes a temporary folder of its own. TMPDIR puts
        // it in dir, where runnerFolders can look for it afterwards.
        ChildRun run = runProgram(args, {"TMPDIR=" + dir.path()}, true);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("ombrisk: cannot write the trace '" + trace + "'\n"),
                  std::string::npos)
            << run.output;
        EXPECT_TRUE(runnerFolders(dir).empty()) << "the temporary writable folder stayed";
    }
}

// The child is spawned by hand because the test needs its pid while it runs. The shell's exec
// keeps that pid, so the signal reaches the runner itself and not a shell in front of it. The
// script and the seconds are far longer than the test waits, so the run is still going when the
// signal comes.
TEST(RunnerFaults, StopSignalsRemoveTheTemporaryWritableFolderAndKeepTheWholeTrace) {
    // The signals that would end the runner where it stands, but a crash.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder dir;
        // No core file for the signals whose end makes one.
        std::vector<std::string> args = {"/bin/sh",
                                         "-c",
                                         "ulimit -c 0 && exec \"$0\" \"$@\"",
                                         OMBRISK_RUNNER,
                                         "--headless",
                                         "--seconds",
                                         "1000000",
                                         "--trace",
                                         dir.path() + "trace.jsonl",
                                         "--script",
                                         dir.write("monkey.txt", "monkey 100000\n")};
        std::vector<std::string> env = {"TMPDIR=" + dir.path()};
        // An inherited TMPDIR is dropped, since with two entries of one name it depends on the
        // reader which one counts.
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.push_back(*e);
        // These arrays point into the strings of args and env, so neither may be changed between
        // here and the spawn. posix_spawn finds the end of each array by its null pointer.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        // Once the folder is there the game is launched or about to be.
        for (int i = 0; i < 1000 && runnerFolders(dir).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The loop above gives up after 1000 waits of 10 ms, about 10 seconds, and a runner that
        // never made its folder shows here. EXPECT, not ASSERT, so that the child is still stopped
        // and reaped below.
        EXPECT_EQ(runnerFolders(dir).size(), 1u);
        // Gives the monkey time to trace the more than ten lines asked for below.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The runner has to die of the signal it was sent, not exit with a code, so that its
        // parent can tell how it ended. Together with the next check, this means the folder is
        // removed before the signal takes its normal effect.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(runnerFolders(dir).empty());
        // Every line traced up to the stop is in the file, whole.
        const std::string trace = runnertest::readAll(dir.path() + "trace.jsonl");
        // ASSERT, because back() on the next line needs a trace that is not empty.
        ASSERT_GT(std::count(trace.begin(), trace.end(), '\n'), 10) << trace;
        EXPECT_EQ(trace.back(), '\n');
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            // A line cut at either end fails one of these two checks. This one also stops at an
            // empty line, for which back() below would be undefined.
            ASSERT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
            ASSERT_EQ(line.back(), '}') << line;
        }
    }
}

// --- a child with a damaged copy of the game ---------------------------------

// Every asset name the game's code and the size tables name, %d patterns
// taken for frames 1 to 9.
std::vector<std::string> gameAssetNames() {
    // A set drops names used in several places and keeps the rest sorted. The order matters: a
    // name's index picks its kind of damage, so the same sources give the same damaged files on
    // each run.
    std::set<std::string> names;
    // Matches a quoted literal ending in an asset extension; group 1 is the name without its
    // quotes. Excluding % elsewhere leaves out names with other formats or a second %d. The
    // pattern itself contains )", which would end a plain raw string, hence the re delimiter.
    const std::regex literal(R"re("([^"%]*(%d)?[^"%]*\.(png|jpg|plist|mp3|wav|ogg|ttf))")re");
    const std::string root = OMBRISK_SOURCE_DIR;
    for (const char* folder : {"app", "screens", "panel", "services", "levels", "bridges"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(root + "/" + folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string code = runnertest::readAll(entry.path().string());
            // The iterator and its matches point into code, so code has to be a named string that
            // outlives the loop.
            for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                const auto at = name.find("%d");
                if (at == std::string::npos) {
                    names.insert(name);
                    continue;
                }
                // For "dig%d.png", at is 3: the first three characters, the number, then the rest
                // from position 5, past the two of "%d", give dig1.png to dig9.png.
                for (int k = 1; k <= 9; ++k)
                    names.insert(name.substr(0, at) + std::to_string(k) + name.substr(at + 2));
            }
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(root + "/assets")) {
        std::istringstream table(runnertest::readAll(entry.path().string()));
        for (std::string line; std::getline(table, line);) {
            const auto end = line.find(".png");
            if (line.empty() || line[0] == '#' || end == std::string::npos) continue;
            // The name runs from the start of the line through its first ".png", so names with
            // blanks stay whole: "a b.png 10 20" has end 3 and gives the 7 characters "a b.png".
            names.insert(line.substr(0, end + 4));
        }
    }
    return {names.begin(), names.end()};
}

// Bytes that look like the start of a picture, a particle list, a sound or
// a font and then go wrong, in turns.
std::string damagedAsset(const std::string& name, std::size_t turn, std::mt19937& random) {
    // Holds the generator by reference, so each call goes on from the last one. The bytes thus
    // depend on the seed and on the order of the calls.
    auto noise = [&random](std::size_t n) {
        std::string bytes(n, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        return bytes;
    };
    // The name must contain a dot: without one, rfind gives npos and substr throws. gameAssetNames
    // returns names with an extension.
    const std::string ext = name.substr(name.rfind('.'));
    if (ext == ".png" || ext == ".jpg") {
        switch (turn % 6) {
            case 0:
                return damaged::pngClaiming(100000, 100000);
            case 1:
                return damaged::pngClaiming(16384, 16384) + noise(200);
            case 2:
                return damaged::pngClaiming(0, 7);
            case 3:
                return "";
            case 4:
                // The length is given because the bytes include a zero, where a plain C string
                // would end. The same goes for the .ttf bytes further down.
                return std::string("\xff\xd8\xff\xc0\x00\x11\x08\xff\xff\xff\xff", 11) + noise(64);
            default:
                // BM is how a Windows bitmap starts, so the content contradicts the file's
                // extension.
                return "BM" + noise(300);
        }
    }
    // Lists that owe endless particles hold 2,000, not the 10,000 cap (the
    // particle tests take that), so the run stays short.
    if (ext == ".plist") {
        const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        auto key = [](const char* k, const std::string& v) {
            return std::string("<key>") + k + "</key><real>" + v + "</real>";
        };
        switch (turn % 5) {
            case 0:
                // Keeping 2000 particles alive at 1e-30 s each would take 2e33 births a second.
                return head + key("maxParticles", "2000") + key("particleLifespan", "1e-30") +
                       key("particleLifespanVariance", "nan") + "</dict></plist>";
            case 1:
                // 1e38 still fits in a float, whose largest value is about 3.4e38, but four times
                // that does not, so plain arithmetic on these values can reach infinity.
                return head + key("maxParticles", "2000") + key("particleLifespan", "1e-6") +
                       key("speed", "1e38") + key("startParticleSize", "inf") +
                       key("rotationEnd", "nan") + key("gravityx", "-1e38") +
                       "<key>textureImageData</"
                       "key><string>iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAYAAAA</string>" +
                       "</dict></plist>";
            case 2:
                return head + std::string(20000, '<');
            case 3:
                return std::string(5000, ' ') + noise(500);
            default:
                return head + key("maxParticles", "50") + key("emitterType", "1") +
                       key("maxRadius", "nan") + key("rotatePerSecond", "1e30") +
                       key("particleLifespan", "0.5") + "</dict></plist>";
        }
    }
    // Sounds and fonts: a header's first bytes, then noise, or nothing.
    switch (turn % 3) {
        case 0:
            return "";
        case 1:
            return (ext == ".ttf" ? std::string("\x00\x01\x00\x00", 4) : "ID3\x04") + noise(2000);
        default:
            return noise(64);
    }
}

// The damaged files are written under the names the game asks for and put before the real assets
// folder. The run must then finish normally, with each monkey event accounted for in the trace.
TEST(RunnerFaults, TwentyThousandMonkeyEventsOverDamagedAssets) {
    TempFolder dir;
    std::mt19937 random(7);
    const std::vector<std::string> names = gameAssetNames();
    // Guards the scan itself: if the source folders moved or the pattern stopped matching, the
    // test would otherwise pass with hardly anything damaged.
    ASSERT_GT(names.size(), 150u);
    for (std::size_t i = 0; i < names.size(); ++i)
        dir.write("damaged/" + names[i], damagedAsset(names[i], i, random));
    // Sizes that are huge, not a number or negative, a name that is not valid UTF-8, a
    // 3000-character name, and lines with no entry at all. The blank after \xfe also ends the hex
    // escape.
    dir.write("damaged/placeholder-sizes-damaged.txt",
              "Brastovelline.png 1e30 nan\nBV_GroundDig.png -5 8192\n\xff\xfe 3 3\n" +
                  std::string(3000, 'x') + " 8192 8192\n#\n  \t \n");
    // Quotes hold names with blanks, so besides bad numbers this table has a quote that is not
    // closed and a line of 2000 quotes.
    dir.write("damaged/sound-lengths-damaged.txt",
              "\"hammer on nail.mp3\" nan\n1_3_dig.mp3 1e300\n\"unterminated 4\n" +
                  std::string(2000, '"') + "\n");

    RunResult run = runRunner(dir,
                              {"--headless", "--assets", "damaged", "--assets",
                               OMBRISK_SOURCE_DIR "/assets", "--seed", "20261229"},
                              "monkey 20000\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The status alone is not enough: by default the undefined-behaviour sanitizer prints its
    // "runtime error" and lets the program go on.
    EXPECT_EQ(run.err.find("AddressSanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
    std::size_t events = 0, refused = 0;
    for (const std::string& line : run.trace) {
        const std::string ev = runnertest::field(line, "ev");
        // Counts one trace line for each monkey event: the first touch of a tap or drag, a back
        // key, or the stop_animation of a trip to the background. Moves, ends and returns are left
        // out, so the sum must be exactly 20000.
        events += (ev == "touch" && runnertest::field(line, "phase") == "began") || ev == "key" ||
                  (ev == "director" && runnertest::field(line, "op") == "stop_animation");
        refused += ev == "log" && line.find("picture not loaded") != std::string::npos;
    }
    EXPECT_EQ(events, 20000u);
    EXPECT_GT(refused, 10u) << "the damaged pictures were the ones asked for";
    std::printf("monkey over damaged assets: %zu events, %zu pictures refused, %zu relaunches\n",
                events, refused, run.events("relaunch").size());
}

}  // namespace
