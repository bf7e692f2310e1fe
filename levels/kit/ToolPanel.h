// A tool panel that slides onto the board and off it again. Its tools are
// picked only while it rests in: exactly at its in position, with no slide
// running.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Types.h"

namespace levelkit {

class ToolPanel {
public:
    ToolPanel() = default;
    ToolPanel(engine::Node* panel, engine::Vec2 in, engine::Vec2 out)
        : panel_(panel), in_(in), out_(out) {}

    engine::Node* node() const { return panel_; }
    engine::Vec2 inSpot() const { return in_; }
    engine::Vec2 outSpot() const { return out_; }

    // Slides to its in (out) position in `seconds`, after `delay`; `then`
    // runs when it arrives.
    void slideIn(float seconds, float delay = 0.f, std::function<void()> then = {});
    void slideOut(float seconds, float delay = 0.f, std::function<void()> then = {});

    // Rests exactly at its in position with no action running.
    bool isIn() const;
    bool isOut() const;

private:
    void slide(engine::Vec2 to, float seconds, float delay, std::function<void()> then);

    engine::Node* panel_ = nullptr;
    engine::Vec2 in_;
    engine::Vec2 out_;
};

}  // namespace levelkit
