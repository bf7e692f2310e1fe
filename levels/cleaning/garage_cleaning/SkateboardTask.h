// Level 14, the skateboard: a water spray wets it, a bottle puts five drops
// of soap on it, a sponge rubs them into foam, and a second spray washes the
// foam and the dirt away.
#pragma once

#include "engine/ParticleSystem.h"
#include "levels/cleaning/garage_cleaning/GarageTask.h"

namespace garage_cleaning {

class SkateboardTask : public GarageTask {
public:
    enum Tool { kSpray = 1, kBottle, kSponge, kRinse, kTools = kRinse };

    using GarageTask::GarageTask;

    void open() override;

    // The steps after the first, as the level names them.
    void func_skatting_liquidbottle();
    void func_skatting_sponge();
    void func_skatting_pop_bubble_spray();
    void func_skatting_lyr_done();

private:
    bool build() override;
    void takePouring(Vec2);
    void bottleBack();
    void bringIn(int n, Sprite* tool, engine::FiniteTimeAction* move, const char* voice,
                 Vec2 hintFrom);
    void spray(Vec2 p);
    void pour(Vec2 p);
    void dropCheck();
    void rub(Vec2 p);
    void rinse(Vec2 p);

    bool sprayDone_ = false;
    Sprite* dirt = nullptr;
    levelkit::Slots<Sprite*, kTools> tools;
    engine::ParticleSystem* sprayWater = nullptr;
    Sprite* pouring = nullptr;
    engine::ParticleSystem* rinseWater = nullptr;
};

}  // namespace garage_cleaning
