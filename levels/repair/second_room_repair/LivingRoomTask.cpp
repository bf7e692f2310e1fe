#include "levels/repair/second_room_repair/LivingRoomTask.h"

#include <string>

#include "engine/Act.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace second_room_repair {

LivingRoomTask::LivingRoomTask(Sprite* roomObject, const char* repairedPicture,
                               const levelkit::PopupOpening& opening, const OpeningHint& firstHint)
    : repaired_(repairedPicture), firstHint_(firstHint) {
    setRoomObjects({roomObject});
    setOpening(opening);
}

void LivingRoomTask::showOpeningHint() {
    if (firstHint_.press)
        press(firstHint_.delay, firstHint_.from);
    else
        hand(firstHint_.delay, firstHint_.from, firstHint_.to);
}

void LivingRoomTask::completed() {
    if (repaired_ != nullptr)
        roomObject()->setTexture(repaired_);
    else
        roomObject()->setVisible(false);
}

void LivingRoomTask::hand(float delay, Vec2 from, Vec2 to) {
    hint().OneWayHint(delay, pt(from), pt(to));
}

void LivingRoomTask::handOnBoard(float delay, Vec2 from, Vec2 to) {
    hint().OneWayHint(delay, from, to);
}

void LivingRoomTask::press(float delay, Vec2 at) {
    hint().pressHint(delay, pt(at));
}

void LivingRoomTask::cue(float delay, const char* file) {
    const std::string sound = file;
    room().background->runAction(
        act::seq(act::wait(delay), act::call([sound] { levelkit::playOnce(sound); })));
}

void LivingRoomTask::startWorkSound(const char* file, bool loop, float seconds) {
    level().workSound.start(file, loop, seconds);
}

}  // namespace second_room_repair
