/*
 * Counts pump strokes on a flat sofa and ends the task after the fifth. build() lays out the
 * pictures and sets the tap rule; an accepted tap goes to pumpingEffect(), which counts it and
 * runs the pump's animation, and strokeEnded() then either asks for another tap or closes the
 * popup. strokes_ links these steps, and the pump's own running action keeps a new stroke from
 * starting before the last one is over.
 */
#include "levels/repair/second_room_repair/SofaTask.h"

#include <string>
#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace second_room_repair {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBackground{"SRSofa_BG.png", {512, 384}};
constexpr levelkit::PictureAt kFill{"SRSofa_FillSofa1.png", {325, 349}};
constexpr levelkit::PictureAt kPump{"SRSofa_PumpAnim1.png", {812, 263}};
constexpr levelkit::PictureAt kHintPicture{"SRSofa_Hint.png", {973, 424}};

// The handle: lower-left corner and size, design units.
constexpr Vec2 kHandleCorner{750, 389};
constexpr Vec2 kHandleSize{174, 67};
constexpr Vec2 kPressSpot{878, 393};

constexpr int kStrokesToFill = 5;
// One past the last stroke: strokes_ is 5 while the fifth stroke still runs and 6 once it is over.
// The tap rule's test would let 5 through, so until strokeEnded() sets 6 it is the busy pump that
// holds taps off.
constexpr int kClosing = kStrokesToFill + 1;
constexpr int kPumpFrames = 9;
constexpr float kPumpFrame = 0.2f;
constexpr float kAirSoundAfter = 0.4f;
constexpr float kAfterStroke = 1.f;  // from the sofa's new picture to the next hint

// No burst, no wait: the popup shrinks as the fifth stroke ends.
constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.f);

}  // namespace

SofaTask::SofaTask(Sprite* sofa)
    : LivingRoomTask(sofa, "SRRepair_Sofa2.png",
                     {"fix the sofa.mp3", 1.03f, "fill some air in sofa.mp3"},
                     {0.6f, kPressSpot, kPressSpot, true}) {}

bool SofaTask::build() {
    add(kBackground);
    fill = add(kFill);
    pump = add(kPump);
    add(kHintPicture);

    // A tap in the handle's area, while the pump is at rest and strokes are
    // left, is one stroke.
    const Vec2 corner = pt(kHandleCorner);
    // In design units the handle spans x 750 to 924 and y 389 to 456, so the hinted spot (878,
    // 393) lies inside it.
    const engine::Rect handle(corner.x, corner.y, kHandleSize.x * level().board().sx,
                              kHandleSize.y * level().board().sy);
    tap(0, {pump})
        .anyTouch()
        .idle()
        .when([this](int) { return strokes_ < kClosing; })
        .whenAt([handle](int, Vec2 p) { return handle.containsPoint(p); })
        .picked([this](int) {
            level().tapSound();
            hint().HideHandHint();
            pumpingEffect();
        });
    return true;
}

void SofaTask::pumpingEffect() {
    levelkit::playLater(room().background, kAirSoundAfter, "air_pump.mp3");
    ++strokes_;
    std::vector<std::string> frames;
    for (int i = 1; i <= kPumpFrames; ++i)
        frames.push_back(engine::format("SRSofa_PumpAnim%d.png", i));
    // Nine frames of 0.2 s take 1.8 s, and the wait after the new picture adds 1 s, so a stroke
    // keeps the pump busy for about 2.8 s. No tap can raise strokes_ meanwhile: the third stroke
    // shows SRSofa_FillSofa3.png.
    pump->runAction(act::seq(levelkit::animate({frames, kPumpFrame, 1}), act::call([this] {
                                 fill->setTexture(
                                     engine::format("SRSofa_FillSofa%d.png", strokes_));
                                 levelkit::playOnce("sofa_increase_after_fill_air.mp3");
                             }),
                             act::wait(kAfterStroke), act::call([this] { strokeEnded(); })));
}

void SofaTask::strokeEnded() {
    if (strokes_ == kStrokesToFill) {
        strokes_ = kClosing;
        end(kEnd);
        return;
    }
    pressHint(0.f, pt(kPressSpot));
}

}  // namespace second_room_repair
