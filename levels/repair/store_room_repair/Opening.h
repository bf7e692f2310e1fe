// The openings of the store-room popups that do not end on a second voice:
// the eased scale-up, the first voice, and after the opening's gap what the
// popup does instead of a second voice (the heater's water), if anything.
#pragma once

#include <functional>
#include <string>

#include "levels/Act.h"
#include "levels/kit/Pieces.h"
#include "levels/kit/TaskPopup.h"

namespace store_room_repair {

inline void openWithOneVoice(engine::Node* popup, const levelkit::PopupOpening& o,
                             std::function<void()> afterGap) {
    const std::string voice = o.firstVoice;
    engine::FiniteTimeAction* then =
        afterGap ? static_cast<engine::FiniteTimeAction*>(act::call(std::move(afterGap)))
                 : act::wait(0.f);
    popup->runAction(act::seq(act::backOut(act::scaleTo(o.duration, o.openScale)),
                              act::call([voice] { levelkit::playOnce(voice); }),
                              act::wait(o.voiceGap), then));
}

}  // namespace store_room_repair
