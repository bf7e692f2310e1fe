// LevelScreen: the level select. A panorama about three and a half screens
// wide (the building site, then the repair, cleaning and decoration houses)
// that the child drags sideways; each of the 20 levels is a fixed rectangle
// of it, and a tap in one opens that level through the level table. The home
// and more-games buttons stay fixed on screen. The scroll offset is kept in
// lvlPosX across visits, except that the panorama starts at its left end
// when the home screen led here. It acts on touch-ended.
#pragma once

#include <string>
#include <vector>

#include "app/Board.h"
#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class Particle;

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create();

    ~LevelScreen() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void tapParticle();
    void showFullAds();
    void TouchOn();
    void TouchOff();
    // Timer targets.
    void redirectToHome();
    void moreapp();
    void redirectToLevels();

    engine::Layer* panorama() const { return scrollLayer; }
    engine::Sprite* homeButton() const { return homeBtn; }
    engine::Sprite* moreButton() const { return moreBtn; }
    // Level i's tap area (1 to 20) in panorama coordinates.
    engine::Rect levelArea(int i) const {
        return (i >= 1 && i <= 20) ? levelHitRects[i] : engine::Rect();
    }

    LevelScreen() = default;

private:
    void buildPanorama();
    void buildTags();

    Board board;
    Particle* particle = nullptr;
    engine::Layer* scrollLayer = nullptr;
    engine::Sprite* homeBtn = nullptr;
    engine::Sprite* moreBtn = nullptr;
    engine::Vec2 touchStart;
    engine::Vec2 tapPoint;
    engine::Rect levelHitRects[50];  // 1 to 20 used
    std::string levelNames[50];      // 1 to 18 used
    // The change to the chosen level has begun: the level's creation turns
    // input back on while this screen still fades out, and a level or home
    // tap then would replace the level just opened.
    bool leavingForLevel = false;
};
