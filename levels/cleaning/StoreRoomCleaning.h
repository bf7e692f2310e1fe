// Level 10: the store room, dirty. Five objects are cleaned in their task
// popups, in any order: the ladder, the fuel stand, the dustbin, the geyser
// and the washing machine. Numbered arrows mark the objects left. Then, in
// the room itself, the mop takes two stains off the floor and the sponge two
// dust patches off the wall; the end of the wall completes the level.
//
// The room, its touch route and its arrows are here; each popup is a class
// of its own in store_room_cleaning/, and so are the tool box and the floor
// and wall stages (the room's own rules).
#pragma once

#include "levels/cleaning/store_room_cleaning/Frame.h"
#include "levels/cleaning/store_room_cleaning/RoomStages.h"
#include "levels/kit/Basics.h"
#include "levels/kit/TaskRoom.h"

namespace store_room_cleaning {
class StoreTask;
}

class StoreRoomCleaning : public levelkit::LevelScene<StoreRoomCleaning, 10, levelkit::TaskRoom> {
public:
    static constexpr int kArrowHints = 10;

    StoreRoomCleaning() = default;

private:
    // LayerOpenHintFunc: the numbered arrows of the tasks left; after the
    // fifth task, the floor stage.
    void showRoomArrows();
    bool buildRoom() override;
    bool buildServices();
    // The completion comes from the wall stage, not from the counter.
    void levelComplete() override {}
    void completeOnce();

    store_room_cleaning::Frame frame_;
    store_room_cleaning::RoomStages stages_;
    levelkit::Slots<Hint*, kArrowHints> arrowHints_;
    levelkit::Slots<store_room_cleaning::StoreTask*, store_room_cleaning::kPopups> popups_;
    bool completed_ = false;
};
