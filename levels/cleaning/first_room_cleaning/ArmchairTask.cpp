/*
 * Builds the armchair popup and carries its single step. Each drag move of the cloth hands the
 * cloth's box to the rub group, which lowers the dust, and the move that finishes the dust ends
 * the task.
 */
#include "levels/cleaning/first_room_cleaning/ArmchairTask.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"

namespace first_room_cleaning {
namespace {

constexpr levelkit::WorkSoundRow kClothSound{"HAND_CLEANING.mp3", 3.71f, true};
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f).burst(1.f).stopSound(1.f);

}  // namespace

bool ArmchairTask::build() {
    setOpening({"let's clean the chair.mp3", 2.f, "rub the cloth to remove dirt.mp3"});
    setDonePicture("FRClean_Chair2.png");
    add("FRCChairPop_BG.png", {512, 384});
    dust = add("FRCChairPop_Dust.png", {486, 369});
    dust->setOpacity(255);
    cloth = add("FRCFramePop_Tool2.png", {932, 111});
    cloth->setScale(0.6f * level().board().sx, 0.6f * level().board().sy);
    arrow = add("hintArrow.png", {492, 377});
    arrow->setScale(0.5f * level().board().sx, 0.5f * level().board().sy);
    // The bob runs between the start point and 10 units below it, unlike the bobs of addHintArrow,
    // which lie above the point.
    arrow->runAction(
        act::forever(act::moveTo(0.5f, pt(492, 367)), act::moveTo(0.5f, pt(492, 377))));

    // 250 hitting moves take the dust from 255 to 5; the next ends the task.
    rubbing.reset({dust}, levelkit::Rub{1, true, 5, 0, levelkit::Rub::Take::Every, true});
    drag(0, {cloth}).keepHint().moving([this](int) {
        // Asked for before the rub test, so a move that misses the dust sounds too.
        level().playWorkSound(kClothSound);
        if (!rubbing.rub(cloth->getBoundingBox())) return;
        level().resetSnd();
        arrow->setVisible(false);
        levelkit::vanish(cloth, 1.f);
        end(kEnd);
    });
    return true;
}

}  // namespace first_room_cleaning
