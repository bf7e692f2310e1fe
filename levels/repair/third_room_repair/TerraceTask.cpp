#include "levels/repair/third_room_repair/TerraceTask.h"

#include <string>
#include <utility>

#include "engine/Act.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"
#include "services/Particle.h"

namespace third_room_repair {
namespace {

// The completion closure runs as the shrink starts; the burst is shown by
// finish() and the work sound ends on its own timer.
const levelkit::TaskEnd kClose{{levelkit::Completion::BeforeClose, 0.f, 0.5f}, -1.f, -1.f};

}  // namespace

void TerraceTask::began(Vec2 p) {
    if (!finishing_) Task::began(p);
}

void TerraceTask::moved(Vec2 p) {
    if (!finishing_) Task::moved(p);
}

void TerraceTask::ended(Vec2 p) {
    if (!finishing_) Task::ended(p);
}

void TerraceTask::finish(float burstAfter, float closeAfter) {
    if (finishing_) return;
    finishing_ = true;
    held.release();
    if (room().particle != nullptr)
        room().particle->showParticle(room().burstSpot(), false, burstAfter);
    runAction(act::seq(act::wait(closeAfter), act::call([this] { end(kClose); })));
}

void TerraceTask::completed() {
    roomObject()->setTexture(repaired_);
}

void TerraceTask::hand(float delay, Vec2 from, Vec2 to) {
    hint().OneWayHint(delay, from, to);
}

void TerraceTask::soundLater(float delay, const char* file) {
    const std::string sound = file;
    room().background->runAction(
        act::seq(act::wait(delay), act::call([sound] { levelkit::playOnce(sound); })));
}

void TerraceTask::plateTrip(Sprite* plate, Vec2 home, float delay, std::function<void()> then,
                            const std::vector<Sprite*>& riders) {
    levelkit::PlateTrip trip;
    trip.delay = delay;
    trip.away = kPlateTrip;
    trip.seconds = 1.f;
    trip.pause = 1.f;
    levelkit::plateTrip(plate, pt(home), trip, std::move(then));
    for (Sprite* rider : riders)
        rider->runAction(act::seq(act::wait(delay), act::moveBy(1.f, {kPlateTrip, 0})));
}

}  // namespace third_room_repair
