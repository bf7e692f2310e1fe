// Random play of each level under the sanitizers: a monkey's taps, drags,
// back keys and trips to the background from the level's start, 20,000 of
// them taken by the level itself over many seeded runs, with no crash and no
// sanitizer report, and never a second completion. A level joins with one
// row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LevelRunSupport.h"

namespace {

struct SoakLevel {
    const char* name;  // of the test
    int level;
    const char* levelClass;  // the class the level's scene is traced by
    // Script run before the monkey, from the level's start, to reach a
    // second scene of the level, say; it ends once that scene runs, as the
    // run stops at the next scene change ("" for none).
    const char* prefix;
    // The game time a run may take, the prefix's included.
    int seconds = 300;
};

// One row a line, so that levels join without touching each other's rows.
// clang-format off
const SoakLevel kSoakLevels[] = {
    {"Level01", 1, "BuildingView", ""},
    {"Level02", 2, "BuildingBasement", ""},
    {"Level02Outside", 2, "BuildingOuterView",
     // The storeys inside take some 312 s before the outside view starts.
     "include \"" OMBRISK_SOURCE_DIR "/tests/scripts/level02/inside.txt\"\n", 300 + 320},
    {"Level03", 3, "GardenRepair", ""},
    {"Level04", 4, "StoreRoomRepair", ""},
    {"Level05", 5, "FirstRoomRepair", ""},
    {"Level06", 6, "SecondRoomRepair", ""},
    {"Level07", 7, "ThirdRoomRepair", ""},
    {"Level08", 8, "GarageRepair", ""},
    {"Level09", 9, "GardenCleaning", ""},
    {"Level10", 10, "StoreRoomCleaning", ""},
    {"Level11", 11, "FirstRoomCleaning", ""},
    {"Level12", 12, "SecondRoomCleaning", ""},
    {"Level13", 13, "ThirdFloorCleaning", ""},
    {"Level14", 14, "GarageCleaning", ""},
    {"Level15", 15, "GardenDecoration", ""},
    {"Level16", 16, "StoreRoomDecoration", ""},
    {"Level17", 17, "FirstRoomDecoration", ""},
    {"Level18", 18, "SecondRoomDecoration", ""},
    {"Level19", 19, "ThirdRoomDecoration", ""},
    {"Level20", 20, "GarageDecoration", ""},
};
// clang-format on

// The test's name shows the row, not its bytes.
void PrintTo(const SoakLevel& row, std::ostream* out) {
    *out << row.name;
}

constexpr long kEvents = 20000;

class LevelMonkeySoak : public testing::TestWithParam<SoakLevel> {};

TEST_P(LevelMonkeySoak, TwentyThousandRandomEventsEndCleanly) {
    const SoakLevel& row = GetParam();
    leveltest::expectMonkeySurvives(row.level, row.levelClass, kEvents, row.prefix, row.seconds);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelMonkeySoak, testing::ValuesIn(kSoakLevels),
                         [](const testing::TestParamInfo<SoakLevel>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
