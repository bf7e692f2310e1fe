#include "levels/cleaning/third_floor_cleaning/ChairTask.h"

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"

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
    addRules();
    return true;
}

// The duster comes in after 1 s and the hand shows it the way to the dust.
void ChairTask::showOpeningHint() {
    tools().slide(Room::kDuster, tools().work(), 1.f, 0.5f, [this] {
        handHint(kHintDelay, tool(Room::kDuster)->getPosition(), dirt->getPosition());
    });
}

// The duster rubs while it is held; the end comes on the first move after
// the dust is clean. Let go, it slides back to its work point.
void ChairTask::addRules() {
    drag(0, {tool(Room::kDuster)})
        .idle()
        .movingAt([this](int, Vec2 p) {
            if (dust(p, dirt, kRubSound)) cleaned();
        })
        .stays()
        .missed([this](int) { dusterBack(); });
}

void ChairTask::cleaned() {
    engine::Audio::instance().stopAllEffects();
    roomObject()->setTexture("TFC_Chair_Clean.png");
    tools().slide(Room::kDuster, tools().rest(), 0.f, 1.f);
    finish(kEnd, kOpenTaskUntil);
}

// The hand hint comes 0.5 s after the release, by an action on the level.
void ChairTask::dusterBack() {
    tools().slide(Room::kDuster, tools().work(), 0.f, 0.5f);
    terrace().runAction(act::seq(act::wait(0.5f), act::call([this] {
                                     handHint(kHintDelay, tool(Room::kDuster)->getPosition(),
                                              dirt->getPosition());
                                 })));
}

}  // namespace third_floor_cleaning
