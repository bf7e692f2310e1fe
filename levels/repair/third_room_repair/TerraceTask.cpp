/*
 * Hands the plate's out-and-back trip to the kit and gives each rider a matching one-way move, so
 * they leave together but only the plate returns.
 */
#include "levels/repair/third_room_repair/TerraceTask.h"

#include <utility>

#include "engine/Act.h"
#include "levels/kit/Moves.h"

namespace third_room_repair {

void TerraceTask::plateTrip(Sprite* plate, Vec2 home, float delay, std::function<void()> then,
                            const std::vector<Sprite*>& riders) {
    levelkit::PlateTrip trip;
    trip.delay = delay;
    trip.away = kPlateTrip;
    trip.seconds = 1.f;
    // With a delay of 0.3 the plate turns back at 2.3 s.
    trip.pause = 1.f;
    levelkit::plateTrip(plate, pt(home), trip, std::move(then));
    for (Sprite* rider : riders)
        rider->runAction(act::seq(act::wait(delay), act::moveBy(1.f, {kPlateTrip, 0})));
}

}  // namespace third_room_repair
