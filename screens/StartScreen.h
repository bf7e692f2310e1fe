// StartScreen: the first scene. For 5 s it shows the title art, an animated
// timer, a loading caption whose three dots pop in one by one and a progress
// bar; it starts the quiet start tune (music, looping, volume 0.05) and, at
// 5.1 s, starts the looping house theme on the effect channel and fades to
// the home screen. It takes no input.
#pragma once

#include <vector>

#include "app/Board.h"
#include "engine/Layer.h"

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

class StartScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StartScreen* create();

    ~StartScreen() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Shrinks the three dots to nothing in 0.1 s.
    void dotAction();
    // Timer target at 5.1 s: house theme, then the fade to the home screen.
    void levelRedirect();

    StartScreen() = default;

private:
    Board board;
    engine::Sprite* background = nullptr;
    engine::Sprite* timer = nullptr;
    engine::Sprite* caption = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Sprite* dots[4] = {};  // 1 to 3
    engine::Vec2 dotPositions[4];
    engine::Sprite* barBack = nullptr;
    engine::ProgressTimer* bar = nullptr;
};
