// The tools of a popup that come in one after another: tool 1 waits at its
// rest point, the others off the board to its right until they are brought
// in; a tool whose step is over is retired (back to where it was picked,
// then parked). Tools are numbered from 1.
#pragma once

#include <functional>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"

namespace levelkit {

class HeldItem;
class Task;

// A tool of the line: the picture it is built from and, when it is not
// that one, the picture it then shows; its rest point (design units) and
// its scale (times sx and sy).
struct ToolRow {
    const char* builtFrom;
    const char* shows;  // or null
    engine::Vec2 rest;
    float scale;
};

class ToolLine {
public:
    static constexpr int kMaxTools = 6;

    // Tool n stands at `rest` (layer units) if n is 1, else `waiting` units
    // to the right of it.
    void add(int n, engine::Sprite* tool, engine::Vec2 rest, float waiting);
    // Tool n made from its row, in `task`'s popup: a sprite of
    // row.builtFrom at row.rest (scaled sx, sy, z-order 0), showing
    // row.shows if given, scaled row.scale times (sx, sy), then placed as
    // above. Null when it cannot be made.
    engine::Sprite* add(Task& task, int n, const ToolRow& row, float waiting);

    engine::Sprite* tool(int n) const { return holds(n) ? tools_[n] : nullptr; }
    engine::Vec2 rest(int n) const { return holds(n) ? rests_[n] : engine::Vec2(); }
    static bool holds(int n) { return n >= 1 && n <= kMaxTools; }

    // Tool n moves to its rest point in `seconds` after `delay`; `then` runs
    // once it is there.
    void bringIn(int n, std::function<void()> then = {}, float delay = 0.f,
                 float seconds = 0.5f) const;
    // Tool n moves back to `pickedAt` in `seconds` after `delay`, then is
    // parked; `then` runs once it is parked.
    void retire(int n, engine::Vec2 pickedAt, std::function<void()> then = {}, float delay = 0.f,
                float seconds = 0.3f) const;
    // Held tool n is let go and retired from where it was picked.
    void retireHeld(HeldItem& held, int n, std::function<void()> then = {},
                    float delay = 0.f) const;

private:
    Slots<engine::Sprite*, kMaxTools> tools_;
    Slots<engine::Vec2, kMaxTools> rests_;
};

// Two puffs of a spray bottle: each shows "Layer_tool_4_2.png", plays
// "SPRAY.mp3" and adds a 0.3 s "WaterSpary.plist" burst at (170, 320) of
// the spray's own space (scaled `burstScale`), then after 0.5 s shows
// "Layer_tool_4_1.png" again and waits 0.5 s; `then` runs after the second.
void sprayPuffs(engine::Sprite* spray, float burstScale, std::function<void()> then);

}  // namespace levelkit
