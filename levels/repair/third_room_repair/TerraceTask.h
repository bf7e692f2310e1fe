// What the six terrace tasks share: the hand hints, the drop sounds the room's background
// plays after a delay, and the task's finish (a step burst, then, after a
// wait, the completion closure and the popup's shrink).
#pragma once

#include <functional>
#include <vector>

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace third_room_repair {

// How far the plates and the parts that leave with them go (unscaled).
constexpr float kPlateTrip = 700.f;

class TerraceTask : public levelkit::Task {
public:
    // Nothing reacts once the task is finishing.
    void began(Vec2 p) override;
    void moved(Vec2 p) override;
    void ended(Vec2 p) override;

    // From the last drop or tap on: no touch is taken any more.
    bool isFinishing() const { return finishing_; }

protected:
    // The popup scales up in 0.5 s (back-out), then speaks its one or two
    // sentences.
    TerraceTask(Sprite* roomObject, const char* repairedPicture,
                const levelkit::PopupOpening& opening)
        : repaired_(repairedPicture) {
        setRoomObjects({roomObject});
        setOpening(opening);
    }

    // The last step is done: a step burst after `burstAfter`; after
    // `closeAfter` the completion closure runs and the popup shrinks to 0
    // in 0.5 s (back-in). Takes effect once.
    void finish(float burstAfter, float closeAfter);
    // The room picture shows the repaired object.
    void completed() override;

    // The hand slides from `from` to `to` (design units on the board).
    void hand(float delay, Vec2 from, Vec2 to);
    // The room's background runs a delay, then plays `file`.
    void soundLater(float delay, const char* file);
    // The plate's trip: after `delay` it moves kPlateTrip to the right in
    // 1 s, waits 1 s and comes back to `home` (design units) in 1 s; then
    // `then` runs. The `riders` (parts put on it) leave with it and stay
    // away.
    void plateTrip(Sprite* plate, Vec2 home, float delay, std::function<void()> then,
                   const std::vector<Sprite*>& riders = {});

private:
    const char* repaired_;
    bool finishing_ = false;
};

}  // namespace third_room_repair
