// The headless runner as the tests of the game see it: a child process with
// options and a script, read back through its exit status, standard error,
// trace and the files it writes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RunnerHarness.h"

namespace {

using runnertest::field;
using runnertest::RunResult;
using runnertest::runRunner;

RunResult headless(const TempFolder& dir, const std::string& script,
                   std::vector<std::string> args = {}) {
    args.insert(args.begin(), "--headless");
    return runRunner(dir, args, script);
}

TEST(HeadlessRunner, BadInputExitsWithTwoBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* err;
    };
    const Case cases[] = {
        {{}, "wait 1\n\ntap\n", "script:3: tap needs a point\n"},
        {{}, "tap 1,1\ndrag 1,1 2,2 in\n", "script:2: 'in' needs seconds\n"},
        {{}, "background\nfly away\n", "script:2: unknown command 'fly'\n"},
        {{"--seconds", "soon"}, "", "ombrisk: bad value 'soon' for --seconds (see --help)\n"},
        {{"--bogus"}, "", "ombrisk: unknown option '--bogus' (see --help)\n"},
        {{"--level"}, "", "ombrisk: --level needs a value (see --help)\n"},
        {{"--level", "0"}, "", "ombrisk: bad value '0' for --level (see --help)\n"},
        {{"--level=21"}, "", "ombrisk: bad value '21' for --level (see --help)\n"},
        {{"--script", "missing.txt"}, "", "ombrisk: cannot read the script 'missing.txt'\n"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        RunResult run = headless(dir, c.script, c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.trace.empty()) << "nothing ran, so nothing was traced";
    }
}

TEST(HeadlessRunner, TracesScriptTouchesAndKeysOnTheGameClock) {
    TempFolder dir;
    RunResult run = headless(dir,
                             "wait 0.5\n"
                             "tap 100,200\n"
                             "drag 0,0 30,0 in 0.05\n"
                             "key back\n");
    ASSERT_EQ(run.status, 0) << run.err;
    struct Want {
        const char* t;
        const char* phase;
        const char* x;
        const char* y;
    };
    const Want want[] = {
        {"0.500", "began", "100", "200"}, {"0.517", "ended", "100", "200"},
        {"0.517", "began", "0", "0"},     {"0.533", "moved", "10", "0"},
        {"0.550", "moved", "20", "0"},    {"0.567", "moved", "30", "0"},
        {"0.583", "ended", "30", "0"},
    };
    auto touches = run.events("touch");
    ASSERT_EQ(touches.size(), std::size(want));
    for (std::size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(field(touches[i], "t"), want[i].t) << touches[i];
        EXPECT_EQ(field(touches[i], "phase"), want[i].phase) << touches[i];
        EXPECT_EQ(field(touches[i], "x"), want[i].x) << touches[i];
        EXPECT_EQ(field(touches[i], "y"), want[i].y) << touches[i];
        EXPECT_NE(field(touches[i], "delivered"), "") << touches[i];
    }
    auto keys = run.events("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(field(keys[0], "t"), "0.583");
    EXPECT_EQ(field(keys[0], "code"), "6");
}

TEST(HeadlessRunner, LaunchesTheGameAsTheAndroidGlueDoes) {
    TempFolder dir;
    RunResult run = headless(dir, "wait 0.1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.trace.empty());
    // The native entry's log line comes first, then the first scene.
    EXPECT_EQ(field(run.trace[0], "ev"), "android_log");
    EXPECT_EQ(field(run.trace[0], "tag"), "main");
    auto scenes = run.events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(field(scenes[0], "name"), "StartScreen");
    EXPECT_EQ(field(scenes[0], "t"), "0.000");
}

TEST(HeadlessRunner, ShotWritesTheFrameAsPngAndDumpTheSceneAsJson) {
    TempFolder dir;
    RunResult run = headless(dir, "wait 0.1\nshot frame.png\ndump scene.json\n");
    ASSERT_EQ(run.status, 0) << run.err;

    SDL_Surface* shot = IMG_Load((dir.path() + "frame.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);

    std::string json = runnertest::readAll(dir.path() + "scene.json");
    EXPECT_EQ(json.rfind("{\"t\":0.1,\"scene\":", 0), 0u) << json.substr(0, 200);
    for (const char* key :
         {"\"class\":", "\"picture\":", "\"world_box\":", "\"actions\":", "\"children\":["})
        EXPECT_NE(json.find(key), std::string::npos) << key;
}

// A link planted where a shot or a dump goes is replaced by the file, and
// what it points to is left as it was.
TEST(HeadlessRunner, ShotAndDumpReplaceALinkAtTheirName) {
    TempFolder dir, outside;
    for (const char* name : {"frame.png", "scene.json"}) {
        outside.write(name, "kept");
        std::filesystem::create_symlink(outside.path() + name, dir.path() + name);
    }
    RunResult run = headless(dir, "wait 0.1\nshot frame.png\ndump scene.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"frame.png", "scene.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runnertest::readAll(outside.path() + name), "kept");
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path() + name)));
        EXPECT_GT(std::filesystem::file_size(dir.path() + name), 1000u);
    }
    EXPECT_EQ(dir.listing(), "frame.png scene.json script.txt stderr.txt stdout.txt trace.jsonl");
}

TEST(HeadlessRunner, PointNamingNoShownNodeStopsWithThree) {
    TempFolder dir;
    RunResult run = headless(dir, "wait 0.1\ntap @no-such-picture.png+5,5\ntap 1,1\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "script:2: no shown node shows 'no-such-picture.png'\n");
    EXPECT_TRUE(run.events("touch").empty());
}

// Included files are found next to the script that includes them, wherever
// the runner was started, and their failures name them.
TEST(HeadlessRunner, IncludesFilesBesideTheIncludingScript) {
    TempFolder dir;
    dir.write("shared/start.txt", "tap 10,20\ninclude more/late.txt\n");
    dir.write("shared/more/late.txt", "wait 0.1\ntap @no-such-picture.png\n");
    const std::string script = dir.write("level/play.txt", "include ../shared/start.txt\n");
    RunResult run = runRunner(dir, {"--headless", "--script", script});
    EXPECT_EQ(run.status, 3) << run.err;
    const std::string want = "shared/more/late.txt:2: no shown node shows 'no-such-picture.png'\n";
    ASSERT_GE(run.err.size(), want.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - want.size()), want);
    ASSERT_EQ(run.events("touch").size(), 2u) << "the tap of the first file ran";
    EXPECT_EQ(field(run.events("touch")[0], "x"), "10");

    TempFolder loopDir;
    loopDir.write("level/loop.txt", "wait 1\ninclude loop.txt\n");
    run = runRunner(loopDir, {"--headless", "--script", loopDir.path() + "level/loop.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:2: include cycle through 'loop.txt'\n");
    EXPECT_TRUE(run.trace.empty());
}

// The start screen gives way to the home screen at 5.1 s: a run told to stop
// at the next scene change ends there, whatever its script still holds; a
// change before the command does not count.
TEST(HeadlessRunner, StopsAtTheNextSceneChangeWhenAsked) {
    struct Case {
        const char* script;
        const char* lastTime;  // of the last trace line
        std::size_t touches;
    };
    const Case cases[] = {
        {"stop-on-scene-change\nwait 30\ntap 1,1\n", "5.100", 0},
        {"wait 6\nstop-on-scene-change\nwait 1\ntap 1,1\n", "7.017", 2},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        RunResult run = headless(dir, c.script);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(field(run.trace.back(), "t"), c.lastTime) << c.script;
        EXPECT_EQ(run.events("touch").size(), c.touches) << c.script;
    }
}

TEST(HeadlessRunner, SecondsEndTheRunBeforeTheScriptDoes) {
    TempFolder dir;
    RunResult run = headless(dir, "wait 2\ntap 1,1\n", {"--seconds", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.events("touch").empty());
}

TEST(HeadlessRunner, WritesIntoTheGivenWritableFolder) {
    TempFolder dir;
    RunResult run = headless(dir, "wait 1\n", {"--writable", dir.path() + "save", "--level", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Every level stores "rectads" when it starts and flushes the store.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "save/UserDefault.xml")) << dir.listing();
    bool levelScene = false;
    for (const auto& line : run.events("scene"))
        levelScene |= field(line, "name") == "BuildingView";
    EXPECT_TRUE(levelScene);
}

TEST(HeadlessRunner, MonkeyRunsAreRepeatable) {
    // In a level the back key opens the quit overlay instead of quitting.
    TempFolder a, b;
    const char* script = "wait 1\nmonkey 60\n";
    const std::vector<std::string> args = {"--seed", "5", "--level", "3"};
    RunResult first = headless(a, script, args);
    RunResult second = headless(b, script, args);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_GT(first.events("touch").size(), 60u);
    EXPECT_EQ(first.trace, second.trace);
}

TEST(HeadlessRunner, StartsAJavaVmForTheGamesJavaCalls) {
    TempFolder dir;
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The JVM handles SIGSEGV itself and never frees much of what it holds.
    std::string env = "ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                      ":handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
    RunResult run = runnertest::runRunner(
        dir,
        {"--headless", "--java-classpath", OMBRISK_TEST_CLASSES, "--check-jni", "--level", "1"},
        "wait 1\n", env);
    ASSERT_EQ(run.status, 0) << run.err;
    auto calls = run.events("java_call");
    ASSERT_FALSE(calls.empty());
    // The level tap's interstitial request went through the VM's lookup.
    bool interstitial = false;
    for (const auto& call : calls) interstitial |= field(call, "method") == "showInterstitial";
    EXPECT_TRUE(interstitial);
    std::string out = runnertest::readAll(dir.path() + "stdout.txt");
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;  // -Xcheck:jni
}

// Every level takes a monkey's taps, drags, back keys and trips to the
// background without a crash or a sanitizer report.
class MonkeyInLevel : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyInLevel, SurvivesRandomPlay) {
    TempFolder dir;
    std::string level = std::to_string(GetParam());
    RunResult run = headless(dir, "",
                             {"--level", level, "--seed", level, "--script",
                              OMBRISK_SOURCE_DIR "/tests/scripts/shared/monkey-soak.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_GT(run.events("touch").size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, MonkeyInLevel, ::testing::Range(1, 21));

}  // namespace
