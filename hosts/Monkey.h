// The monkey: random events at the pace of a small child, as script commands.
//
// Each event follows a pause of 0.4 to 1.6 s. Of every 100 events about 60
// are taps and 28 drags (two to four points, 0.3 to 1.5 s for the whole
// path) anywhere on the 1024 x 768 board, 9 are presses of the back key and
// 3 are a trip to the background (background, 1 to 3 s, foreground). The
// generator is the standard mt19937, so one seed gives the same events on
// every machine. When the back key quits the game from its home screen while
// events remain, the host launches it again, as a child would reopen the app.
#pragma once

#include <random>
#include <vector>

#include "hosts/Script.h"

namespace hosts {

// One event, its commands (one to three) appended to out, carrying the
// monkey's own line number. The player draws a monkey's events one at a
// time, as they come due, so a long monkey takes no more memory than a
// short one.
void addMonkeyEvent(std::vector<Command>& out, std::mt19937& rng, int line);
// n events as commands: n calls of addMonkeyEvent.
std::vector<Command> monkeyCommands(long n, std::mt19937& rng, int line);

}  // namespace hosts
