// Level 1: a cut-away view of the building plot. The child taps the
// bulldozer four times; each tap digs a quarter of the pit, swings the arm,
// drives the bulldozer on and leaves a heap of clay behind it. 1.3 s after
// the fourth dig the in-level panel completes the level.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/LevelScene.h"

namespace engine {
class ProgressTimer;
}

class BuildingView : public levelkit::LevelScene<BuildingView, 1> {
public:
    static constexpr int kDigs = 4;

    BuildingView() = default;

    void digAction();
    void redirToConstruction();
    void EntrySound();

private:
    bool buildRoom() override;
    const engine::Node& touchSpace() const override { return *content; }
    void touchBegan(Vec2 p) override;
    void buildContent();

    int digCount = 0;
    levelkit::Slots<Vec2, 5> waypoints;
    levelkit::Slots<Vec2, 5> hintPoints;

    engine::Layer* content = nullptr;
    levelkit::Slots<Sprite*, 2> backgrounds;
    engine::ProgressTimer* groundDig = nullptr;
    engine::ProgressTimer* basementDig = nullptr;
    levelkit::Slots<Sprite*, 4> clayHeaps;
    Sprite* bulldozer = nullptr;
    Sprite* bulldozerArm = nullptr;
    Sprite* bulldozerPart3 = nullptr;
    Sprite* clayLoad = nullptr;
};
