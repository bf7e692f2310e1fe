// Level 10, the store-room cleaning, played through the headless runner from
// `--level 10` with touches only: the five popups (ladder, fuel stand,
// dustbin, geyser, washing machine), then the floor and the wall in the
// room, and the completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;

const std::string kIntro = leveltest::scriptFile("shared/close-intro.txt");
const std::string kPlaythrough = leveltest::scriptFile("level10/playthrough.txt");

// The work sounds as real (silent) clips longer than their timers, so that
// each stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"GREEN BRUSH.mp3", "DUSTER.mp3"};

LevelRun play(const std::string& script) {
    return leveltest::runWithSounds(10, script, kWorkSounds);
}

// The numbered arrows on the board (parked ones stand far off it).
int arrowsShown(const Dump& dump) {
    int n = 0;
    for (const leveltest::Json* arrow : dump.all("hintArrow.png")) {
        const double x = Dump::x(*arrow);
        if (x >= 0 && x <= 1024) ++n;
    }
    return n;
}

// The effect played last at or before t (the room tap of a popup).
double lastBefore(const LevelRun& run, const std::string& file, double t) {
    double at = -1;
    for (double played : run.played(file))
        if (played <= t + 1e-6) at = played;
    return at;
}

TEST(StoreRoomCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(kPlaythrough);

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "store room.mp3",
        "stairs looks so muddy. Let's clean it.mp3",
        "Drag Water Spray.mp3",
        "Add Some liquid drops.mp3",
        "Rub brush on liquid drops.mp3",
        "Drag and Move Wiper on Bubbles.mp3",
        "put all objects in shelf at correct place.mp3",
        "put the garbage in the dustbin.mp3",
        "clean the dirt of geaser.mp3",
        "Drag Water Spray.mp3",
        "Add Some liquid drops.mp3",
        "Rub brush on liquid drops.mp3",
        "Drag and Move Wiper on Bubbles.mp3",
        "put all clothes in the basket.mp3",
        "Tap to close Washing Machine Door.mp3",
        "Remove Floor Stains with mop.mp3",
        "Remove Wall Dust with Sponge.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);

    // Each popup's voice comes 1 s after the room tap that opened it, and
    // the ladder's and the geyser's second voice 2 s and 1.5 s after that.
    struct Opening {
        const char* voice;
        const char* second;
        double gap;
    };
    const Opening openings[] = {
        {"stairs looks so muddy. Let's clean it.mp3", "Drag Water Spray.mp3", 2.0},
        {"put all objects in shelf at correct place.mp3", nullptr, 0},
        {"put the garbage in the dustbin.mp3", nullptr, 0},
        {"clean the dirt of geaser.mp3", "Drag Water Spray.mp3", 1.5},
        {"put all clothes in the basket.mp3", nullptr, 0},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.voice);
        const std::vector<double> at = run.played(o.voice);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(lastBefore(run, "tap.mp3", at[0]), at[0] - 1.0, 1e-3);
        if (o.second != nullptr) {
            EXPECT_NEAR(lastBefore(run, o.second, at[0] + o.gap), at[0] + o.gap, 1e-3);
        }
    }
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 3u * 4u + 7u)
        << "four sprays a ladder patch, seven over the geyser";
    EXPECT_EQ(run.played("oil_drop.mp3").size(), 3u + 5u)
        << "one drop a ladder patch, five batches on the geyser";
    EXPECT_EQ(run.played("trash_garbage.mp3").size(), 7u);
    EXPECT_EQ(run.played("put.mp3").size(), 6u + 5u) << "the six parts and the five clothes";

    // No reward bursts or praise anywhere in the level.
    EXPECT_EQ(leveltest::praiseCount(run), 0u);
    EXPECT_TRUE(run.played("particle_final.mp3").empty());

    // Every work sound is stopped again.
    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 10);

    // The tasks end in turn, each once: the room shows it clean and one
    // numbered arrow fewer shows; the level completes once, after the wall.
    struct End {
        const char* dump;
        const char* shows;  // or null
        const char* gone;   // or null
        int arrows;
    };
    const End ends[] = {
        {"after-ladder.json", "Clean_ladder.png", "Dirty_ladder.png", 4},
        {"after-stand.json", "Fuel_Stand_Filled.png", "Fuel_Parts_1.png", 3},
        {"after-dustbin.json", nullptr, "DustBin_Waste.png", 2},
        {"after-geyser.json", "Geyser_Clean.png", "Geyser_Dirty.png", 1},
        {"after-washer.json", "Washing_Mechine_2.png", "Washing_Mechine_Cloth.png", 0},
        {"after-floor.json", "Bucket_Back.png", "Liquid_Waste_1.png", 0},
        {"end.json", "HS_CmpBtn2.png", "Wall_Dust.png", 0},
    };
    const std::vector<double> completions = leveltest::completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        if (e.shows != nullptr) {
            EXPECT_TRUE(dump.shown(e.shows));
        }
        if (e.gone != nullptr) {
            EXPECT_FALSE(dump.shown(e.gone));
        }
        EXPECT_EQ(arrowsShown(dump), e.arrows);
        EXPECT_EQ(dump.time() > completions[0], std::string(e.dump) == "end.json");
    }
    leveltest::expectNodeAt(run.dump("after-ladder.json").node("Clean_ladder.png"), 78, 477);
    leveltest::expectNodeAt(run.dump("after-stand.json").node("Fuel_Stand_Filled.png"), 361, 377);
    EXPECT_EQ(Dump::opacity(run.dump("after-geyser.json").node("Layer_gyser_Dust.png")), 2)
        << "eleven bubbles of 23 each off 255";
}

}  // namespace
