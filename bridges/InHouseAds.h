// The maker's own ads drawn with the game's means: a banner at the bottom
// centre, a full-screen ad with a close button (also shown small, as a
// rectangle ad) and a banner timer. Taps are published in the globals below
// for other code to read; the layer plays no sound and calls no Java.
#pragma once

#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The last banner pick, 1 to 7.
extern int AdsNo;
// 1 after a touch on the banner, 2 after one on the visible full ad outside
// its close area; never reset.
extern int Whichadsclick;
// 1 after a touch on the visible full ad outside its close area.
extern int whichAdds_open;
// Read only: the full ad is up as a rectangle ad, which moves its close area.
extern bool isRectAds;

class InHouseAds : public engine::Layer {
public:
    static InHouseAds* create();
    static engine::Scene* createScene();

    ~InHouseAds() override;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Renews the banner now and again every 7 to 13 whole seconds, for the
    // life of the layer; each call starts one more such cycle.
    void randomAds();
    // Grows the full ad to full size in 1 s, in the picture that fits the
    // window's orientation.
    void FullAdsShow();
    // Shrinks the full ad away in 0.5 s.
    void closeAds();
    // Shows the full ad at once, small and near the centre.
    void showRectangleAds();
    // Enable or disable the engine's input as a whole (all nodes).
    void TouchOn();
    void TouchOff();
    void EntrySound();

    engine::Sprite* getBannerAd() const { return bannerAd; }
    engine::Sprite* getFullAd() const { return fullAd; }
    engine::Sprite* getCloseButton() const { return closeButton; }
    int getBannerPick() const { return bannerPick; }

    InHouseAds() = default;

private:
    // The point of a touch event's first touch in the layer's space.
    engine::Vec2 firstTouchPoint(const std::vector<engine::Touch*>& touches) const;

    float sx = 1.f, sy = 1.f;
    engine::Sprite* bannerAd = nullptr;
    engine::Sprite* fullAd = nullptr;
    engine::Sprite* closeButton = nullptr;
    int bannerPick = 0;
    engine::Rect closeArea;
    engine::Size orientationSize;
};
