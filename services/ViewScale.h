// ViewScale: squeezes its target vertically to leave room for a banner ad.
//
// Every frame it reads "viewScale", "banner_pos_top" and "scaleRate" from the
// key-value store (the app's Java side writes them; nothing is cached). While
// "viewScale" is true the target's anchor becomes (0.5, 0) for a banner at
// the top or (0.5, 1) for one at the bottom, and its vertical scale becomes
// "scaleRate" exactly as stored, without bounds (a rate never written reads
// 0 and flattens the target). While it is false the vertical scale is 1 and
// the anchor stays. A layer keeps its place when its anchor changes, so the
// anchor only chooses which edge stays put.
//
// Screens and levels add it to their own layer and pass that layer to
// scaleView() before the first frame. Its listeners consume nothing.
#pragma once

#include <vector>

#include "engine/Layer.h"

class ViewScale : public engine::Layer {
public:
    static ViewScale* create();
    ~ViewScale() override = default;
    bool init() override;
    void update(float dt) override;

    void scaleView(engine::Node* target);
    engine::Node* target() const { return target_; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    ViewScale() = default;

private:
    engine::Node* target_ = nullptr;  // not owned: the ViewScale is its child
};
