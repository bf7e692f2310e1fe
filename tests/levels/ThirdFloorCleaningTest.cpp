// Level 13, the terrace cleaning, played through the headless runner from
// `--level 13` with touches only: the room's numbered arrows and taps, the
// six popups with their shared tools, the spiders' random crawl, and the
// completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::Json;
using leveltest::LevelRun;

// The looping work sounds, as real (silent) clips, so that each start and
// each stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"Sponge Rub.mp3", "duster cleaning.mp3",
                                              "HAND_CLEANING.mp3", "DUSTER.mp3"};

LevelRun play(const std::string& script) {
    return leveltest::runWithSounds(13, script, kWorkSounds);
}

// Every work sound played is stopped: by its id, or by a stop of all
// effects after it started (the chair's end); returns how many played.
int expectWorkSoundsStopped(const LevelRun& run) {
    std::vector<double> stopAll;
    for (const std::string& line : run.result.events("effect_stop_all"))
        stopAll.push_back(std::atof(runnertest::field(line, "t").c_str()));
    const std::vector<long> stopped = run.stopped();
    int played = 0;
    for (const leveltest::Effect& e : run.effects()) {
        if (std::find(kWorkSounds.begin(), kWorkSounds.end(), e.file) == kWorkSounds.end())
            continue;
        ++played;
        const bool byId = std::find(stopped.begin(), stopped.end(), e.id) != stopped.end();
        const bool byAll =
            std::any_of(stopAll.begin(), stopAll.end(), [&e](double t) { return t >= e.t; });
        EXPECT_TRUE(byId || byAll) << e.file << " at " << e.t;
    }
    return played;
}

// The numbered arrows that stand on the board (the parked ones do not).
int arrowsOnBoard(const Dump& dump) {
    int n = 0;
    for (const Json* arrow : dump.all("hintArrow.png"))
        if (Dump::x(*arrow) < 2000 && Dump::y(*arrow) < 2000) ++n;
    return n;
}

// The times of the effect `file`, less the time of the tap before it.
double secondsAfterTap(const LevelRun& run, const std::string& file) {
    double lastTap = -1;
    for (const leveltest::Effect& e : run.effects()) {
        if (e.file == "tap.mp3") lastTap = e.t;
        if (e.file == file) return e.t - lastTap;
    }
    return -1;
}

TEST(ThirdFloorCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level13/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "terrace.mp3",
        "clean dirt of the chair.mp3",
        "Put all pencils in penstand.mp3",
        "rub the cloth to remove dirt.mp3",
        "Tap on spider.mp3",
        "Remove Spider Web.mp3",
        "clean glass of the frame.mp3",
        "wipe the frame with cloth.mp3",
        "Drag and move wiper.mp3",
        "Tap to open the drawer.mp3",
        "put all the stationeries in drawer.mp3",
        "Tap to Close the drawer.mp3",
        "clean glass of the window.mp3",
        "Drag Water Spray.mp3",
        "Drag and move wiper.mp3",
    };
    EXPECT_EQ(run.playedOf({voices.begin(), voices.end()}), voices);
    // Each popup speaks 1 s after the room tap; the window's second voice
    // 1.5 s after its first.
    for (const char* voice : {"clean dirt of the chair.mp3", "Put all pencils in penstand.mp3",
                              "Tap on spider.mp3", "clean glass of the frame.mp3",
                              "Tap to open the drawer.mp3", "clean glass of the window.mp3"})
        EXPECT_NEAR(secondsAfterTap(run, voice), 1.0, 0.02) << voice;
    ASSERT_EQ(run.played("Drag Water Spray.mp3").size(), 1u);
    EXPECT_NEAR(
        run.played("Drag Water Spray.mp3")[0] - run.played("clean glass of the window.mp3")[0], 1.5,
        0.02);
    EXPECT_EQ(run.played("pencil droping in box.mp3").size(), 3u);
    EXPECT_EQ(run.played("spider kill.mp3").size(), 4u);
    EXPECT_EQ(run.played("object place in cuoboard.MP3").size(), 7u);
    EXPECT_EQ(run.played("CUPBOARD opening.MP3").size(), 2u) << "the drawer opens and shuts";
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 8u) << "four sprays in each glass";
    EXPECT_EQ(leveltest::praiseCount(run), 0u) << "the level plays no praise";
    EXPECT_TRUE(run.played("particle_final.mp3").empty());

    // Every work sound that starts is stopped again.
    EXPECT_GE(expectWorkSoundsStopped(run), 6);

    // Each task ends once, its room picture changed and its arrow gone; the
    // level completes once, after the sixth.
    struct End {
        const char* dump;
        const char* picture;
        bool shown;  // the room picture now shows, or has gone
    };
    const End ends[] = {
        {"after-chair.json", "TFC_Chair_Clean.png", true},
        {"after-computer.json", "TFC_Computer_Clean.png", true},
        {"after-spider.json", "TFC_Spider.png", false},
        {"after-frame.json", "TFC_PhotoFrame_Clean.png", true},
        {"after-table.json", "TFC_Table_Objects.png", false},
        {"end.json", "TFC_Sun_Light.png", true},
    };
    const std::vector<double> completions = leveltest::completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    int left = 6;
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        EXPECT_EQ(dump.shown(e.picture), e.shown);
        EXPECT_EQ(arrowsOnBoard(dump), --left) << "one room arrow over each task left";
        EXPECT_EQ(dump.time() > completions[0], left == 0);
    }
    const Dump afterFrame = run.dump("after-frame.json");
    EXPECT_FALSE(afterFrame.shown("TFC_WallCrack.png")) << "the wall crack goes with the frame";
    EXPECT_TRUE(run.dump("end.json").shown("HS_CmpBtn2.png")) << "the completion popup";
}

}  // namespace
