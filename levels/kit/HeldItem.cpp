/*
 * Keeps hold of one piece, which stays remembered after a release so that lower and sendTo can
 * still act on it.
 */
#include "levels/kit/HeldItem.h"

#include "levels/kit/Moves.h"

namespace levelkit {

void HeldItem::take(engine::Node* piece, int index, const StepRule* rule, int raiseZ,
                    bool newStart) {
    // Compared before piece_ is overwritten; a different piece gets a new start even when newStart
    // is false.
    const bool samePiece = piece == piece_;
    piece_ = piece;
    rule_ = rule;
    index_ = index;
    if (newStart || !samePiece) start_ = piece->getPosition();
    raised_ = raiseZ >= 0;
    if (raised_) piece->setLocalZOrder(raiseZ);
    dragging_ = true;
    endDue_ = false;
}

void HeldItem::pick(engine::Node* piece, int index, const StepRule* rule, int raiseZ,
                    bool newStart) {
    // Stopped before take reads the position, or the glide would carry the piece on from its
    // recorded start.
    stopGlide(piece);
    take(piece, index, rule, raiseZ, newStart);
}

void HeldItem::lower() {
    if (piece_ != nullptr && raised_) piece_->setLocalZOrder(0);
    raised_ = false;
}

void HeldItem::sendTo(engine::Vec2 to, float seconds, std::function<void()> then) {
    if (piece_ == nullptr) return;
    levelkit::sendBack(piece_, to, seconds, std::move(then));
}

}  // namespace levelkit
