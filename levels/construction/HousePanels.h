// The sliding tool panels of level 2's two house scenes, and the pulse of
// the tool whose turn it is. A panel slides between x 0 ("in") and x 500
// ("out"), plain board units; its tools are picked only while it stands
// exactly at x 0 (ToolPanel::standsIn).
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Moves.h"
#include "levels/kit/ToolPanel.h"

namespace house {

constexpr engine::Vec2 kPanelIn{0, 0};
constexpr engine::Vec2 kPanelOut{500, 0};

// A tool panel comes in within 1 s with back-out easing and goes out with
// back-in easing, beside whatever its node runs already.
inline levelkit::ToolPanel toolPanel(engine::Node* panel) {
    return levelkit::ToolPanel(panel, kPanelIn, kPanelOut,
                               {1.f, levelkit::Ease::BackOut, levelkit::Ease::BackIn});
}

// A piece placed from a panel wears a tick, a child of its own: kTickOffset
// from its middle, scaled kTickScale times (sx, sy).
constexpr const char* kTick = "BB_RightSign.png";
constexpr float kTickScale = 0.5f;
constexpr engine::Vec2 kTickOffset{40, -40};
inline void addTick(engine::Sprite* piece, float sx, float sy) {
    engine::Sprite* mark = engine::Sprite::create(kTick);
    mark->setScale(kTickScale * sx, kTickScale * sy);
    const engine::Size size = piece->getContentSize();
    mark->setPosition(engine::Vec2(size.width / 2, size.height / 2) + kTickOffset);
    piece->addChild(mark);
}

// The tool whose turn it is pulses from its full size (sx, sy) to 80 % of
// it, 0.5 s each way.
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseLow = 0.8f;
inline void pulseTool(engine::Node* tool, float sx, float sy) {
    levelkit::pulse(tool, kPulseHalf, {sx, sy}, {kPulseLow * sx, kPulseLow * sy});
}

}  // namespace house
