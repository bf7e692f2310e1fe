// setting_penal: the in-level panel every level scene puts over its room.
//
// It carries the quit and more-games buttons (and the photo button in the
// decoration levels), the intro popup of the repair, cleaning and decoration
// levels, the completion popup of the others, and opens the quit overlay (ExitPopoupView) from its
// quit button, from completion button 1 and from the Android back key. It reads whichLevel to know
// which level it serves and owns most writes of isExitShow.
//
// A level creates one with setting_penal::create(), adds it above its room
// and, once its last task is done, calls Setting_btn_effect_Open() and
// level_btn_effect() once each (in the level's order). Everything else comes
// from the panel's own handlers and timers.
#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class setting_penal : public engine::Layer {
public:
    static setting_penal* create();
    ~setting_penal() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Called by the levels at completion.
    void Setting_btn_effect_Open();
    void level_btn_effect();

    // Timer targets.
    void cacheFullAds();
    void Touch_true();
    void more_app();
    void Level_page();
    void redirectToLevels();
    void openCmpPop();
    void showStartingPop();
    void hideStartingPop();
    // The room clip has started: the start button becomes tappable.
    void PopBtnAnim();

    // Read access for tests and the levels' own checks.
    bool isTouchLocked() const { return touchLocked; }
    engine::Layer* introPopup() const { return introLayer; }
    engine::Layer* completionPopup() const { return cmpLayer; }
    engine::Sprite* introStartButton() const { return introStartBtn; }
    engine::Sprite* completionButton(int i) const {
        return (i >= 1 && i <= 3) ? cmpButtons[i] : nullptr;
    }
    engine::Sprite* quitButton() const { return quitBtn; }
    engine::Sprite* moreGamesButton() const { return moreBtn; }
    engine::Sprite* photoButton() const { return photoBtn; }
    const std::string& introSentence() const { return sentence; }

    setting_penal() = default;

private:
    void buildButtons();
    void buildIntroPopup();
    void buildCompletionPopup();
    void buildStrip();
    bool introTap(engine::Vec2 p);
    void completionTap(engine::Vec2 p);
    void panelTap(engine::Vec2 p);
    void takePhoto();

    std::string helpPhrase;
    std::string roomName;
    float helpPhraseDuration = 0.f;
    std::string sentence;

    engine::Layer* introLayer = nullptr;
    engine::Sprite* introBg = nullptr;
    engine::Sprite* introChar = nullptr;
    engine::Sprite* introLips = nullptr;
    engine::Sprite* introStartBtn = nullptr;
    engine::Sprite* introBubble = nullptr;
    engine::Sprite* introTaskPicture = nullptr;
    engine::Label* introLabel = nullptr;

    engine::Layer* cmpLayer = nullptr;
    engine::Sprite* cmpBg = nullptr;
    engine::Sprite* cmpRays = nullptr;
    engine::Sprite* cmpChar = nullptr;
    engine::Sprite* cmpCap = nullptr;
    engine::Sprite* cmpEye = nullptr;
    engine::Sprite* cmpButtons[4] = {};  // 1 to 3
    engine::Sprite* cmpBoard = nullptr;

    // Hidden strip that Setting_btn_effect_Open and level_btn_effect move
    // and pulse; drawn at scale 0 and opacity 0, so nothing shows.
    engine::Node* strip[5] = {};  // 2 to 4

    engine::Sprite* moreBtn = nullptr;
    engine::Sprite* quitBtn = nullptr;
    engine::Sprite* photoBtn = nullptr;

    engine::Size winSize;
    float sx = 1.f, sy = 1.f, sMean = 1.f;
    bool touchLocked = false;
    float buttonScale = 1.f;
};
