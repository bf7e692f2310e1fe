// Level 5: the first living room, six broken objects repaired in task popups.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class FirstRoomRepair : public engine::Layer {
public:
    static engine::Scene* createScene();
    static FirstRoomRepair* create();

    ~FirstRoomRepair() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    FirstRoomRepair() = default;
};
