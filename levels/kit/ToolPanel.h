// A tool panel that slides onto the board and off it again: one node, or
// parts that slide together (the two halves and the icons of a tool box,
// the three layers of a bowl). Its tools are picked only while it rests
// in: every part exactly at its in position, with no action running.
//
//   levelkit::ToolPanel panel(toolPanel, {0, 0}, {500, 0},
//                             {1.f, levelkit::Ease::BackOut, levelkit::Ease::BackIn});
//   panel.slideIn();                  // a lone eased move
//   panel.slideOut(0.5f, [this] { nextStep(); });
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"
#include "levels/kit/Ease.h"

namespace levelkit {

// How a panel slides: in `seconds`, eased in one way coming in and in
// another going out; `stopsFirst`: each part's running actions stop before
// its slide starts (else a slide runs beside what runs already).
struct PanelSlide {
    float seconds = 1.f;
    Ease in = Ease::Linear;
    Ease out = Ease::Linear;
    bool stopsFirst = false;
};

// A part and its two positions, in its parent's units.
struct PanelPart {
    engine::Node* node;
    engine::Vec2 in;
    engine::Vec2 out;
};

class ToolPanel {
public:
    ToolPanel() = default;
    ToolPanel(engine::Node* panel, engine::Vec2 in, engine::Vec2 out, PanelSlide slide = {})
        : parts_{{panel, in, out}}, slide_(slide) {}
    ToolPanel(std::vector<PanelPart> parts, PanelSlide slide)
        : parts_(std::move(parts)), slide_(slide) {}

    // The first part, and its positions.
    engine::Node* node() const { return parts_.empty() ? nullptr : parts_.front().node; }
    engine::Vec2 inSpot() const { return parts_.empty() ? engine::Vec2() : parts_.front().in; }
    engine::Vec2 outSpot() const { return parts_.empty() ? engine::Vec2() : parts_.front().out; }

    // Every part slides to its in (out) position, in part order. With no
    // delay and no `then` a part's slide is its eased move alone; else one
    // sequence: the delay, the eased move, and, on the first part, `then`.
    void slideIn(float delay = 0.f, std::function<void()> then = {});
    void slideOut(float delay = 0.f, std::function<void()> then = {});

    // Every part rests exactly at its in (out) position, with no action
    // running.
    bool isIn() const;
    bool isOut() const;
    // The first part stands at its in x, moving or not.
    bool standsIn() const;

private:
    void slide(bool in, float delay, std::function<void()> then);
    bool restsAt(bool in) const;

    std::vector<PanelPart> parts_;
    PanelSlide slide_;
};

}  // namespace levelkit
