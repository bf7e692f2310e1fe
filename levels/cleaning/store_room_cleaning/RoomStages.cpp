/*
 * Plays the two closing stages through stage_, which only moves forward. begin() brings in the
 * mop, and the drag rules feed its moves to scrub() and the sponge's to wipe(), which fade the
 * dirt and then call floorFunc() or wallFunc(). Those let pointAtDirt() refresh the hints and tell
 * whether the dirt is gone; if so, the first queues the change of buckets and the second completes
 * the level. attach() has to run before begin(), which uses the level and sprites stored there.
 */
#include "levels/cleaning/store_room_cleaning/RoomStages.h"

#include <algorithm>

#include "engine/Act.h"
#include "levels/kit/HeldItem.h"
#include "levels/kit/Level.h"
#include "levels/kit/Picking.h"
#include "levels/kit/ReturnMove.h"
#include "levels/kit/RuleBook.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

// Both buckets stand here in turn; the mop's has left before the sponge's sets off for it.
constexpr Vec2 kBucketIn{761, 87};
constexpr Vec2 kMopIn{761, 211};
constexpr float kOffBoardX = 1300;
constexpr float kComeIn = 1.f;
constexpr float kStagePause = 1.f;  // once the mop has left, before the sponge's bucket
constexpr float kBackToBucket = 0.5f;
constexpr int kRub = 3;
constexpr float kBroomFrame = 0.3f;
constexpr int kMopAboveBucket = 6, kMopInBucket = 3;
constexpr float kHintDelay = 0.2f;

// Clamped at 0 so that the tests for opacity 0 are met exactly. A stain at 255 takes 85 moves of
// 3.
void lessBy(engine::Sprite* s, int by) {
    s->setOpacity(static_cast<std::uint8_t>(std::max(0, s->getOpacity() - by)));
}

}  // namespace

void RoomStages::attach(levelkit::Level& level, levelkit::RuleBook& rules, levelkit::HeldItem& held,
                        Frame& frame, const Sprites& sprites, std::function<void()> complete) {
    level_ = &level;
    held_ = &held;
    frame_ = &frame;
    s_ = sprites;
    complete_ = std::move(complete);
    // This comes last because the rules take sprite pointers out of s_ and a position from level_
    // while they are being written.
    addRules(rules);
}

bool RoomStages::isHeld() const {
    return held_->isDragging();
}

void RoomStages::begin() {
    if (stage_ != Stage::Waiting) return;
    stage_ = Stage::MopComing;
    s_.mopBucket->runAction(act::moveTo(kComeIn, level_->pt(kBucketIn)));
    // The stage becomes Floor only when the mop has arrived after 1 s; until then floorFunc()
    // returns without a hint.
    s_.mop->runAction(act::seq(act::moveTo(kComeIn, level_->pt(kMopIn)), act::call([this] {
                                   stage_ = Stage::Floor;
                                   floorFunc();
                                   levelkit::playOnce("Remove Floor Stains with mop.mp3");
                               })));
    // The mop's rule asks for this tag. floorFunc() sets it to 0 when the floor is clean, and the
    // mop can't be taken again.
    s_.mop->setTag(kMopTag);
}

// While the mop or the sponge is held (a touch end swallowed under a modal
// layer leaves it so) no touch takes anything. The mop is taken once it has
// come in, and scrubs where it is moved; let go, it stops scrubbing and goes
// back over its bucket. The sponge is taken from its bucket only while the
// wall is to be cleaned: once it is clean the level is complete, and a
// second take would complete it again. Let go, it goes back into its
// bucket, wherever the bucket is by then.
void RoomStages::addRules(levelkit::RuleBook& rules) {
    using levelkit::kAnyStep;
    const auto hideArrows = [this](int) { frame_->arrows.hideAll(); };
    levelkit::ReturnMove back;
    back.seconds = kBackToBucket;
    rules.refuseWhileHeld();
    engine::Sprite* mop = s_.mop;
    // floorFunc() is called both at the pick and once the mop is back, because isHeld() decides
    // whether it shows arrows or the hand.
    rules.drag(kAnyStep, {mop})
        .idle()
        .when([mop](int) { return mop->getTag() == kMopTag; })
        .raise(kMopAboveBucket)  // above its bucket before the hand hint hides
        .keepHint()
        .pickSound(levelkit::PickSound::Last)
        .picked([this](int) {
            level_->hint->HideHandHint();
            floorFunc();
        })
        .placedByMove()
        .movingAt([this](int, Vec2 p) { scrub(p); })
        .released([this](int) { stopScrubbing(); })
        .backTo(level_->pt(kMopIn))
        .back(back)
        .missedWhenBack([this](int) { floorFunc(); })
        .lowerTo(kMopInBucket)
        .missed(hideArrows);
    engine::Sprite* sponge = s_.sponge;
    engine::Sprite* bucket = s_.spongeBucket;
    rules.drag(kAnyStep, {bucket})
        .carries({sponge})
        .toFinger()
        .when([this, sponge](int) {
            // SpongeComing counts too, so the sponge can be taken while its bucket is still
            // sliding in. That is why the release below sets the way back to the bucket's position
            // at that moment.
            const bool wallStage = stage_ == Stage::SpongeComing || stage_ == Stage::Wall;
            return wallStage && levelkit::isIdle(sponge);
        })
        .pickSound(levelkit::PickSound::Last)
        .picked([this](int) { wallFunc(); })
        .placedByMove()
        .movingAt([this](int, Vec2 p) { wipe(p); })
        .released([this, bucket](int) { held_->setStart(bucket->getPosition()); })
        .back(back)
        .missedWhenBack([this, sponge](int) {
            sponge->setPosition(levelkit::kParkPosition);
            wallFunc();
        })
        .missed(hideArrows);
}

// This stops every action of the mop, not just the scrubbing frames, so it must run before any
// move is started on it.
void RoomStages::stopScrubbing() {
    mopRubbing_ = false;
    s_.mop->stopAllActions();
    s_.mop->setTexture("Water_Broom_1.png");
}

void RoomStages::scrub(Vec2 p) {
    engine::Sprite* mop = s_.mop;
    mop->setPosition(p);
    mopRubbing_ = false;
    for (engine::Sprite* stain : s_.floorStains) {
        if (stain->getOpacity() == 0 || !levelkit::boxesMeet(stain, mop)) continue;
        // The frames start only when the mop runs nothing, so further moves over a stain let the
        // animation play on instead of stacking a new one.
        if (mop->getNumberOfRunningActions() == 0)
            mop->runAction(act::forever(
                act::frames({"Water_Broom_2.png", "Water_Broom_3.png"}, kBroomFrame, 1)));
        lessBy(stain, kRub);
        mopRubbing_ = true;
        // One move fades one stain: the first in order that is still visible and touched.
        break;
    }
    if (!mopRubbing_) stopScrubbing();
    // Called last, since it may start the mop's way out, which a later stopScrubbing() would
    // cancel.
    floorFunc();
}

void RoomStages::wipe(Vec2 p) {
    s_.sponge->setPosition(p);
    for (engine::Sprite* dust : s_.wallDust) {
        if (dust->getOpacity() == 0 ||
            !dust->getBoundingBox().intersectsRect(s_.sponge->getBoundingBox()))
            continue;
        lessBy(dust, kRub);
        break;
    }
    wallFunc();
}

// The floor's arrows stand over its stains, the wall's point at its dust
// from the right.
bool RoomStages::pointAtDirt(const levelkit::Slots<engine::Sprite*, kDirt>& dirt, Vec2 rest,
                             bool fromRight) {
    // The hand is for a resting tool and the arrows below are for a held one, so a call shows one
    // kind or the other.
    if (!isHeld()) level_->pressHint(kHintDelay, rest);
    bool clean = true;
    for (int i = 1; i <= kDirt; ++i) {
        engine::Sprite* d = dirt[i];
        // The loop goes on after the first dirty sprite because each arrow needs its own update.
        // With opacities 0 and 120 in the hand, arrow 1 is hidden, arrow 2 shown, and the result
        // is false.
        clean = clean && d->getOpacity() == 0;
        if (!isHeld()) continue;
        if (d->getOpacity() == 0) {
            if (frame_->arrows.isShowing(i)) frame_->arrows.hide(i);
            continue;
        }
        if (!fromRight) {
            frame_->arrows.showOnce(i, d->getPosition(), kHintDelay);
            continue;
        }
        const float half = d->getContentSize().width * d->getScaleX() / 2;
        frame_->arrows.showOnce(i, d->getPosition() + Vec2(half, 0), kHintDelay,
                                levelkit::NumberedArrows::Pointing::FromRight);
    }
    return clean;
}

// LiquidWasteFunc.
void RoomStages::floorFunc() {
    // The stage is tested first because pointAtDirt() also shows hints, which must not appear
    // outside the floor stage.
    if (stage_ != Stage::Floor || !pointAtDirt(s_.floorStains, s_.mop->getPosition(), false))
        return;

    // Set before the rest so that later calls, such as the one when a let-go mop is back, return
    // at the stage test and the exit is queued once.
    stage_ = Stage::SpongeComing;
    held_->release();
    for (engine::Sprite* stain : s_.floorStains) stain->setVisible(false);
    stopScrubbing();
    s_.mop->setTag(0);
    level_->resetSndLater(0.1f);
    engine::Sprite* mop = s_.mop;
    engine::Sprite* mopBucket = s_.mopBucket;
    engine::Sprite* spongeBucket = s_.spongeBucket;
    const Vec2 bucketIn = level_->pt(kBucketIn);
    const Vec2 bucketOut = level_->pt(kOffBoardX, kBucketIn.y);
    // The mop is over its bucket at 0.5 s, both leave until 1.5 s, the sponge's bucket starts at
    // 2.5 s after the pause, and the wall stage opens at 3.5 s.
    mop->runAction(act::seq(act::moveTo(kBackToBucket, level_->pt(kMopIn)),
                            act::call([mopBucket, bucketOut] {
                                mopBucket->runAction(act::moveTo(kComeIn, bucketOut));
                            }),
                            act::moveTo(kComeIn, level_->pt(kOffBoardX, kMopIn.y)),
                            act::wait(kStagePause), act::call([spongeBucket, bucketIn] {
                                spongeBucket->runAction(act::moveTo(kComeIn, bucketIn));
                            }),
                            act::wait(kComeIn), act::call([this] {
                                // The wall may already have been cleaned while the bucket was
                                // coming in. The test keeps a finished stage at Done, and
                                // wallFunc() then returns at once.
                                if (stage_ == Stage::SpongeComing) stage_ = Stage::Wall;
                                levelkit::playOnce("Remove Wall Dust with Sponge.mp3");
                                wallFunc();
                            })));
    mop->setLocalZOrder(kMopInBucket);
    frame_->arrows.hideAll();
}

// WallDustFunc.
void RoomStages::wallFunc() {
    if (stage_ != Stage::SpongeComing && stage_ != Stage::Wall) return;
    if (!pointAtDirt(s_.wallDust, s_.spongeBucket->getPosition(), true)) return;

    // Done is set before complete_ is called, so no later call gets past the stage test and the
    // level completes once.
    stage_ = Stage::Done;
    held_->release();
    for (engine::Sprite* dust : s_.wallDust) dust->setVisible(false);
    level_->resetSndLater(0.1f);
    engine::Sprite* sponge = s_.sponge;
    engine::Sprite* bucket = s_.spongeBucket;
    const Vec2 away = level_->pt(kOffBoardX, kBucketIn.y);
    // The sponge waits 0.5 s, takes 0.5 s to its bucket and is parked; the bucket leaves at 1.5 s.
    // Completion below doesn't wait for these moves.
    sponge->runAction(
        act::seq(act::wait(0.5f), act::moveTo(kBackToBucket, bucket->getPosition()),
                 act::place(levelkit::kParkPosition), act::wait(0.5f),
                 act::call([bucket, away] { bucket->runAction(act::moveTo(kComeIn, away)); })));
    // Calling an empty std::function would throw, hence the test.
    if (complete_) complete_();
    frame_->arrows.hideAll();
}

}  // namespace store_room_cleaning
