/*
 * Draws part of a sprite's picture as a progress bar. The sprite is retained from init() to the
 * destructor and supplies texture, colour, opacity and flips, read anew at each draw. draw() hands
 * these to the canvas with the rectangle that revealedRect() works out from percentage, midpoint
 * and change rate.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/RenderImage.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return initAutoreleased(new (std::nothrow) ProgressTimer(), sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = sprite;
    // A null sprite is accepted, and draw() then does nothing. The content size is taken over
    // once, here.
    if (sprite_ != nullptr) {
        sprite_->retain();
        setContentSize(sprite_->getContentSize());
    }
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_ != nullptr) sprite_->release();
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.f, 100.f);
}

std::string ProgressTimer::getPicture() const {
    return sprite_ != nullptr ? sprite_->getPicture() : std::string();
}

Rect ProgressTimer::revealedRect() const {
    // In unit coordinates the bar is a box around the midpoint: an axis with
    // change rate 1 spans the revealed fraction, one with rate 0 stays whole.
    // A box that would leave the picture slides back in, so a midpoint on an
    // edge grows from that edge.
    const float shown = percentage_ / 100.f;
    const Vec2 mid(std::clamp(midpoint_.x, 0.f, 1.f), std::clamp(midpoint_.y, 0.f, 1.f));
    const Vec2 rate(std::clamp(rate_.x, 0.f, 1.f), std::clamp(rate_.y, 0.f, 1.f));
    // For 25 percent, midpoint (0, 0.5) and rate (1, 0) the halves are 0.125 and 0.5: x spans
    // -0.125 to 0.125 and slides to 0 to 0.25, y stays 0 to 1. A 200 x 20 picture shows 50 x 20.
    const Vec2 half = Vec2(1.f - rate.x + shown * rate.x, 1.f - rate.y + shown * rate.y) * 0.5f;

    auto span = [](float centre, float halfWidth, float& lo, float& hi) {
        lo = centre - halfWidth;
        hi = centre + halfWidth;
        if (lo < 0.f) {
            hi -= lo;
            lo = 0.f;
        }
        if (hi > 1.f) {
            lo -= hi - 1.f;
            hi = 1.f;
        }
        // The box is at most 1 wide, so only rounding can leave lo below 0 after the slides.
        lo = std::max(lo, 0.f);
    };
    float x0, x1, y0, y1;
    span(mid.x, half.x, x0, x1);
    span(mid.y, half.y, y0, y1);
    const Size size = getContentSize();
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::draw(Canvas& canvas, const Affine& nodeToWorld) {
    if (sprite_ == nullptr || sprite_->getTexture() == nullptr) return;
    const std::uint8_t opacity =
        static_cast<std::uint8_t>(detail::mul255(getOpacity(), sprite_->getOpacity()));
    // Zero percent needs its own test: with both rates below 1 the rectangle would not be empty
    // there.
    if (opacity == 0 || percentage_ <= 0.f) return;

    const Color3B mine = getColor(), theirs = sprite_->getColor();
    Canvas::Quad quad;
    quad.texture = sprite_->getTexture();
    quad.toDesign = nodeToWorld;
    quad.opacity = opacity;
    quad.color = {static_cast<std::uint8_t>(detail::mul255(mine.r, theirs.r)),
                  static_cast<std::uint8_t>(detail::mul255(mine.g, theirs.g)),
                  static_cast<std::uint8_t>(detail::mul255(mine.b, theirs.b))};
    quad.flipX = sprite_->isFlippedX();
    quad.flipY = sprite_->isFlippedY();
    canvas.drawTexture(quad, revealedRect());
}

}  // namespace engine
