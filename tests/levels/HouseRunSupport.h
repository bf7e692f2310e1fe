// Helpers shared by the tests of level 2's two scenes (the storeys inside
// and the outside view).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace leveltest {

// A script from `--level 2` and how often `sound` must play in it, counted
// from the start of a scene of the run.
struct SoundCount {
    const char* name;
    std::string script;
    const char* sound;
    std::size_t plays;
};

// The start of the run's `k`-th scene (0 the start screen, 1 the storeys
// inside, 2 the outside view), or -1 if it has fewer.
inline double sceneStart(const LevelRun& run, std::size_t k) {
    const std::vector<std::string> scenes = run.result.events("scene");
    return k < scenes.size() ? std::atof(runnertest::field(scenes[k], "t").c_str()) : -1;
}

// Runs every case and counts its sound from the start of scene `scene`.
inline void expectSoundCounts(const std::vector<SoundCount>& cases, std::size_t scene) {
    for (const SoundCount& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, c.script);
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        const double from = sceneStart(run, scene);
        ASSERT_GE(from, 0) << "the scene was reached";
        std::size_t plays = 0;
        for (double t : run.played(c.sound)) plays += t >= from ? 1 : 0;
        EXPECT_EQ(plays, c.plays);
    }
}

}  // namespace leveltest
