// MainScreen: the home screen. A plane and clouds cross the sky, the title
// drops in letter by letter, a character slides in beside a Play button that
// jumps into place and keeps hopping, a more-games button pulses and the
// garage door opens once. Play leads to the level select, the more-games
// button calls the Java side, the back key quits the app. It acts on
// touch-began.
#pragma once

#include <vector>

#include "app/Board.h"
#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class Particle;

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();

    ~MainScreen() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Timer targets.
    void redirToLvl();
    void openGarage();
    void TouchOn();

    engine::Sprite* playButton() const { return playBtn; }
    engine::Sprite* moreAppsButton() const { return moreAppsBtn; }

    MainScreen() = default;

private:
    void startHomeIntro();
    void restoreMoreAppsButton();
    void startTitle();

    Board board;
    Particle* particle = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* plane = nullptr;
    engine::Sprite* clouds[4] = {};  // 1 to 3
    engine::Sprite* trees[3] = {};   // 1 and 2
    engine::Sprite* house = nullptr;
    engine::Sprite* garageDoor = nullptr;
    engine::Sprite* titleLetters[5] = {};  // 1 to 4
    engine::Sprite* moreAppsBtn = nullptr;
    engine::Sprite* playBtn = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* charEye = nullptr;
    engine::Sprite* charCap = nullptr;
    engine::Vec2 titleTargets[5];
};
