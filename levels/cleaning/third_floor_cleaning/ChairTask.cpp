#include "levels/cleaning/third_floor_cleaning/ChairTask.h"

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace third_floor_cleaning {
namespace {

constexpr levelkit::PictureAt kBackground{"TFC_Layer_ChairBg.png", {512, 384}};
constexpr levelkit::PictureAt kDust{"TFC_Layer_Chair_Dust.png", {484, 359}};
constexpr levelkit::WorkSoundRow kRubSound{"Sponge Rub.mp3", kRubSoundSeconds, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f, 1.f);
constexpr float kOpenTaskUntil = 2.f;

}  // namespace

bool ChairTask::build() {
    setVoices("clean dirt of the chair.mp3");
    add(kBackground);
    dirt = add(kDust);
    dirt->setOpacity(255);
    return true;
}

// The duster comes in after 1 s and the hand shows it the way to the dust.
void ChairTask::showOpeningHint() {
    tools().slide(Room::kDuster, tools().work(), 1.f, 0.5f, [this] {
        handHint(kHintDelay, tool(Room::kDuster)->getPosition(), dirt->getPosition());
    });
}

void ChairTask::began(Vec2 p) {
    if (hasEnded()) return;
    if (!levelkit::canPick(tool(Room::kDuster), p, {levelkit::kAnyMark, true})) return;
    level().tapSound();
    hint().HideHandHint();
    terrace().toolHeld = true;
}

// The end comes on the first move after the dust is clean.
void ChairTask::moved(Vec2 p) {
    ThirdFloorCleaning& room = terrace();
    if (hasEnded() || !room.toolHeld) return;
    if (!dust(p, dirt, kRubSound)) return;
    engine::Audio::instance().stopAllEffects();
    roomObject()->setTexture("TFC_Chair_Clean.png");
    tools().slide(Room::kDuster, tools().rest(), 0.f, 1.f);
    finish(kEnd, kOpenTaskUntil);
}

void ChairTask::ended(Vec2) {
    ThirdFloorCleaning& room = terrace();
    if (hasEnded() || !room.toolHeld) return;
    room.toolHeld = false;
    tools().slide(Room::kDuster, tools().work(), 0.f, 0.5f);
    room.runAction(act::seq(act::wait(0.5f), act::call([this] {
                                handHint(kHintDelay, tool(Room::kDuster)->getPosition(),
                                         dirt->getPosition());
                            })));
}

}  // namespace third_floor_cleaning
