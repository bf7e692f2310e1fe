// The desktop runner started for a few frames without a screen: SDL's
// offscreen video driver, and an X server in memory when one is installed.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "hosts/Runners.h"

namespace {

using runnertest::field;
using runnertest::RunResult;

void expectTapTraced(const RunResult& run) {
    ASSERT_EQ(run.status, 0) << run.err;
    auto touches = run.events("touch");
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(field(touches[0], "phase"), "began");
    EXPECT_EQ(field(touches[1], "phase"), "ended");
    EXPECT_EQ(field(touches[1], "x"), "512");
    EXPECT_FALSE(run.events("scene").empty()) << "the game ran its first scene";
}

TEST(DesktopRunner, RunsFramesUnderTheOffscreenDriver) {
    TempFolder dir;
    RunResult run = runnertest::runRunner(dir, {"--frames", "12", "--window", "640x480"},
                                          "wait 0.05\ntap 512,384\n",
                                          "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    expectTapTraced(run);
}

TEST(DesktopRunner, RunsFramesUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    TempFolder dir;
    // SDL's software renderer: the leak checker cannot stop the threads of
    // Mesa's GL renderer at exit.
    RunResult run =
        runnertest::runRunner(dir, {"--frames", "12"}, "wait 0.05\ntap 512,384\n",
                              "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy xvfb-run -a");
    expectTapTraced(run);
}

TEST(DesktopRunner, MouseMapsOntoTheStretchedBoard) {
    const engine::Size design(1024, 768);
    struct Case {
        int x, y, w, h;
        engine::Vec2 want;
    };
    const Case cases[] = {
        {0, 0, 1024, 768, {0, 768}},        // top left of the window
        {1024, 768, 1024, 768, {1024, 0}},  // bottom right
        {256, 120, 512, 240, {512, 384}},   // half-size window
        {100, 300, 200, 400, {512, 192}},   // squeezed sideways
    };
    for (const auto& c : cases)
        EXPECT_EQ(hosts::windowToDesign(c.x, c.y, c.w, c.h, design), c.want) << c.x << "," << c.y;
}

}  // namespace
