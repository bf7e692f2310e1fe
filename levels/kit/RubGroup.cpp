/*
 * Steps the opacity of the sprites the tool meets until the threshold ends each one, and counts
 * the finished ones so that the end of the group is reported once. Sprite numbers are 1-based for
 * callers and shifted by one for the vectors. reset starts all of this over but leaves onDone set.
 */
#include "levels/kit/RubGroup.h"

#include <algorithm>

namespace levelkit {

RubGroup::RubGroup(std::vector<engine::Sprite*> sprites, Rub rule) {
    reset(std::move(sprites), rule);
}

void RubGroup::reset(std::vector<engine::Sprite*> sprites, Rub rule) {
    sprites_ = std::move(sprites);
    spriteDone_.assign(sprites_.size(), false);
    rule_ = rule;
    followers_.clear();
    done_ = 0;
    reported_ = false;
}

void RubGroup::addFollower(int i, engine::Sprite* follower, int delta) {
    if (i >= 1 && i <= count() && follower != nullptr) followers_.push_back({i, follower, delta});
}

bool RubGroup::isDone(int i) const {
    return i >= 1 && i <= count() && spriteDone_[static_cast<std::size_t>(i - 1)];
}

engine::Sprite* RubGroup::sprite(int i) const {
    return i >= 1 && i <= count() ? sprites_[static_cast<std::size_t>(i - 1)] : nullptr;
}

bool RubGroup::work(int i) {
    engine::Sprite* s = sprites_[static_cast<std::size_t>(i - 1)];
    const int opacity = s->getOpacity();
    bool finished = false;
    if (rule_.removes) {
        // Reaching 0 is not yet the end: with threshold 5 and step 10, opacity 8 becomes 0, and
        // only the next hit finishes the sprite.
        if (opacity > rule_.threshold)
            s->setOpacity(std::max(0, opacity - rule_.step));
        else
            finished = true;
    } else {
        if (opacity <= rule_.threshold)
            s->setOpacity(std::min(255, opacity + rule_.step));
        else
            finished = true;
    }
    if (!finished) {
        for (const Follower& f : followers_)
            if (f.lead == i)
                f.sprite->setOpacity(std::clamp(f.sprite->getOpacity() + f.delta, 0, 255));
        return false;
    }
    s->setOpacity(rule_.endOpacity);
    if (rule_.spendWhenDone) s->setScale(0.f);
    spriteDone_[static_cast<std::size_t>(i - 1)] = true;
    ++done_;
    // Called after the flag and the count are updated, so the callback already finds this sprite
    // done.
    if (onDone) onDone(i);
    return true;
}

bool RubGroup::rub(const engine::Rect& tool) {
    if (reported_) return false;
    for (int i = 1; i <= count(); ++i) {
        if (isDone(i)) continue;
        if (!sprites_[static_cast<std::size_t>(i - 1)]->getBoundingBox().intersectsRect(tool))
            continue;
        work(i);
        // Finished sprites were skipped above and do not use up the move, so the next unfinished
        // one under the tool gets it.
        if (rule_.take == Rub::Take::First) break;
    }
    if (!isDone()) return false;
    reported_ = true;
    return true;
}

}  // namespace levelkit
