/*
 * Passes one room object, its repaired picture and the opening on to the kit's task, and keeps the
 * first hint in design units, converting its points with pt() when it is shown.
 */
#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

LivingRoomTask::LivingRoomTask(Sprite* roomObject, const char* repairedPicture,
                               const levelkit::PopupOpening& opening, const OpeningHint& firstHint)
    : firstHint_(firstHint) {
    setRoomObjects({roomObject});
    setOpening(opening);
    setDonePicture(repairedPicture);
}

void LivingRoomTask::showOpeningHint() {
    if (firstHint_.press)
        pressHint(firstHint_.delay, pt(firstHint_.from));
    else
        handHint(firstHint_.delay, pt(firstHint_.from), pt(firstHint_.to));
}

}  // namespace second_room_repair
