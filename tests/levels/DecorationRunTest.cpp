// The six decoration levels in the headless runner: each played from
// `--level N` by touches alone through every category to its completion and
// a photo, and the photo handed to a real JVM. Their monkey runs are rows
// of the level soak test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;
using runnertest::field;

// A room as its playthrough script plays it: each category gets its last
// item, whose full picture and stretch factor (0: none) the dump in the
// pulse shows.
struct Played {
    const char* full;  // (category, item)
    float stretch;
};

struct Playthrough {
    int level;
    const char* levelClass;
    std::vector<Played> categories;
    std::vector<int> items;
};

const Playthrough kRooms[] = {
    {15,
     "GardenDecoration",
     {{"RP_garden_full_%d_%d.png", 1.1f},
      {"RP_garden_sull_%d_%d.png", 1.05f},
      {"RP_garden_sull_%d_%d.png", 1.05f},
      {"RP_garden_sull_%d_%d.png", 1.1f},
      {"RP_garden_sull_%d_%d.png", 1.1f},
      {"RP_garden_sull_%d_%d.png", 0}},
     {7, 7, 7, 7, 5, 7}},
    {16,
     "StoreRoomDecoration",
     std::vector<Played>(8, {"RP_store_full_%d_%d.png", 1.2f}),
     {4, 5, 6, 5, 6, 6, 7, 5}},
    {17,
     "FirstRoomDecoration",
     std::vector<Played>(9, {"RP_FirstR_full_%d_%d.png", 1.2f}),
     {7, 7, 7, 7, 7, 7, 8, 7, 7}},
    {18,
     "SecondRoomDecoration",
     std::vector<Played>(9, {"RP_SecondR_full_%d_%d.png", 1.2f}),
     {7, 8, 8, 8, 7, 7, 8, 6, 7}},
    {19,
     "ThirdRoomDecoration",
     std::vector<Played>(7, {"RP_ThirdR_full_%d_%d.png", 1.2f}),
     {7, 7, 7, 7, 7, 7, 7}},
    {20,
     "GarageDecoration",
     {{"RP_Garage_full_%d_%d.png", 0},
      {"RP_Garage_full_%d_%d.png", 1.05f},
      {"RP_Garage_full_%d_%d.png", 1.05f},
      {"RP_Garage_full_%d_%d.png", 1.2f},
      {"RP_Garage_full_%d_%d.png", 1.2f},
      {"RP_Garage_full_%d_%d.png", 0}},
     {7, 7, 7, 7, 7, 7}},
};

std::string named(const char* pattern, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

std::string scriptOf(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "level%02d/playthrough.txt", level);
    return std::string(OMBRISK_SOURCE_DIR) + "/tests/scripts/" + name;
}

double timeOf(const std::string& line) {
    return std::atof(field(line, "t").c_str());
}

// The interstitials asked for while the level runs (the one of the level
// select's tap comes before the level's scene).
std::vector<double> completions(const runnertest::RunResult& r, const std::string& levelClass) {
    std::vector<double> out;
    bool inLevel = false;
    for (const std::string& line : r.trace) {
        const std::string ev = field(line, "ev");
        if (ev == "scene") inLevel = field(line, "name") == levelClass;
        if (inLevel && ev == "java_call" && field(line, "method") == "showInterstitial")
            out.push_back(timeOf(line));
    }
    return out;
}

TEST(DecorationRun, EachRoomIsPlayedByTouchToItsCompletionAndAPhoto) {
    for (const Playthrough& room : kRooms) {
        SCOPED_TRACE(room.levelClass);
        // The script is read from its file, so that its include finds the
        // shared intro next to it.
        LevelRun run = leveltest::runLevel(room.level, "", {"--script", scriptOf(room.level)});
        ASSERT_EQ(run.result.status, 0) << run.result.err;

        const std::vector<double> done = completions(run.result, room.levelClass);
        ASSERT_EQ(done.size(), 1u) << "completes once";
        const int n = static_cast<int>(room.categories.size());
        for (int c = 1; c <= n; ++c) {
            SCOPED_TRACE(c);
            const Dump pulse = run.dump("pulse-" + std::to_string(c) + ".json");
            const Played& played = room.categories[static_cast<std::size_t>(c - 1)];
            const leveltest::Json object =
                pulse.node(named(played.full, c, room.items[static_cast<std::size_t>(c - 1)]));
            const double f = played.stretch == 0 ? 1.0 : played.stretch;
            EXPECT_NEAR(Dump::scaleX(object), f, 0.02) << "in its stretch pulse";
            EXPECT_DOUBLE_EQ(object["scale"].num("y"), 1.0);
            bool sparkles = false;
            for (const leveltest::Json* burst : pulse.all("comicsSparkle.plist"))
                sparkles |=
                    Dump::x(*burst) == Dump::x(object) && Dump::y(*burst) == Dump::y(object);
            EXPECT_TRUE(sparkles) << "a burst at the object";
            EXPECT_EQ(pulse.time() > done[0], c == n) << "complete after the last category only";
        }

        // The photo after the completion: written, then handed over.
        const auto saved = run.result.events("file_saved");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(field(saved[0], "path"), "Brastovelline.png");
        EXPECT_EQ(field(saved[0], "ok"), "true");
        std::vector<std::string> handed;
        for (const std::string& call : run.result.events("java_call"))
            if (field(call, "method") == "SaveImageAndroidJNI") handed.push_back(call);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(field(handed[0], "args"), "true");
        EXPECT_GE(timeOf(handed[0]), timeOf(saved[0]));

        const Dump end = run.dump("end.json");
        EXPECT_FALSE(end.shown("HS_CmpBtn2.png")) << "no completion popup";
        EXPECT_TRUE(end.shown("Setting_Camera.png"));
        EXPECT_TRUE(end.shown("close.png")) << "the panels are back after the photo";
    }
}

// --- the photo in a real JVM --------------------------------------------------

const char* kJvmEnv = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(runnertest::readAll(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The activity stand-in looks at the photo file when the call arrives: it
// is there and whole. Where the photo cannot be written (a folder stands
// under its name), the call says false.
TEST(DecorationRun, TheJavaSideGetsThePhotoOnceItIsWritten) {
    struct Case {
        const char* name;
        bool blocked;
        int taps;
    };
    for (const Case& c : {Case{"one photo", false, 1}, Case{"three quick photos", false, 3},
                          Case{"a photo that cannot be written", true, 1}}) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string writable = dir.path() + "writable/";
        std::filesystem::create_directories(writable);
        if (c.blocked) std::filesystem::create_directories(writable + "Brastovelline.png");
        std::string script = leveltest::scriptFile("shared/close-intro.txt");
        for (int i = 0; i < c.taps; ++i) script += "tap @Setting_Camera.png\n";
        script += "wait 2\n";
        const runnertest::RunResult run = runnertest::runRunner(
            dir,
            {"--headless", "--level", "15", "--writable", writable, "--java-classpath",
             OMBRISK_TEST_CLASSES, "--check-jni"},
            script, std::string(kJvmEnv) + " OMBRISK_TEST_PHOTO=" + writable + "Brastovelline.png");
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> photoCalls;
        for (const std::string& line : linesOf(dir.path() + "java-calls.txt"))
            if (line.rfind("SaveImageAndroidJNI", 0) == 0 || line.rfind("photo", 0) == 0)
                photoCalls.push_back(line);
        std::vector<std::string> want;
        for (int i = 0; i < c.taps; ++i) {
            want.push_back(c.blocked ? "SaveImageAndroidJNI false" : "SaveImageAndroidJNI true");
            want.push_back(c.blocked ? "photo missing" : "photo whole");
        }
        ASSERT_EQ(photoCalls.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(photoCalls[i].rfind(want[i], 0), 0u) << photoCalls[i];
        EXPECT_EQ(run.err.find("WARNING"), std::string::npos) << run.err;
    }
}

}  // namespace
