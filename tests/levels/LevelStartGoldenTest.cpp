// Each level's board at its start, pinned by a reviewed dump: the runner
// opens the level with `--level N` (as a tap on the level select does),
// lets the 0.5 s fade from the level select end and the level settle until
// game time 1 s, and dumps the scene graph there, before any touch. The dump
// must match tests/scripts/levelNN/start.json to the byte.
//
// With OMBRISK_UPDATE_GOLDEN=1 the test writes the dump over the golden file
// (making it if the level has none yet) instead of comparing; review the
// difference before committing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelRunSupport.h"

namespace {

constexpr int kLevels = 20;
// The moment of the dump: the fade has ended at 0.5 s, nothing was touched.
constexpr const char* kStartScript = "wait 1\ndump start.json\n";

std::string goldenPath(int level) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "level%02d", level);
    return std::string(OMBRISK_SOURCE_DIR) + "/tests/scripts/" + folder + "/start.json";
}

bool updating() {
    const char* update = std::getenv("OMBRISK_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// The first line where two texts differ, with both versions, for the
// failure message.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "the texts differ only in their last line's end";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ":\n  golden: " + (moreA ? la : "(end)") +
                   "\n  now:    " + (moreB ? lb : "(end)");
    }
}

class LevelStartGolden : public testing::TestWithParam<int> {};

TEST_P(LevelStartGolden, DumpMatchesTheReviewedFile) {
    const int level = GetParam();
    const std::string golden = goldenPath(level);
    const bool exists = std::filesystem::exists(golden);
    if (!exists && !updating()) GTEST_SKIP() << "level " << level << " has no golden dump yet";

    leveltest::LevelRun run = leveltest::runLevel(level, kStartScript);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string dump = runnertest::readAll(run.path("start.json"));
    ASSERT_FALSE(dump.empty());

    if (updating()) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::ofstream(golden, std::ios::binary | std::ios::trunc) << dump;
        std::printf("wrote %s\n", golden.c_str());
        return;
    }
    const std::string want = runnertest::readAll(golden);
    EXPECT_TRUE(want == dump) << "level " << level << "'s start differs from its golden dump at "
                              << firstDifference(want, dump)
                              << "\n(OMBRISK_UPDATE_GOLDEN=1 rewrites it; review the change)";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartGolden, testing::Range(1, kLevels + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Level%02d", info.param);
                             return std::string(name);
                         });

}  // namespace
