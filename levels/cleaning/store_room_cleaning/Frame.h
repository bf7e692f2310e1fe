// What the popups of level 10 share with the room: the numbered arrows of
// its ten arrow hints, the room's two background pictures
// (which carry delayed voices and steps), the hit marker, the tool box, and
// the number of the popup in play.
#pragma once

#include <functional>

#include "engine/Sprite.h"
#include "levels/cleaning/store_room_cleaning/ToolBox.h"
#include "levels/kit/NumberedArrows.h"

namespace store_room_cleaning {

// The popups, numbered as the level numbers them throughout.
enum Popup : int { kRoomView = 0, kLadder = 1, kFuelStand, kDustbin, kGeyser, kWasher };
constexpr int kPopups = 5;

struct Frame {
    levelkit::NumberedArrows arrows;
    engine::Sprite* background = nullptr;
    engine::Sprite* hiddenBackground = nullptr;
    // The invisible working tip of the liquid bottle and the brush.
    engine::Sprite* hitMarker = nullptr;
    ToolBox toolBox;
    // The popup in play: 0 in the room view; back to 0 as its task ends.
    int currentPopup = kRoomView;
    // Shows the arrows of the tasks left (after each popup has closed).
    std::function<void()> showRoomArrows;
};

}  // namespace store_room_cleaning
