/*
 * Runs the extinguisher popup in two steps, both built around the knob: it is the drop target for
 * the handle, then the piece to tap. Opacity serves as the mark the rules check, and `knobTaps`
 * counts towards the end. The last tap calls finish(), which brings in showRepaired() as the popup
 * starts to shrink.
 */
#include "levels/repair/garage_repair/ExtinguisherTask.h"

#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "services/Hint.h"

namespace garage_repair {
namespace {

using engine::Vec2;
using levelkit::kAvailable;  // the handle still loose, the knob still to tap
using levelkit::kUsed;       // the handle joined, the knob done

constexpr levelkit::PictureAt kPieces[] = {
    {"GR_FireBg.png", {512, 384}},
    {"GR_FireCylinderConecter.png", {654, 520}},
    {"GR_FireCylinder.png", {643, 333}},
};
constexpr levelkit::PictureAt kHandle{"GR_FireCylinderHandle.png", {483, 331}};
constexpr levelkit::PictureAt kKnob{"GR_FireCylinderNob1.png", {636, 519}};
// Where the handle itself is placed once joined, which is not the drop target's spot: the knob
// stands at 636, 519.
constexpr Vec2 kHandleJoined{561, 327};
constexpr Vec2 kHandleHintFrom{460, 181}, kHandleHintTo{650, 491};
constexpr float kOpeningHintDelay = 0.5f, kHandleHintAgain = 0.3f, kKnobHintDelay = 0.2f;

// The knob's picture by the parity of its tap count, and the tap that ends.
constexpr const char* kKnobOdd = "GR_FireCylinderNob1.png";
constexpr const char* kKnobEven = "GR_FireCylinderNob2.png";
constexpr int kKnobTaps = 4;

constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f).burst(0.3f);

}  // namespace

bool ExtinguisherTask::build() {
    setOpening({"fix the fire extinguisher.mp3", 0.f, nullptr});
    for (const auto& piece : kPieces) add(piece);
    handle = add(kHandle);
    handle->setOpacity(kAvailable);
    knob = add(kKnob);
    knob->setOpacity(kAvailable);

    // Step 0: the handle onto the knob.
    drag(0, {handle})
        .mark(kAvailable)
        .onto(knob)
        .hit([this](int, int) { joinHandle(); })
        .missed(
            [this](int) { handHint(kHandleHintAgain, pt(kHandleHintFrom), pt(kHandleHintTo)); });
    // Step 1: four taps on the knob.
    tap(1, {knob}).mark(kAvailable).picked([this](int) { tapKnob(); });
    return true;
}

void ExtinguisherTask::showOpeningHint() {
    handHint(kOpeningHintDelay, pt(kHandleHintFrom), pt(kHandleHintTo));
}

void ExtinguisherTask::showRepaired() {
    roomObject()->setTexture("GR_Cylinder2.png");
}

void ExtinguisherTask::knobHint() {
    pressHint(kKnobHintDelay, knob);
}

void ExtinguisherTask::joinHandle() {
    level().putSound();
    handle->setOpacity(kUsed);
    handle->setPosition(pt(kHandleJoined));
    knobHint();
    levelkit::playOnce("tap on nozzle.mp3");
    // Set at once, as the handle jumps into place with no animation to wait for.
    step = 1;
}

void ExtinguisherTask::tapKnob() {
    hint().HideHandHint();
    levelkit::playOnce("nozzle_tap.mp3");
    knobTaps += 1;
    // Taps 1 and 3 show kKnobOdd, the picture the knob was built with; taps 2 and 4 show
    // kKnobEven.
    knob->setTexture(knobTaps % 2 == 0 ? kKnobEven : kKnobOdd);
    if (knobTaps < kKnobTaps) {
        knobHint();
        return;
    }
    // Without kAvailable the knob no longer matches its tap rule, so no fifth tap is counted while
    // the popup waits to close.
    knob->setOpacity(kUsed);
    finish(kEnd);
}

}  // namespace garage_repair
