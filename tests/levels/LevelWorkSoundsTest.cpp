// The work sounds of levels 2 to 14: when each one stops. Every level is
// played by its playthrough (and two orders of play that once left a sound
// playing on), with a clip-length table that keeps every one-shot work
// sound playing long enough for the game's stop of it to show in the
// trace. A row names a start of a sound, what asks for its stop, and when
// the stop must be traced: its own stop after the clip's length, the
// finger lifted, a step's end or a task's end.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::LevelRun;

const std::string kSource = OMBRISK_SOURCE_DIR;

std::string include(const std::string& script) {
    return "include \"" + kSource + "/tests/scripts/" + script + "\"\n";
}

// The lines of a script file from the first that starts with `from` up to
// the next that starts with `to` (not included).
std::string section(const std::string& script, const std::string& from, const std::string& to) {
    std::ifstream in(kSource + "/tests/scripts/" + script);
    std::string out, line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line.rfind(from, 0) == 0)
            inside = true;
        else if (inside && line.rfind(to, 0) == 0)
            break;
        if (inside) out += line + "\n";
    }
    EXPECT_FALSE(out.empty()) << script << " has no section " << from;
    return out;
}

// Level 3: the whole lawn first, then the gate at once. A mower sound of
// the last rows starts with a 28 s stop, and the gate's first screws are
// driven within that time.
std::string lawnThenGate() {
    return include("shared/close-intro.txt") +
           section("level03/playthrough.txt", "# 6. The lawn", "dump end.json") + "wait 2.5\n" +
           section("level03/playthrough.txt", "# 3. The gate", "dump after-gate.json") + "wait 5\n";
}

// Level 11: the stairs ended by their foam. The wiper stops at each point
// for six moves: there it covers one foam and none that it wiped before, so
// it wipes the eighteen foams (each in six moves) before any dirt patch is
// clean (fifty-one moves).
std::string stairsByTheirFoam() {
    const int spots[][2] = {{192, 154}, {258, 156}, {221, 99},  {188, 76},  {170, 341}, {236, 343},
                            {270, 344}, {301, 337}, {333, 349}, {373, 340}, {170, 533}, {236, 520},
                            {235, 574}, {293, 523}, {323, 531}, {354, 524}, {379, 532}, {413, 531}};
    std::string wipe = "down @Layer_Tools_Box_2.png\n";
    for (const auto& spot : spots)
        for (int k = 0; k < 6; ++k)
            wipe += "move " + std::to_string(spot[0] + (k % 2 == 0 ? 1 : -1)) + "," +
                    std::to_string(spot[1]) + "\nwait 0.02\n";
    return include("shared/close-intro.txt") +
           section("level11/playthrough.txt", "# 1. The stairs", "drag @Layer_Tools_Box_2.png") +
           wipe + "wait 2\nup 413,531\nwait 1\n";
}

struct Play {
    const char* name;
    int level;
    std::string (*script)();
    // A sound that must start this many times (0: not counted).
    const char* counted;
    std::size_t starts;
};

// clang-format off
const Play kPlays[] = {
    {"Level02", 2, [] { return include("level02/playthrough.txt"); }, nullptr, 0},
    {"Level03", 3, [] { return include("level03/playthrough.txt"); }, nullptr, 0},
    // Each of the six drives plays its screw sound.
    {"Level03LawnThenGate", 3, lawnThenGate, "screw.mp3", 6},
    {"Level04", 4, [] { return include("level04/playthrough.txt"); }, nullptr, 0},
    {"Level05", 5, [] { return include("level05/playthrough.txt"); }, nullptr, 0},
    {"Level06", 6, [] { return include("level06/playthrough.txt"); }, nullptr, 0},
    {"Level07", 7, [] { return include("level07/playthrough.txt"); }, nullptr, 0},
    {"Level08", 8, [] { return include("level08/playthrough.txt"); }, nullptr, 0},
    {"Level09", 9, [] { return include("level09/playthrough.txt"); }, nullptr, 0},
    {"Level10", 10, [] { return include("level10/playthrough.txt"); }, nullptr, 0},
    {"Level11", 11, [] { return include("level11/playthrough.txt"); }, nullptr, 0},
    {"Level11StairsByTheirFoam", 11, stairsByTheirFoam, nullptr, 0},
    {"Level12", 12, [] { return include("level12/playthrough.txt"); }, nullptr, 0},
    {"Level13", 13, [] { return include("level13/playthrough.txt"); }, nullptr, 0},
    {"Level14", 14, [] { return include("level14/playthrough.txt"); }, nullptr, 0},
};
// clang-format on

// What the stop of a start is timed from.
enum class From {
    Start,    // the sound's start: its own stop, after the clip's length
    Release,  // the first touch end after the start: the finger lifted
    Burst,    // the first praise after the start: the step burst of a task's end
    Voice,    // the first play of `voice` after the start
};

struct Row {
    const char* run;
    const char* sound;
    int start;  // which start of the sound, from 1; -1: the last
    From from;
    double after;  // the stop comes this long after it
    const char* voice;
    const char* why;
};

// clang-format off
const Row kRows[] = {
    // Level 2: the stages stop their sounds after the clip's length; the
    // outside's cutter plays until its cut has run its 14 points, 0.5 s each.
    {"Level02", "2_cement_pipe.mp3", 1, From::Start, 3.74, nullptr, "the pipe's clip"},
    {"Level02", "3_cement_line.mp3", 1, From::Start, 3, nullptr, "the cement line's clip"},
    {"Level02", "man_add_cement.mp3", 1, From::Start, 12, nullptr, "the plaster's clip"},
    {"Level02", "wood_top_roof_cut.mp3", 1, From::Start, 17, nullptr, "the roof cutter's clip"},
    {"Level02", "wood_top_roof_cut.mp3", 3, From::Start, 7, nullptr, "the end of the outside cut"},
    {"Level02", "paint_wall.mp3", 1, From::Start, 10, nullptr, "the paint's clip"},

    {"Level03", "fountain.mp3", 1, From::Start, 3, nullptr, "the fountain's water"},
    {"Level03", "screw.mp3", 1, From::Start, 1.8, nullptr, "a screw driven in"},
    {"Level03", "lawn-mower.mp3", 1, From::Release, 0, nullptr, "the finger off the pad"},
    {"Level03", "lawn-mower.mp3", 7, From::Release, 0, nullptr,
     "an earlier row's 28 s stop, asked for before, does not cut it short"},
    {"Level03LawnThenGate", "screw.mp3", 1, From::Start, 1.8, nullptr,
     "its own stop, not the mower's that waited"},
    {"Level03LawnThenGate", "screw.mp3", 2, From::Start, 1.8, nullptr, "the next screw's"},

    {"Level04", "1_cement_tool.mp3", 1, From::Start, 1.31, nullptr, "the scraper's clip"},
    {"Level04", "1_cement_tool.mp3", -1, From::Voice, -1.5, "Add some cement.mp3",
     "the crack scraped out stops it at once; the cement comes in 1.5 s later"},
    {"Level04", "2_cement_tool.mp3", 1, From::Start, 10.2, nullptr, "the plaster's sweep"},
    {"Level04", "paint_brush.mp3", 1, From::Start, 0.1, nullptr, "the brush's clip"},
    {"Level04", "paint_brush.mp3", -1, From::Burst, -0.5, nullptr,
     "the wall painted stops it at once; its burst comes 0.5 s later"},

    {"Level05", "tailer pin purtting.mp3", 1, From::Start, 5, nullptr, "a tear sewn"},
    {"Level05", "tailer pin purtting.mp3", 2, From::Burst, 0, nullptr,
     "the sofa's end, 5 s after its last drop, with its burst"},

    {"Level06", "wood_saw_cut.mp3", 1, From::Start, 8, nullptr, "the saw's clip"},
    {"Level06", "water_plant.mp3", 1, From::Start, 4.5, nullptr, "the watering"},
    {"Level06", "clock_ticking.mp3", 1, From::Start, 6.9, nullptr,
     "the clock's completion, after its popup has shrunk"},

    {"Level07", "tailer pin purtting.mp3", 1, From::Start, 8, nullptr, "a patch sewn"},
    {"Level07", "screw.mp3", 1, From::Start, 1.8, nullptr, "a screw taken out"},
    {"Level07", "welding chip.mp3", 1, From::Start, 8, nullptr, "the soldering"},
    {"Level07", "SPRAY.mp3", 1, From::Start, 3.5, nullptr, "the spray on the table"},

    {"Level08", "screw.mp3", 1, From::Start, 1.8, nullptr, "the first screw"},
    {"Level08", "screw.mp3", 2, From::Start, 1.8, nullptr, "the second screw"},

    {"Level09", "Sponge Rub.mp3", 1, From::Start, 1, nullptr, "the bench's brush"},
    {"Level09", "WATER CLEANING.mp3", 1, From::Start, 1, nullptr, "the hose"},
    {"Level09", "DUSTER.mp3", 1, From::Start, 2, nullptr, "the fountain's sponge"},
    {"Level09", "DUSTER.mp3", 11, From::Start, 2, nullptr,
     "the bench's wiper: an earlier start's stop does not cut it short"},
    {"Level09", "DUSTER.mp3", -1, From::Burst, -0.3, nullptr,
     "the gate's end stops the cloth's at once; its burst comes 0.3 s later"},

    {"Level10", "GREEN BRUSH.mp3", 1, From::Start, 1, nullptr, "the ladder's brush"},
    {"Level10", "GREEN BRUSH.mp3", 4, From::Release, 0, nullptr, "the finger lifted"},
    {"Level10", "DUSTER.mp3", 1, From::Start, 1, nullptr, "the ladder's duster"},

    {"Level11", "GREEN BRUSH.mp3", 1, From::Start, 3.32, nullptr, "the stairs' brush"},
    {"Level11", "HAND_CLEANING.mp3", 3, From::Burst, 0, nullptr,
     "the frames' end, 0.8 s later, with its burst"},
    {"Level11", "Sponge Rub.mp3", 7, From::Start, 1, nullptr,
     "the sofa's brush: the dryer's stop, asked for before, does not cut it short"},
    {"Level11StairsByTheirFoam", "DUSTER.mp3", 1, From::Burst, 0, nullptr,
     "the foam ending, 0.8 s later, with its burst"},

    {"Level12", "Sponge Rub.mp3", 1, From::Burst, -0.3, nullptr,
     "the pot's end: its stop on the next frame, its burst 0.3 s later"},
    {"Level12", "GREEN BRUSH.mp3", 2, From::Release, 0, nullptr,
     "the wall's foam brush: an earlier start's stop does not cut it short"},
    {"Level12", "DUSTER.mp3", -1, From::Voice, -0.2, "Drag and rub the brush.mp3",
     "the wall wiped: 0.1 s later, the clock brush's voice 0.3 s after the end"},
    {"Level12", "Vaccume Cleaner.mp3", 1, From::Burst, 0, nullptr,
     "the carpet's end: its 0.5 s stop comes in place of the layer's 0.1 s one"},

    {"Level13", "Sponge Rub.mp3", 2, From::Release, 0, nullptr, "the monitor's cloth let go"},
    {"Level13", "Sponge Rub.mp3", 3, From::Release, 0, nullptr, "the keyboard's cloth let go"},

    {"Level14", "Sponge Rub.mp3", 1, From::Start, 0.37, nullptr, "the skateboard's sponge"},
    {"Level14", "SPRAY.mp3", 1, From::Start, 0.37, nullptr, "a spray"},
    {"Level14", "Brush.mp3", 1, From::Start, 0.37, nullptr, "the tyre's brush"},
    {"Level14", "HAND_CLEANING.mp3", 1, From::Start, 0.37, nullptr, "a towel"},
};
// clang-format on

void PrintTo(const Play& run, std::ostream* out) {
    *out << run.name;
}

double timeOf(const std::string& line) {
    return std::atof(runnertest::field(line, "t").c_str());
}

// The time of what the row's stop is timed from, at or after `start`.
std::optional<double> fromTime(const LevelRun& run, const Row& row, double start) {
    if (row.from == From::Start) return start;
    if (row.from == From::Release) {
        for (const std::string& line : run.result.events("touch"))
            if (runnertest::field(line, "phase") == "ended" && timeOf(line) >= start)
                return timeOf(line);
        return std::nullopt;
    }
    for (const leveltest::Effect& e : run.effects()) {
        const bool match =
            row.from == From::Burst ? leveltest::isPraise(e.file) : e.file == row.voice;
        if (match && e.t >= start) return e.t;
    }
    return std::nullopt;
}

class LevelWorkSounds : public testing::TestWithParam<Play> {};

TEST_P(LevelWorkSounds, EachStopsWhenItsStepSays) {
    const Play& r = GetParam();
    const LevelRun run = leveltest::runLevel(
        r.level, r.script(),
        {"--assets", kSource + "/tests/data/work-sounds", "--assets", kSource + "/assets"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    if (r.counted != nullptr) {
        EXPECT_EQ(run.played(r.counted).size(), r.starts) << r.counted;
    }

    int rows = 0;
    for (const Row& row : kRows) {
        if (std::string(row.run) != r.name) continue;
        ++rows;
        SCOPED_TRACE(std::string(row.sound) + " start " + std::to_string(row.start) + ": " +
                     row.why);
        std::vector<leveltest::Effect> starts;
        for (const leveltest::Effect& e : run.effects())
            if (e.file == row.sound) starts.push_back(e);
        const int k = row.start > 0 ? row.start : static_cast<int>(starts.size()) + 1 + row.start;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, static_cast<int>(starts.size()))
            << "it starts only " << starts.size() << " times";
        const leveltest::Effect& start = starts[static_cast<std::size_t>(k - 1)];

        std::optional<double> stop;
        for (const std::string& line : run.result.events("effect_stop"))
            if (std::atol(runnertest::field(line, "id").c_str()) == start.id) {
                stop = timeOf(line);
                break;
            }
        ASSERT_TRUE(stop.has_value()) << "started at " << start.t << ", never stopped";
        const std::optional<double> from = fromTime(run, row, start.t);
        ASSERT_TRUE(from.has_value()) << "nothing to time the stop from after " << start.t;
        // A timer ends on the first frame at or after its time.
        EXPECT_NEAR(*stop - *from, row.after, 0.03)
            << "started at " << start.t << ", stopped at " << *stop;
    }
    EXPECT_GT(rows, 0) << "a run without rows";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelWorkSounds, testing::ValuesIn(kPlays),
                         [](const testing::TestParamInfo<Play>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
