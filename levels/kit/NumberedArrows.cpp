/*
 * Checks the arrow number, passes the request to that arrow's hint layer and records the outcome
 * in the global isHintShowing. The object keeps no showing state of its own, so its copies and any
 * other user of those entries share it.
 */
#include "levels/kit/NumberedArrows.h"

#include "app/Globals.h"
#include "services/Hint.h"

namespace levelkit {

void NumberedArrows::clearFlags() const {
    for (int n = 1; n <= count_; ++n)
        if (holds(n)) isHintShowing[n] = false;
}

bool NumberedArrows::isShowing(int n) const {
    return holds(n) && isHintShowing[n];
}

void NumberedArrows::showOnce(int n, engine::Vec2 at, float delay, Pointing how) const {
    if (!isShowing(n)) show(n, at, delay, how);
}

void NumberedArrows::show(int n, engine::Vec2 at, float delay, Pointing how) const {
    if (!holds(n)) return;
    Hint* hint = hintFor_(n);
    // Without a layer the entry is left as it was, so a later showOnce can still try.
    if (hint == nullptr) return;
    switch (how) {
        case Pointing::Down:
            hint->MultiArrowHint(delay, at, n);
            break;
        case Pointing::FromLeft:
            hint->MultiArrowHintLeft(delay, at, n);
            break;
        case Pointing::FromRight:
            hint->MultiArrowHintRight(delay, at, n);
            break;
    }
    isHintShowing[n] = true;
}

void NumberedArrows::hide(int n) const {
    if (!holds(n)) return;
    if (Hint* hint = hintFor_(n)) hint->HideMultiArrowHint(n);
    isHintShowing[n] = false;
}

void NumberedArrows::hideAll() const {
    for (int n = 1; n <= count_; ++n) hide(n);
}

}  // namespace levelkit
