// ProgressTimer: a bar-type progress sprite. It shows the part of its
// sprite's picture that the percentage reveals: the bar change rate says
// which axes shrink ((1, 0): only the width), the midpoint where the bar
// grows from ((0, y): the left edge; (x, 1): the top edge).
#pragma once

#include "engine/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    Sprite* getSprite() const { return sprite_; }
    std::string getPicture() const override;

    // The revealed part of the picture, in the node's own coordinates.
    Rect revealedRect() const;
    void draw(Canvas& canvas, const Affine& nodeToWorld) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Bar;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
};

}  // namespace engine
