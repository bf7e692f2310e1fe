// Hint: the layer that shows the child what to do next. It holds one
// pointing hand, one pulsing circle and 18 numbered arrows. Sprites not in
// use stand at kParkPosition; nothing is ever made invisible.
//
// Every show operation runs one sequence on its sprite: wait the delay,
// place the sprite at its start point, then repeat a motion (1,000,000 times
// unless a count is given). A show never stops what already runs on its
// sprite, so two shows without a hide in between run side by side. Every
// hide stops the sprite's actions and parks it at once; it does not restore
// the scale a pulse left behind.
//
// Points are in the space of the node that holds the hint layer (the layer
// stands at that node's origin). The layer takes no touches.
#pragma once

#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
}

class Hint : public engine::Layer {
public:
    static constexpr int kArrowCount = 18;
    static constexpr engine::Vec2 kParkPosition{100000.f, 100000.f};

    static Hint* create();
    ~Hint() override = default;
    bool init() override;

    // Hand: slide from `from` to `to` in 2 s, jump back; repeated.
    void OneWayHint(float delay, engine::Vec2 from, engine::Vec2 to);
    // As OneWayHint, `times` slides, then the hand is hidden.
    void OneWayHinttimes(float delay, engine::Vec2 from, engine::Vec2 to, int times);
    // Hand: press on a point (scale 0.9 and back, 0.5 s each way); repeated.
    void pressHint(float delay, engine::Vec2 point);
    void HideHandHint();

    // Circle: pulse between scale 0.4 and 0.5 (0.3 s each way) on a point.
    void ShowRoundHint(float delay, engine::Vec2 point);
    void HideRoundHint();

    // Arrow 1 bobbing between 10 and 15 units above the point.
    void ArrowHint(float delay, engine::Vec2 point);
    void HideArrowHint();
    // Arrow `index` (1 to 18): the same motion as ArrowHint; keeps the
    // arrow's rotation.
    void MultiArrowHint(float delay, engine::Vec2 point, int index);
    // Arrow `index` turned -90 degrees at the call, bobbing between 10 units
    // left of the point and the point.
    void MultiArrowHintLeft(float delay, engine::Vec2 point, int index);
    // Arrow `index` turned 90 degrees, the mirror of MultiArrowHintLeft.
    void MultiArrowHintRight(float delay, engine::Vec2 point, int index);
    void HideMultiArrowHint(int index);
    void HideAllMultiArrowHint();

    engine::Sprite* hand() const { return hand_; }
    engine::Sprite* circle() const { return circle_; }
    // Arrow 1 to 18; null for any other index.
    engine::Sprite* arrow(int index) const;

    Hint() = default;

private:
    void park(engine::Sprite* sprite, bool resetRotation);
    void slideHand(float delay, engine::Vec2 from, engine::Vec2 to, unsigned times, bool hideAfter);
    void runArrow(engine::Sprite* sprite, float delay, engine::Vec2 start, engine::Vec2 end);

    engine::Sprite* circle_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* arrows_[kArrowCount + 1] = {};  // slot 0 stays empty
};
