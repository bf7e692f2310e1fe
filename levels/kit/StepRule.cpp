/*
 * Decides which piece a touch may take and what a held piece has hit. pieceAt runs canTake over
 * the pieces in order; dropTest sets the box from toolBox against a rectangle or the targets.
 * Nothing here changes the rule.
 */
#include "levels/kit/StepRule.h"

#include "levels/kit/Picking.h"

namespace levelkit {

int StepRule::count() const {
    // With three pieces, first(2) gives 2, while the default -1 or first(5) gives 3.
    const int all = static_cast<int>(pieces_.size());
    return count_ >= 0 && count_ < all ? count_ : all;
}

engine::Node* StepRule::piece(int i) const {
    return i >= 1 && i <= static_cast<int>(pieces_.size())
               ? pieces_[static_cast<std::size_t>(i - 1)]
               : nullptr;
}

engine::Node* StepRule::taken(int i) const {
    if (carries_.empty()) return piece(i);
    return i >= 1 && i <= static_cast<int>(carries_.size())
               ? carries_[static_cast<std::size_t>(i - 1)]
               : nullptr;
}

bool StepRule::canTake(int i, engine::Vec2 p) const {
    if (i < 1 || i > count()) return false;
    const PickTest test{mark_, idle_};
    if (anyTouch_ ? !passesPick(piece(i), test) : !canPick(piece(i), p, test)) return false;
    // whenAt_ and when_ are asked last, so they only see a numbered piece that passed the pick
    // test.
    if (whenAt_ && !whenAt_(i, p)) return false;
    return !when_ || when_(i);
}

int StepRule::pieceAt(engine::Vec2 p) const {
    for (int i = 1; i <= count(); ++i)
        if (canTake(i, p)) return i;
    return 0;
}

engine::Rect StepRule::toolBox(int i) const {
    if (hitBox_) return hitBox_();
    const engine::Node* held = piece(i);
    return held != nullptr ? held->getBoundingBox() : engine::Rect();
}

int StepRule::dropTest(int i) const {
    const engine::Rect box = toolBox(i);
    if (hasRect_) return box.intersectsRect(rect_) ? 0 : -1;
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        const int target = static_cast<int>(t) + 1;
        // A refused target does not end the search: if the box meets targets 1 and 2 and accepts_
        // turns down 1, the result is 2.
        if (accepts_ && !accepts_(i, target)) continue;
        if (box.intersectsRect(targets_[t]->getBoundingBox())) return target;
    }
    return -1;
}

}  // namespace levelkit
