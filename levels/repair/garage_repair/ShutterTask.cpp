#include "levels/repair/garage_repair/ShutterTask.h"

#include <cstdint>

#include "engine/Act.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garage_repair {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBack{"GR_PopShutterBackBG.png", {512, 384}};
constexpr levelkit::PictureAt kShutter{"GR_PopShutter.png", {512, 457}};
constexpr Vec2 kShutterAnchor{0.5f, 0.1f};  // a tenth of its height above its bottom edge
constexpr levelkit::PictureAt kFrame{"GR_PopShutterBG.png", {512, 384}};
constexpr levelkit::PictureAt kOilCan{"GR_PopShutter_Oiling1.png", {-700, 375}};
constexpr levelkit::PictureAt kOilDrop{"GR_PopShutter_Oil.png", {949, 450}};

// The drags, in the popup's units as they stand (not on the board).
constexpr float kHighestTouch = 600.f;
constexpr float kTopBound = 569.f, kBackBelowTop = 559.f;
constexpr float kFirstStop = 380.f, kFirstStopAt = 390.f;
constexpr float kClosedBound = 130.f, kClosedAt = 120.f;

// The oil can's opacity counts its taps; a third is refused.
constexpr int kUntouched = levelkit::kAvailable;
constexpr int kOneTapFewer = 2;
constexpr int kTappedTwice = levelkit::kWorked;  // 251
constexpr int kOiled = levelkit::kUsed;

constexpr Vec2 kCanSpot{815, 375};
constexpr float kCanWaits = 1.f, kCanMoves = 1.f, kCanFade = 0.5f;
const levelkit::Frames kOiling{{"GR_PopShutter_Oiling2.png", "GR_PopShutter_Oiling1.png"}, 0.2f, 1};
// One run of drops: fade in, run down, fade out, back to the top; twice.
constexpr Vec2 kDropEnd{959, 359};
constexpr float kDropFadeIn = 0.3f, kDropRuns = 0.5f, kDropFadeOut = 0.3f;
constexpr float kDropSoundAfter = 0.3f, kDropSoundGap = 1.f;

constexpr Vec2 kDragHintFrom{480, 473}, kDragHintTo{478, 253};
constexpr Vec2 kOilHint{809, 327};
constexpr float kDragHintDelay = 0.6f, kOilHintDelay = 0.2f;

constexpr Vec2 kClosedBar{511, 353};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f).burst(0.3f);

}  // namespace

bool ShutterTask::build() {
    setOpening({"fix the shutter.mp3", 2.f, "drag to close the shutter.mp3"});
    add(kBack);
    shutter = add(kShutter);
    shutter->setAnchorPoint(kShutterAnchor);
    add(kFrame);
    oilCan = add(kOilCan);
    oilCan->setOpacity(kUntouched);
    oilDrop = add(kOilDrop);
    oilDrop->setOpacity(0);

    // Steps 0 and 2 are drags of the shutter itself; the finger must stay on
    // it. No touch picks it: the task arms it.
    firstDrag = &movesOnly(0, [this](Vec2 p) {
        dragShutter(p, {kFirstStop, kFirstStopAt, &ShutterTask::firstDragDone});
    });
    closingDrag = &movesOnly(2, [this](Vec2 p) {
        dragShutter(p, {kClosedBound, kClosedAt, &ShutterTask::closed});
    });
    // Step 1: two taps on the oil can, each while it is still; not a third.
    tap(1, {oilCan})
        .idle()
        .when([this](int) { return oilCan->getOpacity() != kTappedTwice; })
        .picked([this](int) { oilTap(); });
    return true;
}

bool ShutterTask::roomHit(Vec2 p) const {
    return bar_->getBoundingBox().containsPoint(p);
}

void ShutterTask::open() {
    GarageTask::open();
    arm(shutter, *firstDrag);
}

void ShutterTask::showOpeningHint() {
    dragHint();
}

void ShutterTask::showRepaired() {
    bar_->setPosition(pt(kClosedBar));
}

void ShutterTask::dragHint() {
    handHint(kDragHintDelay, pt(kDragHintFrom), pt(kDragHintTo));
}

void ShutterTask::dragShutter(Vec2 p, const Drag& drag) {
    if (!shutter->getBoundingBox().containsPoint(p) || p.y > kHighestTouch) return;
    const Vec2 at = shutter->getPosition();
    engine::log("Img_PopShutter=Postion y %2.0f", at.y);
    if (at.y > drag.lower && at.y < kTopBound) {
        shutter->setPosition(at.x, p.y);
    } else if (at.y >= kTopBound) {
        shutter->setPosition(at.x, kBackBelowTop);
    } else {
        shutter->setPosition(at.x, drag.stopAt);
        (this->*drag.done)();
    }
}

void ShutterTask::firstDragDone() {
    hint().HideHandHint();
    disarm();
    oilCan->runAction(
        act::seq(act::wait(kCanWaits), act::moveTo(kCanMoves, pt(kCanSpot)), act::call([this] {
                     step = 1;
                     pressHint(kOilHintDelay, pt(kOilHint));
                     levelkit::playOnce("pour few drops of oil.mp3");
                 })));
}

void ShutterTask::closed() {
    levelkit::playOnce("shutter_close.mp3");
    hint().HideHandHint();
    disarm();
    step = 3;
    finish(kEnd);
}

void ShutterTask::oilTap() {
    level().tapSound();
    hint().HideHandHint();
    oilCan->setOpacity(static_cast<std::uint8_t>(oilCan->getOpacity() - kOneTapFewer));
    oilCan->runAction(act::seq(levelkit::animate(kOiling), act::call([this] { oilEffect(); })));
}

// The drops of one tap; a tap made while the drops of the first still fall
// starts a second run at once.
void ShutterTask::oilEffect() {
    const auto drip = [] { levelkit::playOnce("oil_drop.mp3"); };
    room().background->runAction(act::seq(act::wait(kDropSoundAfter), act::call(drip),
                                          act::wait(kDropSoundGap), act::wait(kDropSoundAfter),
                                          act::call(drip), act::wait(kDropSoundGap)));
    const Vec2 top = pt(kOilDrop.spot);
    oilDrop->runAction(act::seq(
        act::fadeIn(kDropFadeIn), act::moveTo(kDropRuns, pt(kDropEnd)), act::fadeOut(kDropFadeOut),
        act::place(top), act::fadeIn(kDropFadeIn), act::moveTo(kDropRuns, pt(kDropEnd)),
        act::fadeOut(kDropFadeOut), act::place(top), act::call([this] { oilCheck(); })));
}

void ShutterTask::oilCheck() {
    if (oilCan->getOpacity() != kTappedTwice) {
        pressHint(kOilHintDelay, pt(kOilHint));  // asks for the second tap
        return;
    }
    oilCan->setOpacity(kOiled);
    step += 1;
    arm(shutter, *closingDrag);
    if (step != 2) return;
    levelkit::vanish(oilCan, kCanFade);
    dragHint();
}

}  // namespace garage_repair
