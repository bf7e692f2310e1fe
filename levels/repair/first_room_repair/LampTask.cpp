/*
 * Swaps a broken bulb for a new one using a single sprite that plays both parts. Tap and drag are
 * both registered for step 0, and the bulb's opacity mark decides which one answers: throwOut()
 * sets it to kUsed, which ends the tap and opens the drag. A drop on the hidden fitted bulb calls
 * fitBulb(), which leaves step 0, lights the lamp and ends the task.
 */
#include "levels/repair/first_room_repair/LampTask.h"

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "services/Hint.h"

namespace first_room_repair {
namespace {

using engine::Vec2;
using levelkit::kAvailable;
using levelkit::kUsed;  // thrown out and back as the new bulb

constexpr Vec2 kBulbSpot{469, 224};
constexpr Vec2 kBulbGlowSpot{471, 233};
constexpr Vec2 kLampShadeSpot{481, 372};
constexpr float kBulbDrop = 150.f;     // unscaled
constexpr float kBulbThrowX = 1200.f;  // unscaled, off the right edge
constexpr Vec2 kNewBulbEntry{1267, 240};
constexpr Vec2 kNewBulbRest{767, 240};
constexpr Vec2 kNewBulbHintFrom{787, 203};
constexpr Vec2 kNewBulbHintTo{495, 205};
constexpr float kNewBulbHintDelay = 2.3f;
constexpr Vec2 kBulbDip{503, 106};
// Equals the bulb's travel in fitBulb(), 0.3 + 0.5 s, and the 0.8 s passed to burst() and
// stopSound() in kEnd; change them together.
constexpr float kLampLightsUp = 0.8f;
constexpr Vec2 kFirstHint{494, 183};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(2.5f).burst(0.8f).stopSound(0.8f);

void stopAllEffects() {
    engine::Audio::instance().stopAllEffects();
}

}  // namespace

bool LampTask::build() {
    setOpening({"fix the broken lamp.mp3", 1.39f, "remove the broken lamp.mp3"});
    add("FRBulb_BG.png", {512, 384});
    bulbGlow = add("FRBulb_Light.png", kBulbGlowSpot);
    bulbGlow->setVisible(false);
    bulb = add("FRBulb_Broke.png", kBulbSpot);
    bulb->setOpacity(kAvailable);
    // Hidden at the socket from the start, it serves as the drop target and later as the picture
    // of the bulb in place.
    fittedBulb = add("FRBulb_Bulb.png", kBulbSpot);
    fittedBulb->setVisible(false);
    add("Bulb_Lamp.png", kLampShadeSpot);

    // Step 0: a tap throws the broken bulb out; the new one, back beside the
    // socket, is dragged in. Every touch on the bulb first stops all
    // effects.
    tap(0, {bulb}).idle().mark(kAvailable).before(stopAllEffects).picked([this](int) {
        level().tapSound();
        hint().HideHandHint();
        throwOut();
    });
    drag(0, {bulb})
        .idle()
        .mark(kUsed)
        .before(stopAllEffects)
        .onto(fittedBulb)
        .hit([this](int, int) { fitBulb(); });
    return true;
}

void LampTask::showOpeningHint() {
    pressHint(0.5f, pt(kFirstHint));
}

void LampTask::throwOut() {
    // Marked before the throw begins, so a second tap no longer matches.
    bulb->setOpacity(kUsed);
    levelkit::ThrowOut out;
    out.drop = kBulbDrop;
    out.awayX = kBulbThrowX;
    out.entry = pt(kNewBulbEntry);
    out.rest = pt(kNewBulbRest);
    levelkit::throwOutAndBack(
        bulb, out, [this] { bulb->setTexture("FRBulb_Bulb.png"); },
        [] { levelkit::playOnce("attach the new lamp.mp3"); });
    handHint(kNewBulbHintDelay, pt(kNewBulbHintFrom), pt(kNewBulbHintTo));
}

void LampTask::fitBulb() {
    // Leaving step 0 first shuts off both the tap and the drag while the bulb travels.
    step = 1;
    roomObject()->setTexture("FRRepair_Light2.png");
    // The loose bulb hides at 0.8 s, just as the fitted bulb and the glow appear at the same
    // place.
    bulb->runAction(act::seq(act::moveTo(0.3f, pt(kBulbDip)),
                             act::moveTo(0.5f, fittedBulb->getPosition()), act::hide()));
    fittedBulb->runAction(act::seq(act::wait(kLampLightsUp), act::show(), act::call([] {
                                       levelkit::playOnce("lamp_shade_new_attach.mp3");
                                   })));
    bulbGlow->runAction(act::seq(act::wait(kLampLightsUp), act::show()));
    end(kEnd);
}

}  // namespace first_room_repair
