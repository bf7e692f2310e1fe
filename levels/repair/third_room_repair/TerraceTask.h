// What the six terrace tasks share beyond the kit: one room object each,
// with the picture it shows once repaired, and the plate's trip off the
// board with the parts put on it, which leave with it and stay away.
#pragma once

#include <functional>
#include <vector>

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace third_room_repair {

// How far the plates and the parts that leave with them go (unscaled).
constexpr float kPlateTrip = 700.f;

class TerraceTask : public levelkit::Task {
protected:
    // The popup scales up in 0.5 s (back-out), then speaks its one or two
    // sentences.
    TerraceTask(Sprite* roomObject, const char* repairedPicture,
                const levelkit::PopupOpening& opening) {
        setRoomObjects({roomObject});
        setOpening(opening);
        setDonePicture(repairedPicture);
    }

    // The plate's trip: after `delay` it moves kPlateTrip to the right in
    // 1 s, waits 1 s and comes back to `home` (design units) in 1 s; then
    // `then` runs. The `riders` (parts put on it) leave with it and stay
    // away.
    void plateTrip(Sprite* plate, Vec2 home, float delay, std::function<void()> then,
                   const std::vector<Sprite*>& riders = {});
};

}  // namespace third_room_repair
