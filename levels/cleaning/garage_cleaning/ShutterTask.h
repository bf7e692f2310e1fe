// Level 14, the shutter: a water spray wets it, a bottle pours liquid on
// sixteen marked spots, a sponge from a bucket rubs it into foam, the spray
// rinses the foam off and a wiper wipes the water and four dirt patches
// away.
#pragma once

#include "engine/ParticleSystem.h"
#include "levels/cleaning/garage_cleaning/GarageTask.h"

namespace garage_cleaning {

class ShutterTask : public GarageTask {
public:
    static constexpr int kDirt = 4;
    enum Tool { kSpray = 1, kBottle, kSponge, kRinse, kWiper, kTools = kWiper };

    using GarageTask::GarageTask;

    void open() override;

    void func_popshutter_liquidbtl();
    void func_popshutter_bucket();
    void func_popshutter_waterspray();
    void func_popshutter_wiper();
    void func_shutter_done();

private:
    bool build() override;
    void bringIn(int n, Sprite* tool, Vec2 rest, const char* voice);
    template <class Group>
    bool sprayPass(Vec2 p, const Group& group, const levelkit::WorkSoundRow& sound, int to);
    void sprayLeaves(bool parks, void (ShutterTask::*next)());
    void spray(Vec2 p);
    void pour(Vec2 p);
    void rub(Vec2);
    void rinse(Vec2 p);
    void wipe(Vec2 p);
    void dirtFinished(int k);

    levelkit::Slots<Sprite*, kDirt> dirt;
    levelkit::Slots<Sprite*, kDirt> dirtAreas;
    levelkit::Slots<Sprite*, kTools> tools;
    engine::ParticleSystem* sprayWater = nullptr;
    Sprite* bucketBack = nullptr;
    Sprite* bucketFront = nullptr;
};

}  // namespace garage_cleaning
