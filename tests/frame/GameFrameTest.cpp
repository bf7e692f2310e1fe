// The game frame as the headless runner plays it: launch, the screens, a tap
// in each of the 20 level areas, the Java side in a real JVM, the app going
// to the background and back, and a long random run.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "RunnerHarness.h"

namespace {

using runnertest::field;
using runnertest::RunResult;

// A JVM raises and handles SIGSEGV in its normal work, so AddressSanitizer must neither claim that
// signal nor stop the JVM from installing its own handler. Leak detection is off because a JVM
// keeps memory until the process ends, which would count as leaks. Only the two tests that start a
// JVM pass this.
const std::string kJvmEnv = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

// Takes args by value, since the flag is inserted into this copy. The script comes before the
// arguments here but after them in runRunner, so keep the two orders apart when editing.
RunResult play(const TempFolder& dir, const std::string& script, std::vector<std::string> args = {},
               const std::string& env = "") {
    args.insert(args.begin(), "--headless");
    return runnertest::runRunner(dir, args, script, env);
}

// std::stod throws on an empty string, so a line given to this must carry a "t" field; an
// exception here fails the running test.
double timeOf(const std::string& line) {
    return std::stod(field(line, "t"));
}

// The events of a run with the fields a test looks at, one short line each
// ("scene LevelScreen"), in the order they happened.
std::vector<std::string> story(const RunResult& run, const std::vector<std::string>& evs) {
    std::vector<std::string> out;
    for (const std::string& line : run.trace) {
        const std::string ev = field(line, "ev");
        // Events not asked for are dropped before their fields are read, so a test sees only the
        // kinds it names and other trace lines can't upset its comparison.
        if (std::find(evs.begin(), evs.end(), ev) == evs.end()) continue;
        std::string entry = ev;
        // Values are joined in the order of this key list, not in the order they have in the trace
        // line, and absent ones leave no gap. A java_call whose method is showMore and whose found
        // is false becomes "java_call showMore false". Times, volumes and durations aren't listed
        // here, so tests read those with field. A key added to this list changes the entry of any
        // event that has it, and with it the expected lists below.
        for (const char* key :
             {"name", "file", "method", "enabled", "op", "key", "value", "found"}) {
            const std::string value = field(line, key);
            if (!value.empty()) entry += " " + value;
        }
        out.push_back(entry);
    }
    return out;
}

// From launch to the level select: the Play button has landed by 12.5 s.
const char* kToLevelSelect =
    "wait 12.5\n"
    "tap @MS_Play.png\n"
    "wait 1.5\n";

TEST(GameFrameRun, LaunchShowsTheStartScreenThenHomeThenTheLevelSelect) {
    TempFolder dir;
    RunResult run = play(dir, kToLevelSelect);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front(),
              R"({"t":0.000,"ev":"android_log","tag":"main","text":"ombrisk_android_app_init"})");

    // The order matters as much as the content: each scene entry is preceded by a rectads write
    // and its flush. The java_call ends in false because this run is given no class path, so the
    // method isn't found, yet the game still reaches the home screen.
    const std::vector<std::string> want = {
        "kv_set rectads false",
        "kv_flush",
        "music_play bg_music_morbellic.mp3",
        "scene StartScreen",
        "effect_play bg_music_quillaverne.mp3",  // the house theme, at 5.1 s
        "kv_set rectads false",
        "kv_flush",
        "java_call cacheInterstitial false",  // the home screen preloads an interstitial
        "scene MainScreen",
        "effect_play particle.mp3",  // the Play tap
        "kv_set rectads false",
        "kv_flush",
        "scene LevelScreen",
    };
    EXPECT_EQ(story(run, {"kv_set", "kv_flush", "music_play", "scene", "effect_play", "java_call"}),
              want);

    const auto volume = run.events("music_volume");
    // Must be fatal, as the next line indexes the first element.
    ASSERT_EQ(volume.size(), 1u);
    EXPECT_EQ(field(volume[0], "volume"), "0.05");
    const auto effects = run.events("effect_play");
    EXPECT_EQ(field(effects[0], "t"), "5.100");
    EXPECT_EQ(field(effects[0], "loop"), "true");
    const auto scenes = run.events("scene");
    EXPECT_EQ(field(scenes[1], "t"), "5.100");
    EXPECT_EQ(field(scenes[1], "transition"), "fade");
    EXPECT_EQ(field(scenes[1], "duration"), "0.5");
    // The script taps Play after waiting 12.5 s, so the level select is due at 12.5 + 0.3 = 12.8
    // s. Index 2 is LevelScreen, after StartScreen and MainScreen.
    EXPECT_NEAR(timeOf(scenes[2]), 12.8, 0.02) << "0.3 s after the Play tap";
}

// Level n's area in panorama units, the class the table opens, and how many
// 300-unit drags to the left a child makes to bring the area on screen.
struct LevelArea {
    // For a level to be tappable, x + w / 2 - 300 * drags must land between 0 and 1024. Level 20
    // gives 3260 + 117 - 2700 = 677. If an area moves, its drag count has to be worked out again.
    int level;
    const char* cls;
    float x, y, w, h;
    int drags;
};
// Ordered by level with no gaps, because other tests pick entries by position: kAreas[14] is level
// 15. Inserting or reordering rows would silently give those tests another level.
constexpr LevelArea kAreas[] = {
    {1, "BuildingView", 225, 169, 295, 95, 0},
    {2, "BuildingBasement", 230, 7, 286, 140, 0},
    {3, "GardenRepair", 764, 171, 279, 120, 0},
    {4, "StoreRoomRepair", 1052, 3, 303, 140, 1},
    {5, "FirstRoomRepair", 1064, 173, 300, 158, 1},
    {6, "SecondRoomRepair", 1055, 336, 316, 163, 1},
    {7, "ThirdRoomRepair", 1048, 506, 326, 155, 1},
    {8, "GarageRepair", 1369, 171, 234, 165, 2},
    {9, "GardenCleaning", 1702, 169, 279, 120, 4},
    {10, "StoreRoomCleaning", 1993, 3, 303, 140, 5},
    {11, "FirstRoomCleaning", 1999, 172, 300, 158, 5},
    {12, "SecondRoomCleaning", 1994, 339, 316, 163, 5},
    {13, "ThirdFloorCleaning", 1988, 511, 326, 155, 5},
    {14, "GarageCleaning", 2304, 174, 234, 165, 6},
    {15, "GardenDecoration", 2650, 162, 298, 123, 7},
    {16, "StoreRoomDecoration", 2948, 3, 303, 140, 8},
    {17, "FirstRoomDecoration", 2951, 169, 300, 158, 8},
    {18, "SecondRoomDecoration", 2948, 337, 316, 163, 8},
    {19, "ThirdRoomDecoration", 2945, 509, 326, 155, 8},
    {20, "GarageDecoration", 3260, 171, 234, 165, 9},
};

// Drags the panorama as a child does, then taps the middle of the area,
// found from the first background picture (at 1024, 384 of the panorama).
std::string tapLevel(const LevelArea& a) {
    // The tap is given relative to the picture, so it follows the panorama however far the drags
    // scrolled it. Level 4 gives 1052 + 151.5 - 1024 = 179.5 and 3 + 70 - 384 = -311, written "tap
    // @LevelScreen_Bg1.png+179.5,-311". Level 1 has a negative x and is written "+-651.5", so the
    // script parser has to accept a minus after the plus.
    std::ostringstream s;
    for (int i = 0; i < a.drags; ++i) s << "drag 900,300 600,300 in 0.3\n";
    s << "wait 0.2\n"
      << "tap @LevelScreen_Bg1.png+" << a.x + a.w / 2 - 1024 << "," << a.y + a.h / 2 - 384 << "\n";
    return s.str();
}

TEST(GameFrameRun, ATapInEachLevelAreaOpensExactlyItsClass) {
    // Each area gets its own folder and a run from launch, so no scroll or saved value carries
    // over from one level to the next. A failed ASSERT leaves the whole test, not just this round
    // of the loop.
    for (const LevelArea& a : kAreas) {
        SCOPED_TRACE(a.cls);
        TempFolder dir;
        RunResult run = play(dir, std::string(kToLevelSelect) + tapLevel(a) + "wait 1.5\n");
        ASSERT_EQ(run.status, 0) << run.err;

        const auto touches = run.events("touch");
        ASSERT_FALSE(touches.empty());
        // The script only waits after the level tap, so the last touch event belongs to that tap
        // and not to a drag.
        const std::string& tap = touches.back();
        const double x = std::stod(field(tap, "x")), y = std::stod(field(tap, "y"));
        // The tap is aimed from the picture and could fall off the screen if the drags column were
        // wrong; this proves the point lies within 1024 by 768.
        EXPECT_TRUE(x > 0 && x < 1024 && y > 0 && y < 768) << "the child can reach it: " << tap;
        EXPECT_EQ(field(tap, "delivered"), "true");

        // From the tap on: the sound, then 0.5 s later the interstitial,
        // input off, the new level (which switches input on) and the fade.
        const double tapTime = timeOf(tap);
        std::vector<std::string> after;
        // Stays at -1 if showInterstitial is never called, which makes the 0.5 s check below fail
        // instead of passing by chance.
        double adTime = -1;
        for (const std::string& line : run.trace) {
            const std::string ev = field(line, "ev");
            // Only earlier lines are dropped; an event with the very time of the tap is kept.
            if (timeOf(line) < tapTime || (ev != "java_call" && ev != "input" && ev != "scene"))
                continue;
            if (ev == "java_call" && field(line, "method") == "showInterstitial")
                adTime = timeOf(line);
            // Wraps the single line in a RunResult so that story formats it. The event's own kind
            // is the filter, so there is exactly one entry and front() has something to return.
            after.push_back(story(RunResult{0, "", {line}}, {ev}).front());
        }
        // Searched in the full trace because effect_play events are left out of the list above.
        EXPECT_TRUE(std::any_of(run.trace.begin(), run.trace.end(), [&](const std::string& line) {
            return field(line, "file") == "particle_final.mp3" && timeOf(line) >= tapTime;
        })) << "the level tap sound";
        // Four is the least a good run gives: the interstitial call, input off, input on and the
        // scene. It also keeps the fixed indexes below within the list.
        ASSERT_GE(after.size(), 4u);
        EXPECT_EQ(after[0], "java_call showInterstitial false");
        EXPECT_EQ(after[1], "input false");
        EXPECT_NEAR(adTime - tapTime, 0.5, 0.02);
        // rfind with position 0 only matches at the start of the string, so this finds the first
        // entry that begins with "scene".
        const auto scene = std::find_if(after.begin(), after.end(), [](const std::string& e) {
            return e.rfind("scene", 0) == 0;
        });
        ASSERT_NE(scene, after.end());
        EXPECT_EQ(*scene, std::string("scene ") + a.cls);
        // The search stops at the scene entry, so switching input on after the scene change
        // doesn't count. It starts at the third entry, past the "input false" just checked.
        EXPECT_NE(std::find(after.begin() + 2, scene, "input true"), scene)
            << "the level switched input on";
        // Exactly one scene change: a tap that also opened a neighbouring area, or the same one
        // twice, would fail here.
        EXPECT_EQ(std::count_if(after.begin(), after.end(),
                                [](const std::string& e) { return e.rfind("scene", 0) == 0; }),
                  1);
    }
}

TEST(GameFrameRun, LeavingALevelThroughTheQuitOverlayComesBackToTheSameScroll) {
    TempFolder dir;
    const LevelArea& store = kAreas[3];  // level 4, one drag of 300 to the left
    // A fixed screen point, unlike the one from tapLevel, which would hit the area at any scroll.
    // For level 4 it is 1203.5 - 300 = 903.5 across and 3 + 70 = 73 up or down, so it opens level
    // 4 again only if the panorama is still one drag to the left.
    const std::string again = std::to_string(store.x + store.w / 2 - 300 * store.drags) + "," +
                              std::to_string(store.y + store.h / 2);
    const std::string script = std::string(kToLevelSelect) + tapLevel(store) +
                               "wait 6\n"
                               "tap @ThinkPopBtn.png\n"
                               "wait 4\n"
                               "tap @Setting_3.png\n"  // quit: the overlay 0.4 s later
                               "wait 1\n"
                               "tap @exit_no.png\n"  // back to the level at once
                               "wait 1\n"
                               "key back\n"  // the back key opens it again
                               "wait 1\n"
                               "tap @exit_yes.png\n"
                               "wait 1.5\n"
                               "tap " +
                               again +  // where level 4 was: the scroll is back
                               "\nwait 1.5\n";
    RunResult run = play(dir, script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    for (const std::string& scene : run.events("scene")) names.push_back(field(scene, "name"));
    // The quit overlay opens twice but adds no scene, and answering no adds none either; only yes
    // leads from the level back to LevelScreen.
    EXPECT_EQ(names,
              (std::vector<std::string>{"StartScreen", "MainScreen", "LevelScreen",
                                        "StoreRoomRepair", "LevelScreen", "StoreRoomRepair"}));
    std::vector<std::string> rectads;
    for (const std::string& kv : run.events("kv_set")) rectads.push_back(field(kv, "value"));
    // Launch, home, select, level; quit (panel, then overlay), no; the back
    // key (panel, then overlay), yes; the select and the level again.
    EXPECT_EQ(rectads,
              (std::vector<std::string>{"false", "false", "false", "false", "true", "true", "false",
                                        "true", "true", "false", "false", "false"}));
    EXPECT_EQ(run.events("effect_stop_all").size(), 2u) << "each opening silences the effects";
}

// --- Java side -------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& path) {
    // A file that can't be opened gives an empty list, not an error. The run without the Java
    // class relies on this, since nothing there writes the file.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(GameFrameJava, TheFourCallsReachTheActivityInARealJvm) {
    TempFolder dir;
    // The script below reaches Play at 7 + 5.5 = 12.5 s, the same moment as in kToLevelSelect,
    // with the tap on the other button fitted in between.
    const LevelArea& garden = kAreas[14];  // level 15, which has the photo button
    RunResult run = play(dir,
                         "wait 7\n"
                         "tap @ms_moreapps_new.png\n"
                         "wait 5.5\n"
                         "tap @MS_Play.png\n"
                         "wait 1.5\n" +
                             tapLevel(garden) +
                             "wait 6\n"
                             "tap @ThinkPopBtn.png\n"
                             "wait 4\n"
                             "tap @Setting_Camera.png\n"
                             "wait 1\n",
                         {"--java-classpath", OMBRISK_TEST_CLASSES, "--check-jni"}, kJvmEnv);
    ASSERT_EQ(run.status, 0) << run.err;
    // This list is left by the Java side, so it shows that the methods really ran, while the
    // java_call events below show what the native side asked for. The four methods make five lines
    // because cacheInterstitial is called again after the interstitial is shown.
    EXPECT_EQ(linesOf(dir.path() + "java-calls.txt"),
              (std::vector<std::string>{"cacheInterstitial", "showMore", "showInterstitial",
                                        "cacheInterstitial", "SaveImageAndroidJNI true"}));
    for (const std::string& call : run.events("java_call")) {
        EXPECT_EQ(field(call, "class"), "com/tavik/Quillaverne/AppActivity");
        EXPECT_EQ(field(call, "found"), "true");
        // In JNI signatures (Z)V takes one boolean and returns nothing, and ()V takes no
        // arguments. SaveImageAndroidJNI is the only one of the four with an argument.
        const bool save = field(call, "method") == "SaveImageAndroidJNI";
        EXPECT_EQ(field(call, "sig"), save ? "(Z)V" : "()V");
        EXPECT_EQ(field(call, "args"), save ? "true" : "");
    }
    // The JVM's JNI checker may print to standard output as well as standard error, so both are
    // searched.
    const std::string jvmOutput = run.err + runnertest::readAll(dir.path() + "stdout.txt");
    EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
    ASSERT_EQ(run.events("file_saved").size(), 1u);
    EXPECT_EQ(field(run.events("file_saved")[0], "path"), "Brastovelline.png");
}

// A partial activity: only showInterstitial is there.
const char* kPartialActivity = R"(package com.tavik.Quillaverne;
public final class AppActivity {
    public static void showInterstitial() throws java.io.IOException {
        try (java.io.FileWriter out = new java.io.FileWriter("java-calls.txt", true)) {
            out.write("showInterstitial\n");
        }
    }
}
)";

TEST(GameFrameJava, AMissingClassOrMethodDoesNothingAndLeavesNoPendingException) {
    TempFolder classes;
    // The folders have to match the package name, and the source must stay out of the "partial"
    // folder that javac fills with compiled classes.
    classes.write("src/com/tavik/Quillaverne/AppActivity.java", kPartialActivity);
    const std::string javac =
        "javac -d " + runnertest::quoted(classes.path() + "partial") + " " +
        runnertest::quoted(classes.path() + "src/com/tavik/Quillaverne/AppActivity.java");
    if (std::system(("command -v javac > /dev/null && " + javac).c_str()) != 0)
        GTEST_SKIP() << "no javac to build the partial activity";

    struct Case {
        const char* name;
        std::string classpath;
        std::vector<std::string> reached;
    };
    // The first class path holds only the .java source, which a JVM can't load, so the class
    // lookup itself fails. The second has the class, but just one of its methods can be found.
    const Case cases[] = {
        {"no class", classes.path() + "src", {}},
        {"some methods missing", classes.path() + "partial", {"showInterstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // cacheInterstitial and showMore fail before showInterstitial is asked for.
        RunResult run = play(dir,
                             "wait 7\n"
                             "tap @ms_moreapps_new.png\n"
                             "wait 5.5\n"
                             "tap @MS_Play.png\n"
                             "wait 1.5\n" +
                                 tapLevel(kAreas[1]) + "wait 3\n",
                             {"--java-classpath", c.classpath, "--check-jni"}, kJvmEnv);
        ASSERT_EQ(run.status, 0) << run.err;
        // -Xcheck:jni reports a call made with an exception pending.
        const std::string jvmOutput = run.err + runnertest::readAll(dir.path() + "stdout.txt");
        EXPECT_EQ(jvmOutput.find("exception"), std::string::npos) << jvmOutput;
        EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
        EXPECT_EQ(linesOf(dir.path() + "java-calls.txt"), c.reached);
        std::vector<std::string> calls;
        // A failed lookup is still traced, with found false. That lets the test compare the same
        // four calls in both cases and shows that an early failure doesn't stop the later calls
        // from being tried.
        for (const std::string& call : run.events("java_call"))
            calls.push_back(field(call, "method") + " " + field(call, "found"));
        const bool partial = !c.reached.empty();
        EXPECT_EQ(calls, (std::vector<std::string>{
                             "cacheInterstitial false", "showMore false",
                             std::string("showInterstitial ") + (partial ? "true" : "false"),
                             "cacheInterstitial false"}));
        EXPECT_FALSE(run.events("scene").empty());
        EXPECT_EQ(field(run.events("scene").back(), "name"), "BuildingBasement")
            << "the game went on";
    }
}

// --- background and foreground -------------------------------------------------

TEST(GameFrameRun, BackgroundAndForegroundAtAnyMomentPauseAndResumeWithoutRestarting) {
    struct Moment {
        const char* name;
        std::string before;
    };
    // The launch test puts the house theme at 5.1 s, so the second moment goes to the background
    // just as that effect starts.
    const Moment moments[] = {
        {"start screen, tune only", "wait 2\n"},
        {"the moment the house theme starts", "wait 5.1\n"},
        {"home screen", "wait 8\n"},
        {"level select", kToLevelSelect},
        {"inside a level's intro", std::string(kToLevelSelect) + tapLevel(kAreas[2]) + "wait 3\n"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        TempFolder dir;
        RunResult run = play(
            dir,
            m.before + "background\nwait 3\nforeground\nwait 1\nbackground\nforeground\nwait 2\n");
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lifecycle;
        std::size_t themeStarts = 0, tuneStarts = 0;
        for (const std::string& entry :
             story(run, {"director", "music_pause", "music_resume", "effect_pause_all",
                         "effect_resume_all", "music_play", "effect_play"})) {
            // Starts of the two long tunes are counted, other effects such as tap sounds are
            // ignored, and all else goes into the lifecycle list. A music_play of some other file
            // would therefore land there and break the comparison.
            if (entry == "effect_play bg_music_quillaverne.mp3")
                ++themeStarts;
            else if (entry == "music_play bg_music_morbellic.mp3")
                ++tuneStarts;
            else if (entry.rfind("effect_play", 0) != 0)
                lifecycle.push_back(entry);
        }
        // Order is checked too: animation, then music, then effects, both on leaving and on
        // returning.
        const std::vector<std::string> trip = {
            "director stop_animation",  "music_pause",  "effect_pause_all",
            "director start_animation", "music_resume", "effect_resume_all"};
        // The script leaves and returns twice, the second time with no wait in between, and that
        // quick trip must still produce all six entries.
        std::vector<std::string> twice = trip;
        twice.insert(twice.end(), trip.begin(), trip.end());
        EXPECT_EQ(lifecycle, twice);
        EXPECT_EQ(tuneStarts, 1u) << "the tune is resumed, not restarted";
        // At most one, not exactly one: the first moment plays only 2 + 1 + 2 = 5 s in the
        // foreground, short of the 5.1 s at which the theme starts.
        EXPECT_LE(themeStarts, 1u) << "the house theme is resumed, not restarted";
        // A stopped effect can't be resumed, so going to the background must pause the effects and
        // never stop them.
        EXPECT_TRUE(run.events("effect_stop_all").empty());
    }
}

// --- a child let loose -------------------------------------------------------

TEST(GameFrameRun, FiftyThousandRandomEventsFromLaunchEndCleanly) {
    TempFolder dir;
    // The fixed seed makes the random events the same from run to run, so a failure can be played
    // again.
    RunResult run = play(dir, "monkey 50000\n", {"--seed", "20260101"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The text is searched as well as the status because a sanitizer can report and let the
    // program carry on; "runtime error" is the wording of UndefinedBehaviorSanitizer.
    EXPECT_EQ(run.err.find("AddressSanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
    std::size_t events = 0;
    for (const std::string& line : run.trace) {
        const std::string ev = field(line, "ev");
        // Adds one for each event the monkey played, however many lines it left: a touch counts at
        // "began" and not when it moves or ends, and a trip to the background counts at
        // stop_animation and not on the return.
        events += (ev == "touch" && field(line, "phase") == "began") || ev == "key" ||
                  (ev == "director" && field(line, "op") == "stop_animation");
    }
    // Every event is played: when the back key quits the game from its home
    // screen, the runner launches it again and the events go on.
    EXPECT_EQ(events, 50000u);
    EXPECT_FALSE(run.events("relaunch").empty());
    std::printf("monkey: %zu events played, %zu scene changes, %zu relaunches\n", events,
                run.events("scene").size(), run.events("relaunch").size());
}

}  // namespace
