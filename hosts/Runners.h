// The two ways to run the game. Both return the process's exit status.
#pragma once

#include <vector>

#include "engine/Types.h"
#include "hosts/Options.h"
#include "hosts/Script.h"

namespace hosts {

// No window and no sound device: fixed frames of 1/60 s of game time, as
// fast as the machine allows, drawing only for `shot`.
int runHeadless(const Options& options, std::vector<Command> script);

// An SDL window showing the 1024 x 768 board stretched to it, in real time
// at 60 frames a second, with sound through SDL2_mixer.
int runDesktop(const Options& options, std::vector<Command> script);

// A window pixel (origin top left) in design units (origin lower left) when
// a board of design size is stretched over a window of width x height.
engine::Vec2 windowToDesign(int x, int y, int width, int height, engine::Size design);

}  // namespace hosts
