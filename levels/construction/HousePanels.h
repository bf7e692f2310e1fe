// The sliding tool panels of level 2's two house scenes, and the pulse of
// the tool whose turn it is. A panel slides between x 0 ("in") and x 500
// ("out"), plain board units; its tools are picked only while it stands
// exactly at x 0.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

namespace house {

constexpr engine::Vec2 kPanelIn{0, 0};
constexpr engine::Vec2 kPanelOut{500, 0};

// In 1 s with back-out easing; out in 1 s with back-in easing.
void slideIn(engine::Node* panel);
void slideOut(engine::Node* panel);
bool standsIn(const engine::Node* panel);

// The tool scales to (sx, sy) and to 80 % of it, 0.5 s each way, for ever.
void pulse(engine::Node* tool, float sx, float sy);

}  // namespace house
