// Level 1: the child taps the bulldozer four times to dig the building pit.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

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

    BuildingView() = default;
};
