#include "levels/cleaning/garage_cleaning/GarageTask.h"

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "levels/kit/Level.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

constexpr engine::Vec2 kBurstSpot{512, 384};
constexpr int kBurstZ = 100;
// Where the spray's water leaves the nozzle, in the spray's own space.
constexpr engine::Vec2 kNozzle{180, 320};
constexpr float kFrameSeconds = 0.2f;

}  // namespace

void bob(engine::Sprite* arrow) {
    const engine::Vec2 at = arrow->getPosition();
    arrow->runAction(
        act::forever(act::moveTo(0.5f, at + engine::Vec2(0, -10)), act::moveTo(0.5f, at)));
}

bool canTake(const engine::Node* piece, engine::Vec2 p, int mark) {
    return levelkit::canPick(piece, p, {mark, false});
}

bool GarageTask::roomHit(Vec2 p) const {
    return canTake(button_, p, kReady);
}

float GarageTask::mean() const {
    return level().board().mean();
}

engine::Sprite* GarageTask::addScaled(const char* picture, Vec2 design, float scale, int z) {
    Sprite* s = add(picture, design, z);
    s->setScale(scale * mean());
    return s;
}

engine::ParticleSystem* GarageTask::addSprayWater(Sprite* spray) {
    engine::ParticleSystem* water = engine::ParticleSystem::create("WaterSpary.plist");
    if (water == nullptr) return nullptr;
    water->setPosition(kNozzle);
    water->setScale(2.f * mean());
    water->setDuration(-1.f);
    spray->addChild(water, 1);
    water->stopSystem();
    return water;
}

void GarageTask::voiceLater(float delay, const char* voice) {
    engine::Node* clock = room().background;
    clock->stopAllActions();
    const std::string file = voice;
    clock->runAction(act::seq(act::wait(delay), act::call([file] { levelkit::playOnce(file); })));
}

void GarageTask::handHint(float delay, Vec2 from, Vec2 to) {
    hint().OneWayHint(delay, pt(from), pt(to));
}

void GarageTask::hideHandHint() {
    hint().HideHandHint();
}

void GarageTask::workSound(const char* file, float seconds) {
    level().workSound.start(file, false, seconds);
}

void GarageTask::resetSndLater(float seconds) {
    level().resetSndLater(seconds);
}

void GarageTask::sprayFrames(Sprite* spray) {
    spray->runAction(act::frames({"Layer_tool_4_1.png", "Layer_tool_4_2.png"}, kFrameSeconds, 1));
}

void GarageTask::placeOff(Sprite* s, Vec2 touch, Vec2 offset) const {
    const Board& b = level().board();
    s->setPosition(touch + Vec2(offset.x * b.sx, offset.y * b.sy));
}

void GarageTask::pour(Sprite* drop, Sprite* arrow, Sprite* bottle, float fade, float settle,
                      std::function<void()> then) {
    arrow->stopAllActions();
    arrow->setScale(0.f);
    arrow->setPosition(levelkit::kParkPosition);
    bottle->runAction(act::frames({"Layer_tool_3_2.png", "Layer_tool_3_1.png"}, kFrameSeconds, 1));
    drop->runAction(act::seq(
        act::wait(0.7f), act::call([] { levelkit::playOnce("LiquidDrop.mp3"); }), act::show(),
        act::fadeTo(fade, kPoured), act::wait(settle), act::call(std::move(then))));
}

void GarageTask::finish(const TaskEndRow& row, std::function<void()> roomChange,
                        std::function<void()> beforeShrink) {
    if (hasEnded()) return;
    levelkit::playOnce("particle_final.mp3");
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("comicsSparkle.plist")) {
        burst->setPosition(pt(kBurstSpot));
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kBurstZ);
    }
    if (roomChange) roomChange();
    end({{levelkit::Completion::AfterClose, row.wait, row.duration, levelkit::Ease::BackIn},
         -1.f,
         -1.f},
        std::move(beforeShrink));
}

}  // namespace garage_cleaning
