// A hit marker: an invisible sprite kept at the touch point plus a fixed
// offset, whose box stands for a tool's working tip.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Types.h"

namespace levelkit {

class HitMarker {
public:
    // Adds an invisible sprite of `picture` to `parent` (its box is the
    // picture's size, scaled (sx, sy)); `offset` is in board units.
    bool create(engine::Node* parent, const std::string& picture, engine::Vec2 offset, float sx,
                float sy);

    // Puts the marker at touch + offset.
    void follow(engine::Vec2 touch) const {
        if (marker_ != nullptr) marker_->setPosition(touch + offset_);
    }
    engine::Rect box() const { return marker_->getBoundingBox(); }
    engine::Sprite* sprite() const { return marker_; }
    engine::Vec2 offset() const { return offset_; }

private:
    engine::Sprite* marker_ = nullptr;
    engine::Vec2 offset_;
};

inline bool HitMarker::create(engine::Node* parent, const std::string& picture, engine::Vec2 offset,
                              float sx, float sy) {
    marker_ = engine::Sprite::create(picture);
    if (marker_ == nullptr) return false;
    marker_->setScale(sx, sy);
    marker_->setVisible(false);
    offset_ = offset;
    parent->addChild(marker_);
    return true;
}

}  // namespace levelkit
