/*
 * Runs the fountain popup through four steps: scoop, spread, set the swan, tap. Each handler moves
 * step on, and scoop and setSwan do so only in the callback that ends their animation, so the next
 * rule stays shut while a piece still moves. Progress is kept in the sprites themselves: the
 * opacity of cementPatch measures how much cement is spread, and that of the swan tells whether it
 * is loose or back on. The shovel serves both of the first two steps, with a different rule in
 * each.
 */
#include "levels/repair/garden_repair/FountainTask.h"

#include <cstdint>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garden_repair {
namespace {

using engine::Vec2;

// The cement over the crack counts up by 10 a move from 0 and is 255 when
// spread; the swan is 255 while loose and 250 once back on the fountain.
constexpr int kSpread = levelkit::kAvailable;
constexpr int kCementStep = 10;
constexpr int kCementAlmost = levelkit::kTranslucentUpTo;
constexpr int kSwanLoose = levelkit::kAvailable;
constexpr int kSwanOn = levelkit::kUsed;

constexpr levelkit::PictureAt kBackground{"GnR_PopFountainBG.png", {512, 384}};
constexpr levelkit::PictureAt kCementPatch{"GnR_PopFountainCement.png", {513, 376}};
constexpr float kPatchRotation = 30.f;
constexpr levelkit::PictureAt kWater{"GnR_PopFountainWater1.png", {464, 424}};
constexpr float kWaterFrame = 0.2f;
constexpr levelkit::PictureAt kSwan{"GnR_PopFountainSwan.png", {721, 296}};
constexpr Vec2 kHeapSpots[3] = {{268, 80}, {283, 128}, {267, 80}};
// An index into cementHeap, which counts from 1, so this heap stands at the second entry of
// kHeapSpots, {283, 128}.
constexpr int kScoopHeap = 2;
constexpr levelkit::PictureAt kShovel{"GnR_PopFountainShovel1.png", {467, 149}};
constexpr Vec2 kShovelAnchor{1, 1};  // its position is its top-right corner

constexpr Vec2 kScoopSpot{388, 242};
constexpr float kShovelMove = 0.3f, kScoopWait = 1.f, kLock = 0.3f;
constexpr float kStepHint = 0.5f;
constexpr float kShovelFade = 0.5f, kJointVoiceAfter = 0.5f;
constexpr Vec2 kSwanOnFountain{513, 463};
constexpr float kSwanMove = 0.3f;
constexpr Vec2 kTapHintOffset{90, -50};
constexpr float kFountainSound = 3.f;

constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(5.f).burst(3.f);

}  // namespace

FountainTask::FountainTask(Sprite* fountainObject) {
    setRoomObjects({fountainObject});
    setTapArea({118, 285, 124, 113});
    setDonePicture("GnRFountain2.png");
}

bool FountainTask::build() {
    setOpening({"fix the fountain.mp3", 1.8f, "Add some cement.mp3"});
    add(kBackground);
    cementPatch = add(kCementPatch);
    cementPatch->setOpacity(0);
    cementPatch->setRotation(kPatchRotation);
    fountainWater = add(kWater);
    fountainWater->setVisible(false);
    // The two water frames already alternate while the sprite is hidden, so swanTap only has to
    // make it visible.
    fountainWater->runAction(act::forever(
        act::frames({"GnR_PopFountainWater1.png", "GnR_PopFountainWater2.png"}, kWaterFrame, 1)));
    swan = add(kSwan);
    swan->setOpacity(kSwanLoose);
    for (int i = 1; i <= 3; ++i)
        cementHeap[i] = add(engine::format("GnR_PopFountainCement%d.png", i), kHeapSpots[i - 1]);
    shovel = add(kShovel);
    shovel->setAnchorPoint(kShovelAnchor);

    // Step 0: the shovel onto the middle heap; not while it scoops, or the
    // scoop would run a second time.
    drag(0, {shovel})
        .idle()
        .onto(cementHeap[kScoopHeap])
        .hit([this](int, int) { scoop(); })
        .missedWhenBack([this](int) { handHint(0.f, shovel, cementHeap[kScoopHeap]); });
    // Step 1: every move over the crack adds cement until it is spread.
    drag(1, {shovel}).moving([this](int) { spread(); }).missedWhenBack([this](int) {
        handHint(0.f, shovel, cementPatch);
    });
    // Step 2: the swan onto the cement; not while it glides there.
    drag(2, {swan})
        .idle()
        .onto({cementPatch}, [this](int, int) { return swan->getOpacity() != kSwanOn; })
        .hit([this](int, int) { setSwan(); })
        .missedWhenBack([this](int) { handHint(0.f, swan, cementPatch); });
    // Step 3: a tap on the swan on the fountain.
    tap(3, {swan}).mark(kSwanOn).picked([this](int) { swanTap(); });
    return true;
}

void FountainTask::showOpeningHint() {
    handHint(0.5f, shovel, cementHeap[kScoopHeap]);
}

void FountainTask::scoop() {
    levelkit::holdInput(room().background, kLock, [] { levelkit::playOnce("pick_cement.mp3"); });
    // The shovel moves for 0.3 s, waits 1 s, takes its loaded picture and returns in 0.3 s. Step 1
    // therefore opens after 1.6 s, with the shovel back at its own spot.
    shovel->runAction(
        act::seq(act::moveTo(kShovelMove, pt(kScoopSpot)), act::wait(kScoopWait),
                 act::call([this] { shovel->setTexture("GnR_PopFountainShovel2.png"); }),
                 act::moveTo(kShovelMove, pt(kShovel.spot)), act::call([this] {
                     step = 1;
                     handHint(kStepHint, shovel, cementPatch);
                 })));
}

// Runs on each move of the held shovel. Moves that do not touch the patch add nothing, and lifting
// the shovel loses nothing, because the amount stays in the patch's opacity.
void FountainTask::spread() {
    const int cement = cementPatch->getOpacity();
    if (cement == kSpread || !levelkit::boxesMeet(shovel, cementPatch)) return;
    // The opacity climbs 0, 10, 20 and so on while it is within the translucent range. The first
    // touching move that finds it above that range jumps to full and closes the step.
    if (cement <= kCementAlmost) {
        cementPatch->setOpacity(static_cast<std::uint8_t>(cement + kCementStep));
        return;
    }
    cementPatch->setOpacity(kSpread);
    // The shovel is still being dragged at this point, so it is let go before the step changes and
    // it fades out.
    held.release();
    step = 2;
    shovel->runAction(act::seq(act::fadeOut(kShovelFade), act::wait(kJointVoiceAfter),
                               act::call([] { levelkit::playOnce("Joint the broken part.mp3"); })));
    handHint(kStepHint, swan, cementPatch);
}

// Marking the swan at once does two jobs: it turns down a second drop during the 0.3 s glide, and
// it is the mark that the tap rule of step 3 looks for.
void FountainTask::setSwan() {
    level().putSoundLater();
    swan->setOpacity(kSwanOn);
    swan->runAction(act::seq(act::moveTo(kSwanMove, pt(kSwanOnFountain)), act::call([this] {
                                 step = 3;
                                 pressHint(kStepHint, swan->getPosition() + kTapHintOffset);
                                 levelkit::playOnce("Tap on fountain.mp3");
                             })));
}

void FountainTask::swanTap() {
    level().tapSound();
    hint().HideHandHint();
    // No rule is set for step 4, so a second tap cannot start the water and the ending again.
    step = 4;
    fountainWater->setVisible(true);
    level().playWorkSound({"fountain.mp3", kFountainSound});
    end(kEnd);
}

}  // namespace garden_repair
