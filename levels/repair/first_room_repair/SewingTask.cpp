/*
 * Sews one or two tears with a needle, everything specific to the sofa or the armchair coming from
 * a SewingLayout. A tap on the working reel sends reels and plate away and brings the needle to
 * the finger; dropping the needle on an open tear starts sewTear(), which runs the bars and the
 * needle while input is held. The code here leaves `step` alone: progress lies in the opacity of
 * the tears, and when none is kUnsewn the task ends.
 */
#include "levels/repair/first_room_repair/SewingTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace first_room_repair {
namespace {

using engine::Vec2;

constexpr int kUnsewn = levelkit::kAvailable;  // the tear still takes the needle
constexpr int kSewn = levelkit::kUsed;         // sewn or being sewn

constexpr SewingLayout kSofa{
    "fix the sofa.mp3",
    "FRSofa_BG.png",
    "FRSofa_Tear%d.png",
    "FRSofa_Stitch%d.png",
    {{711, 424}, {549, 283}},
    {{710, 423}, {546, 282}},
    2,
    "FRSofa_Needle.png",
    {780, 118},
    false,
    2,
    nullptr,
    {789, 82},
    {791, 91},
    {{{653, 376}, {766, 453}}, {{408, 271}, {683, 274}}},
    {780, 118},
    {780, 118},
    {780, 118},
    "FRRepair_Sofa2.png",
};

// With one tear, the second entries are empty and tearCount keeps the loops away from them. The
// picture names hold no %d, so the number given to format() goes unused, and returnPoint is not
// reached because no tear is left after the first.
constexpr SewingLayout kArmchair{
    "fix the chair.mp3",
    "FRChair_BG.png",
    "FRChair_Tear.png",
    "FRChair_Stitch.png",
    {{410, 320}, {}},
    {{410, 320}, {}},
    1,
    "FRChair_Needle.png",
    {843, 30},
    true,
    3,
    "FRChairThread.png",
    {884, 90},
    {919, 48},
    {{{305, 297}, {504, 315}}, {}},
    {843, 30},
    {843, 30},
    {780, 118},
    "FRRepair_Chair2.png",
};

constexpr Vec2 kPlateSpot{782, 68};
constexpr Vec2 kReelSpots[] = {{649, 107}, {747, 110}, {837, 108}};
constexpr float kReelsAway = 800.f;  // unscaled
// kEnd repeats this time as plain numbers: 5 for the burst and the sound, 5.5 to include the
// needle's 0.5 s fade. kHintAfterTear must also stay above it, or the hand would show while input
// is held.
constexpr float kSewTime = 5.f;
constexpr float kWobble = 5.f;  // degrees each way, 0.3 s a swing
constexpr float kHintAfterTear = 6.f;
constexpr const char* kSewingSound = "tailer pin purtting.mp3";

constexpr auto kEnd = levelkit::TaskEnd::afterClose(5.5f).burst(5.f).stopSound(5.f);

// The change rate {1, 0} makes the bar vary in width only, and the midpoint's x picks the end that
// stays fixed: 0 the left, 1 the right. The caller has to position the bar and add it to the
// popup.
engine::ProgressTimer* makeBar(const std::string& picture, float percent, Vec2 midpoint) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint(midpoint);
    bar->setPercentage(percent);
    return bar;
}

}  // namespace

const SewingLayout& SewingTask::sofa() {
    return kSofa;
}

const SewingLayout& SewingTask::armchair() {
    return kArmchair;
}

bool SewingTask::build() {
    const SewingLayout& l = layout_;
    setOpening({l.firstVoice, 1.f, "tap on thread reel.mp3"});
    add(l.background, {512, 384});
    // A tear shrinks toward its right end while its stitch grows from its left.
    for (int i = 1; i <= l.tearCount; ++i) {
        // Run together, the two bars meet: after 2.5 of 5 s the stitch covers the left half and
        // the tear is left on the right half.
        tears[i] = makeBar(engine::format(l.tearPicture, i), 100, {1, 0});
        tears[i]->setPosition(pt(l.tearSpots[i - 1]));
        addChild(tears[i]);
        stitches[i] = makeBar(engine::format(l.stitchPicture, i), 0, {0, 0});
        stitches[i]->setPosition(pt(l.stitchSpots[i - 1]));
        addChild(stitches[i]);
    }
    plate = add("WashingPop_Plate.png", kPlateSpot);
    for (int r = 1; r <= 3; ++r)
        reels[r] = add(engine::format("FRSofa_Thread%d.png", r), kReelSpots[r - 1]);
    if (l.workingReelPicture != nullptr) reels[l.workingReel]->setTexture(l.workingReelPicture);
    needle = add(l.needlePicture, l.needleSpot);
    // The needle waits out of play until takeReel() moves it, so no tear can be sewn before the
    // reel is tapped.
    needle->setPosition(levelkit::kParkPosition);
    if (l.needleAnchoredAtCorner) needle->setAnchorPoint({0, 0});

    // The needle is taken wherever it stands; a missed drop sends it to its
    // rest point. Its first tear still open under it is sewn.
    std::vector<engine::Node*> toSew;
    // Pushed in tear order, so the number the drag reports is also the index into tears.
    for (int i = 1; i <= l.tearCount; ++i) toSew.push_back(tears[i]);
    drag(0, {needle})
        .idle()
        .onto(toSew, [this](int, int tear) { return tears[tear]->getOpacity() == kUnsewn; })
        .hit([this](int, int tear) { sewTear(tear); })
        .backTo(pt(l.restPoint))
        .back(levelkit::ReturnMove{})  // a lone move
        .missed([this](int) { hintTowardTear(0.3f); });
    // The first reel under the finger decides: only the working reel, and
    // only while it stands still, takes the tap.
    tap(0, {reels[1], reels[2], reels[3]})
        .whenFirst([this](int r) { return r == layout_.workingReel && levelkit::isIdle(reels[r]); })
        .pickedAt([this](int, Vec2 p) { takeReel(p); });
    return true;
}

void SewingTask::showOpeningHint() {
    pressHint(0.6f, pt(layout_.firstHint));
}

int SewingTask::firstUnsewnTear() const {
    for (int i = 1; i <= layout_.tearCount; ++i)
        if (tears[i]->getOpacity() == kUnsewn) return i;
    return 0;
}

void SewingTask::hintTowardTear(float delay) {
    if (const int i = firstUnsewnTear())
        handHint(delay, pt(layout_.hintStart), tears[i]->getPosition());
}

// The working reel acts once: while it slides away it takes no second tap.
// The needle comes to the finger that tapped it.
void SewingTask::takeReel(Vec2 p) {
    level().tapSound();
    hint().HideHandHint();
    needle->setPosition(p);
    plate->runAction(act::seq(act::moveBy(1.f, {kReelsAway, 0}), act::call([] {
                                  levelkit::playOnce("drag and drop the needle.mp3");
                              })));
    // All three reels leave, not just the tapped one. The running move also makes the working reel
    // fail the isIdle() test of the tap.
    for (Sprite* reel : reels) reel->runAction(act::moveBy(1.f, {kReelsAway, 0}));
    handHint(1.f, pt(layout_.hintStart), tears[1]->getPosition());
}

void SewingTask::sewTear(int i) {
    const SewingLayout& l = layout_;
    // Marked before the sewing starts, so the filter refuses this tear and firstUnsewnTear() below
    // looks for another. On the sofa, sewing tear 2 first makes it return 1.
    tears[i]->setOpacity(kSewn);
    level().playWorkSound({kSewingSound, kSewTime, true});
    // Rotation turns about the anchor, so the needle swings on its corner while that corner
    // follows the path.
    needle->setAnchorPoint({0, 0});
    tears[i]->runAction(act::progressTo(kSewTime, 0));
    stitches[i]->runAction(act::progressTo(kSewTime, 100));
    // The endless wobble runs beside the move along the path and does not stop by itself; the
    // callbacks below must stop it before giving the needle a new move.
    needle->runAction(act::forever(act::rotateTo(0.3f, -kWobble), act::rotateTo(0.3f, kWobble)));
    needle->setPosition(pt(l.paths[i - 1].from));
    needle->runAction(act::moveTo(kSewTime, pt(l.paths[i - 1].to)));

    Sprite* const sewer = needle;
    if (firstUnsewnTear() != 0) {
        // One tear left: the needle comes back for it, keeping its tilt.
        hintTowardTear(kHintAfterTear);
        const Vec2 back = pt(l.returnPoint);
        levelkit::holdInput(room().background, kSewTime, [sewer, back] {
            sewer->stopAllActions();
            sewer->setAnchorPoint({0.5f, 0.5f});
            sewer->runAction(act::moveTo(0.3f, back));
        });
        return;
    }
    Sprite* roomPicture = roomObject();
    const char* repaired = l.repairedRoomPicture;
    const Vec2 fade = pt(l.fadePoint);
    // Runs when the 5 s are over, so the room object gets its repaired picture once the stitch is
    // complete. The needle fades first and is moved unseen.
    levelkit::holdInput(room().background, kSewTime, [sewer, roomPicture, repaired, fade] {
        sewer->stopAllActions();
        sewer->setAnchorPoint({0.5f, 0.5f});
        roomPicture->setTexture(repaired);
        sewer->runAction(act::seq(act::fadeOut(0.5f), act::moveTo(0.3f, fade)));
    });
    // Called as the sewing starts, not when it finishes; the delays in kEnd cover the sewing time.
    end(kEnd);
}

}  // namespace first_room_repair
