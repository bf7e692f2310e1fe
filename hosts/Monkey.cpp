/*
 * Builds monkey events as script commands: a wait, then a roll that picks a tap, a drag, the back
 * key or a trip to the background. The numbers come from the caller's generator through between,
 * and each draw moves that generator on, so adding, removing or reordering a draw changes the
 * later events of a seed.
 */
#include "hosts/Monkey.h"

namespace hosts {
namespace {

// A whole number in [lo, hi]; plain modulo keeps the draws the same across
// standard libraries, unlike the standard distributions.
int between(std::mt19937& rng, int lo, int hi) {
    // Both ends can come up, and hi must not be below lo: for 2 and 4 the remainder of 3 is 0 to
    // 2, giving 2, 3 or 4.
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
}

// Seconds in [lo, hi] in steps of 1/60 s, so waits are whole frames.
double secondsBetween(std::mt19937& rng, double lo, double hi) {
    return between(rng, static_cast<int>(lo * kFramesPerSecond),
                   static_cast<int>(hi * kFramesPerSecond)) /
           static_cast<double>(kFramesPerSecond);
}

ScriptPoint anywhere(std::mt19937& rng) {
    ScriptPoint p;
    p.offset = engine::Vec2(static_cast<float>(between(rng, 0, kBoardWidth - 1)),
                            static_cast<float>(between(rng, 0, kBoardHeight - 1)));
    return p;
}

}  // namespace

void addMonkeyEvent(std::vector<Command>& out, std::mt19937& rng, int line) {
    // The reference returned points into out and holds only until the next add, which may move the
    // elements.
    auto add = [&](CommandKind kind) -> Command& {
        out.emplace_back();
        out.back().kind = kind;
        out.back().line = line;
        out.back().fromMonkey = true;
        return out.back();
    };
    add(CommandKind::Wait).seconds = secondsBetween(rng, 0.4, 1.6);
    int roll = between(rng, 0, 99);
    if (roll < 60) {
        add(CommandKind::Tap).points.push_back(anywhere(rng));
    } else if (roll < 88) {
        Command& drag = add(CommandKind::Drag);
        int points = between(rng, 2, 4);
        for (int k = 0; k < points; ++k) drag.points.push_back(anywhere(rng));
        drag.seconds = secondsBetween(rng, 0.3, 1.5);
    } else if (roll < 97) {
        add(CommandKind::Key).count = kBackKeyCode;
    } else {
        add(CommandKind::Background);
        // Without this wait both commands would run in the same frame.
        add(CommandKind::Wait).seconds = secondsBetween(rng, 1.0, 3.0);
        add(CommandKind::Foreground);
    }
}

std::vector<Command> monkeyCommands(long n, std::mt19937& rng, int line) {
    std::vector<Command> out;
    for (long i = 0; i < n; ++i) addMonkeyEvent(out, rng, line);
    return out;
}

}  // namespace hosts
