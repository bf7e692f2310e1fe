/*
 * Turns finger moves over a pipe into counted rubs, three to loosen the broken pipe and three to
 * fix the new one. build() routes the moves to rub(), which calls throwOut() or mended() on the
 * third rub, depending on which pipe is in place. The pipe sprite serves as both pipes: its
 * opacity tells them apart, and its running actions block further rubs until it rests. open() adds
 * the looping water sound, which mended() stops.
 */
#include "levels/repair/store_room_repair/HeaterTask.h"

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace store_room_repair {
namespace {

using engine::Vec2;
constexpr int kBrokenPipe = levelkit::kAvailable;
constexpr int kNewPipe = levelkit::kUsed;

// The heights fit the rubs: three lifts of 18 raise the broken pipe from 539 to 593, the height at
// which it flies off and returns, and three rubs downwards bring the new one back to 539. Change
// kRubLift or kRubsPerPipe and these must follow.
constexpr Vec2 kPipeSpot{542, 539};
constexpr Vec2 kPipeAway{1542, 593};
constexpr Vec2 kPipeBack{542, 593};
constexpr Vec2 kDropFrom{581, 240}, kDropTo{580, 183};
// With 0.5 s of falling and 0.3 s of fading in, the two drops repeat every 2.3 s and 2.6 s, so
// they don't fall in step.
constexpr float kDropPauses[] = {1.5f, 1.8f};
constexpr Vec2 kHintFrom{515, 378}, kHintTo{637, 378};
constexpr float kRubLift = 18.f;  // a rub turns the pipe by this much
constexpr int kRubsPerPipe = 3;
constexpr float kWaterAfter = 2.f;  // from the voice to the water's loop

constexpr auto kEnd = levelkit::TaskEnd::afterClose(3.f).burst(2.f);

}  // namespace

bool HeaterTask::build() {
    setOpening({"remove the broken pipe.mp3", kWaterAfter, nullptr});
    add("StoreRoomRepair_WallCrackBG.png", {512, 384});
    add("GeaserPopup_Geaser.png", {542, 180});
    heaterWater = add("GeaserPopup_WaterAnim1.png", {547, 175});
    heaterWater->runAction(act::forever(
        act::frames({"GeaserPopup_WaterAnim1.png", "GeaserPopup_WaterAnim2.png"}, 0.3f, 1)));
    pipe = add("GeaserPopup_BrokenPipe.png", kPipeSpot);
    pipe->setOpacity(kBrokenPipe);
    for (int i = 1; i <= 2; ++i) {
        drops[i] = add("GeaserPopup_Drop1.png", kDropFrom);
        drops[i]->runAction(act::forever(
            act::together(act::moveTo(0.5f, pt(kDropTo)), act::fadeOut(0.5f)),
            act::place(pt(kDropFrom)), act::wait(kDropPauses[i - 1]), act::fadeIn(0.3f)));
    }
    // No piece is taken here: a tap does nothing, every move rubs.
    everyMove(0).movingAt([this](int, Vec2 p) { rub(p); });
    return true;
}

void HeaterTask::open() {
    Task::open();
    // The water's loop comes where a second voice would, its id kept so the
    // mend can stop it.
    runAction(act::seq(act::wait(opening().duration + kWaterAfter), act::call([this] {
                           // If the task ended before this moment, mended() has already made its
                           // stopEffect() call, and a loop started now would have nothing to stop
                           // it.
                           if (hasEnded()) return;
                           waterId = engine::Audio::instance().playEffect("water.mp3", true);
                       })));
}

void HeaterTask::showOpeningHint() {
    handHint(0.6f, pt(kHintFrom), pt(kHintTo));
}

void HeaterTask::rub(Vec2 p) {
    // Once the heater is mended the pipe takes no more rubs: the mend, its
    // burst and its count happen once.
    if (hasEnded() || !pipe->getBoundingBox().containsPoint(p) ||
        pipe->getNumberOfRunningActions() > 0)
        return;
    const bool broken = pipe->getOpacity() == kBrokenPipe;
    if (pipeRubs < kRubsPerPipe) {
        levelkit::playOnce("pipe_rotate_remove.mp3");
        pipeRubs += 1;
        const float lift = pt(0, kRubLift).y;
        // Half a second of movement and half a second of pause: a finger moving without a break
        // makes at most one rub a second.
        pipe->runAction(act::seq(act::moveBy(0.5f, {0, broken ? lift : -lift}), act::wait(0.5f)));
    }
    if (pipeRubs != kRubsPerPipe) return;
    if (broken)
        throwOut();
    else
        mended();
}

void HeaterTask::throwOut() {
    hint().HideHandHint();
    // The count starts again for the new pipe, which needs its own three rubs.
    pipeRubs = 0;
    // The first wait covers the third rub's own 1 s action, which is still running beside this
    // one. The picture and the opacity change while the pipe is away at x 1542, and the hint's 1 s
    // delay matches the flight back.
    pipe->runAction(act::seq(act::wait(1.f), act::moveTo(1.f, pt(kPipeAway)), act::call([this] {
                                 handHint(1.f, pt(kHintFrom), pt(kHintTo));
                                 pipe->setTexture("GeaserPopup_Pipe.png");
                                 pipe->setOpacity(kNewPipe);
                             }),
                             act::moveTo(1.f, pt(kPipeBack)),
                             act::call([] { levelkit::playOnce("attach the new pipe.mp3"); })));
}

void HeaterTask::mended() {
    // Stops only the water's loop, by its id, and leaves other sounds playing.
    engine::Audio::instance().stopEffect(waterId);
    hint().HideHandHint();
    roomObject()->setTexture("StoreRoom_Geaser1.png");
    for (Sprite* drop : roomDrops) drop->setScale(0.f);
    heaterWater->runAction(act::seq(act::wait(1.f), act::fadeOut(1.f)));
    for (Sprite* drop : drops) drop->runAction(act::seq(act::wait(1.f), act::fadeOut(1.f)));
    end(kEnd);
}

}  // namespace store_room_repair
