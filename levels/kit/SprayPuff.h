// The spray bottle's puff, shared by the popups that spray water: the
// bottle shows its puffing picture, "SPRAY.mp3" plays and a short burst of
// water leaves its nozzle.
#pragma once

#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace levelkit {

// One puff at once: "Layer_tool_4_2.png", "SPRAY.mp3" and a 0.3 s
// "WaterSpary.plist" burst at (170, 320) of the spray's own space, scaled
// `burstScale`, added to the spray at z-order 1.
void sprayPuff(engine::Sprite* spray, float burstScale);
// The spray shows "Layer_tool_4_1.png" again.
void sprayRests(engine::Sprite* spray);
// One press, 1 s long, to run on whichever node should be busy meanwhile: a
// puff, 0.5 s, the resting picture, 0.5 s.
engine::Sequence* sprayPress(engine::Sprite* spray, float burstScale);

}  // namespace levelkit
