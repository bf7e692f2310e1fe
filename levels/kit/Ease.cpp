/*
 * Picks the easing by a switch without a default, so a value with no case runs unwrapped, as
 * Linear does.
 */
#include "levels/kit/Ease.h"

#include "engine/Act.h"

namespace levelkit {

engine::ActionInterval* eased(engine::ActionInterval* action, Ease ease) {
    switch (ease) {
        case Ease::BackIn:
            return act::backIn(action);
        case Ease::BackOut:
            return act::backOut(action);
        case Ease::Linear:
            break;
    }
    return action;
}

}  // namespace levelkit
