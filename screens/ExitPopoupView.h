// ExitPopoupView: the quit overlay that asks whether to leave the level.
//
// Only the in-level panel creates it (adding it at z-order 100, setting
// isExitShow and storing "rectads" = true). Opening it stops every sound
// effect. Yes clears isExitShow, stores "rectads" = false, runs what its
// opener asked to cancel on leaving and fades to the level select; no does the same without the
// fade and removes the overlay at once; more opens the more-games page 1 s later and keeps the
// overlay open.
#pragma once

#include <functional>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}

class ExitPopoupView : public engine::Layer {
public:
    static ExitPopoupView* create();
    ~ExitPopoupView() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // What yes runs before it leaves: whoever opens the overlay cancels here
    // what it still has pending in the level being left. Runs at most once.
    void cancelOnLeave(std::function<void()> cancel);

    // Timer target: the Java side's more-games page.
    void more_app();

    engine::Sprite* yesButton() const { return yesBtn; }
    engine::Sprite* noButton() const { return noBtn; }
    engine::Sprite* moreButton() const { return moreBtn; }

    ExitPopoupView() = default;

private:
    void pressFeedback(engine::Sprite* button);

    engine::Size winSize;
    float sx = 1.f, sy = 1.f;
    engine::Layer* content = nullptr;
    engine::Sprite* dim = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* noBtn = nullptr;
    engine::Sprite* moreBtn = nullptr;
    engine::Sprite* yesBtn = nullptr;
    std::function<void()> onLeave;
};
