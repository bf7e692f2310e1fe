// Level 14, the car: a bottle puts fifteen drops of soap on it, a sponge
// taken out of a bucket rubs foam onto it, a water spray washes the foam and
// the bubbles off, and a towel wipes the water drops away.
#pragma once

#include "engine/ParticleSystem.h"
#include "levels/cleaning/garage_cleaning/GarageTask.h"

namespace garage_cleaning {

class CarTask : public GarageTask {
public:
    enum Tool { kBottle = 1, kSponge, kSpray, kTowel, kTools = kTowel };

    using GarageTask::GarageTask;

    void open() override;

    void func_popcar_liquid_btl();
    void func_popcar_sponge();
    void func_popcar_waterspray();
    void func_popcar_towel();
    void func_popcar_clean_done();

private:
    bool build() override;
    void pour(Vec2 p);
    void rub(Vec2 p);
    void spray(Vec2 p);
    void wipe(Vec2);
    void removeBucket();

    Sprite* bubbles = nullptr;
    levelkit::Slots<Sprite*, kTools> tools;
    Sprite* bucketBack = nullptr;
    Sprite* bucketFront = nullptr;
    engine::ParticleSystem* sprayWater = nullptr;
};

}  // namespace garage_cleaning
