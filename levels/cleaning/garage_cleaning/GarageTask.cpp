#include "levels/cleaning/garage_cleaning/GarageTask.h"

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"

namespace garage_cleaning {
namespace {

constexpr engine::Vec2 kBurstSpot{512, 384};
constexpr int kBurstZ = 100;
// Where the spray's water leaves the nozzle, in the spray's own space.
constexpr engine::Vec2 kNozzle{180, 320};
constexpr float kFrameSeconds = 0.2f;

}  // namespace

bool GarageTask::roomHit(Vec2 p) const {
    return levelkit::canPick(button_, p, {levelkit::kAvailable});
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
    levelkit::playLater(clock, delay, voice);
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
        act::fadeTo(fade, levelkit::kUsed), act::wait(settle), act::call(std::move(then))));
}

void GarageTask::finish(const levelkit::TaskEnd& row, std::function<void()> roomChange,
                        std::function<void()> beforeShrink) {
    if (hasEnded()) return;
    levelkit::playOnce("particle_final.mp3");
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("comicsSparkle.plist")) {
        burst->setPosition(pt(kBurstSpot));
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kBurstZ);
    }
    if (roomChange) roomChange();
    end(row, std::move(beforeShrink));
}

}  // namespace garage_cleaning
