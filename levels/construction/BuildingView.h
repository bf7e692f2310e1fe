// Level 1: a cut-away view of the building plot. The child taps the
// bulldozer four times; each tap digs a quarter of the pit, swings the arm,
// drives the bulldozer on and leaves a heap of clay behind it. 1.3 s after
// the fourth dig the in-level panel completes the level.
#pragma once

#include <vector>

#include "engine/Layer.h"
#include "levels/LevelKit.h"

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine
class Hint;
class Particle;
class setting_penal;

class BuildingView : public engine::Layer {
public:
    static engine::Scene* createScene();
    static BuildingView* create();

    ~BuildingView() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void digAction();
    void redirToConstruction();
    void EntrySound();
    void TouchOn();

    static constexpr int kDigs = 4;

    BuildingView() = default;

private:
    void buildContent();

    float sx = 1.f, sy = 1.f;
    int digCount = 0;
    levelkit::Slots<engine::Vec2, 5> waypoints;
    levelkit::Slots<engine::Vec2, 5> hintPoints;

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    engine::Layer* content = nullptr;
    levelkit::Slots<engine::Sprite*, 2> backgrounds;
    engine::ProgressTimer* groundDig = nullptr;
    engine::ProgressTimer* basementDig = nullptr;
    levelkit::Slots<engine::Sprite*, 4> clayHeaps;
    engine::Sprite* bulldozer = nullptr;
    engine::Sprite* bulldozerArm = nullptr;
    engine::Sprite* bulldozerPart3 = nullptr;
    engine::Sprite* clayLoad = nullptr;
};
