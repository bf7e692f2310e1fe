// Level 14, the tyre: a water spray wets it, a bottle puts ten drops of
// soap on it, a brush rubs foam onto it, a second spray washes the foam off
// and a towel wipes the water away.
#pragma once

#include "engine/ParticleSystem.h"
#include "levels/cleaning/garage_cleaning/GarageTask.h"

namespace garage_cleaning {

class TyreTask : public GarageTask {
public:
    enum Tool { kSpray = 1, kBottle, kBrush, kRinse, kTowel, kTools = kTowel };

    using GarageTask::GarageTask;

    void open() override;

    void func_pop_tyr_liquid_btl();
    void func_pop_tyr_foam_brush();
    void func_pop_tyr_foam_spray();
    void func_pop_tyr_foam_towel();
    void func_pop_tyrclean_done();

private:
    bool build() override;
    void startTyreTask();
    void bringIn(int n, float hintDelay);
    void checkTyreDrops();
    void raise(Vec2);
    void wet(Vec2 p, Sprite* by);
    void spray(Vec2 p);
    void pour(Vec2 p);
    void brushAt(Vec2 p);
    void brush();
    void rinse(Vec2 p);
    void wipe(Vec2);

    Sprite* dirt = nullptr;
    levelkit::Slots<Sprite*, kTools> tools;
    engine::ParticleSystem* sprayWater = nullptr;
    engine::ParticleSystem* rinseWater = nullptr;
};

}  // namespace garage_cleaning
