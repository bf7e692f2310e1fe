// The tool box of level 10: two halves and four slot icons that slide in
// from the right edge, and the four tools that rest in it (parked while
// their icon stands in the box). Tool t rests as slot icon t: 1 the brush,
// 2 the wiper, 3 the liquid bottle, 4 the water spray. The spray's nozzle is
// an invisible sprite whose box is where the spray works.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/RoomTools.h"
#include "levels/kit/ToolPanel.h"

namespace levelkit {
class Level;
}

namespace store_room_cleaning {

class ToolBox {
public:
    enum Tool : int { kNone = 0, kBrush = 1, kWiper = 2, kLiquid = 3, kSpray = 4 };
    static constexpr int kTools = 4;

    // Adds the box, its icons, the tools and the nozzle to `level`, above
    // every popup.
    bool build(levelkit::Level& level);

    // Slides the box in (or out) in 1 s, the halves and the icons as one
    // panel; a slide already under way is replaced.
    void slide(bool in);
    bool isShown() const { return shown_; }

    engine::Sprite* tool(int t) const {
        return holds(t) ? tools_.sprite(static_cast<std::size_t>(t - 1)) : nullptr;
    }
    engine::Sprite* slot(int t) const { return holds(t) ? slots_[t] : nullptr; }
    engine::Sprite* nozzle() const { return tools_.sprite(kTools); }
    static bool holds(int t) { return t >= 1 && t <= kTools; }

    // The tool that is due (0: none) and the popup it was handed out for.
    int currentTool = kNone;
    int armedFor = 0;
    // A tool follows the finger.
    bool held = false;

    // Tool t leaves its icon for the finger at p.
    void take(int t, engine::Vec2 p);
    // Tool t goes back to its icon: after `wait`, in 0.3 s; then `atSlot`
    // runs, the icon shows again, the tool is parked, and `then` runs.
    void putBack(int t, float wait, std::function<void()> then, std::function<void()> atSlot = {});

private:
    // The two halves, then the icons 1 to 4.
    levelkit::ToolPanel panel_;
    levelkit::Slots<engine::Sprite*, kTools> slots_;
    // The tools 1 to 4, then the nozzle.
    levelkit::RoomTools tools_;
    bool shown_ = false;
};

}  // namespace store_room_cleaning
