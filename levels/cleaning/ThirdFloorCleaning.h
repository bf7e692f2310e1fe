// Level 13: the terrace room with six dirty objects (chair, computer,
// spider, photo frame, table, window). A tap on an unfinished object opens
// its task popup at once; numbered arrows point at the objects still to do.
// The room marks the open task by its number (not a popup's scale) and
// routes every touch to it; four tools (duster, spray bottle with its hit
// marker, wiper) are shared by the popups and drawn above them. After the
// sixth task the in-level panel completes the level. The level shows no
// step bursts and plays no praise.
//
// The room is built here; each task is a class of its own in
// third_floor_cleaning/.
#pragma once

#include <cstddef>
#include <functional>

#include "levels/kit/Basics.h"
#include "levels/kit/NumberedArrows.h"
#include "levels/kit/RoomTools.h"
#include "levels/kit/TaskRoom.h"

class ThirdFloorCleaning : public levelkit::LevelScene<ThirdFloorCleaning, 13, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kChair = 1, kComputer, kSpider, kPhotoFrame, kTable, kWindow };
    static constexpr int kTasks = 6;

    ThirdFloorCleaning() = default;

    // --- what the tasks share --------------------------------------------
    // The shared tools, in the order of their table: off the board to the
    // right at the rest point, slid to the work point when a step needs
    // them. The spray marker is the spray bottle's working tip (invisible,
    // parked).
    enum SharedTool : std::size_t { kDuster, kSprayMarker, kSpray, kWiper };
    levelkit::RoomTools tools;
    Sprite* tool(SharedTool n) const { return tools.sprite(n); }

    // The popups' open scale: the mean of sx and sy.
    float openScale() const { return board().mean(); }
    bool isDone(int task) const;

    // Numbered arrow n over each item n (1 to count) that is unfinished,
    // unless it already shows; the arrows of finished items go.
    void itemArrows(int count, const std::function<bool(int)>& unfinished,
                    const std::function<Vec2(int)>& at) const;
    // Hides every numbered arrow and clears their entries of isHintShowing.
    void hideAllArrows() const;
    // The numbered room arrows: one over each unfinished object.
    void popupHint();

private:
    bool buildRoom() override;
    bool buildTools();
    levelkit::NumberedArrows arrows_;
    levelkit::Slots<Vec2, kTasks> arrowPoints_;
};
