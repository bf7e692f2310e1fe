// Level 5, tasks 3 and 4: sewing the sofa (two tears) and the armchair (one
// tear). The child taps the reel that works, drags the needle onto a tear,
// and the needle sews along it by itself for 5 s.

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "levels/Act.h"
#include "levels/DragDrop.h"
#include "levels/repair/FirstRoomRepair.h"
#include "services/Hint.h"

using engine::Vec2;

namespace {

constexpr int kUnsewn = 255;  // the tear still takes the needle
constexpr int kSewn = 250;    // sewn or being sewn

struct Path {
    Vec2 from, to;
};

struct SewingLayout {
    const char* background;
    const char* tearPicture;  // a %d format for the sofa's two tears
    const char* stitchPicture;
    Vec2 tearSpots[2];
    Vec2 stitchSpots[2];
    int tearCount;
    const char* needlePicture;
    Vec2 needleSpot;  // placed there, then parked
    bool needleAnchoredAtCorner;
    int workingReel;
    const char* workingReelPicture;  // a new picture for the working reel, or null
    Vec2 hintStart;                  // of the hand's slide toward a tear
    Path paths[2];                   // where the needle sews tear 1, 2
    Vec2 restPoint;                  // after a missed drop
    Vec2 returnPoint;                // after a tear while one is left (sofa)
    Vec2 fadePoint;                  // where the faded needle goes at the end
    const char* repairedRoomPicture;
};

constexpr SewingLayout kSofaLayout{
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
    {791, 91},
    {{{653, 376}, {766, 453}}, {{408, 271}, {683, 274}}},
    {780, 118},
    {780, 118},
    {780, 118},
    "FRRepair_Sofa2.png",
};

constexpr SewingLayout kArmchairLayout{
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
constexpr float kSewTime = 5.f;
constexpr float kWobble = 5.f;  // degrees each way, 0.3 s a swing
constexpr float kHintAfterTear = 6.f;
constexpr const char* kSewingSound = "tailer pin purtting.mp3";

const SewingLayout& layoutOf(int task) {
    return task == FirstRoomRepair::kSofa ? kSofaLayout : kArmchairLayout;
}

engine::ProgressTimer* makeBar(const char* picture, float percent, Vec2 midpoint) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint(midpoint);
    bar->setPercentage(percent);
    return bar;
}

}  // namespace

void FirstRoomRepair::buildSewingPopup(Sewing& s) {
    const SewingLayout& l = layoutOf(s.task);
    s.roomObject = s.task == kSofa ? sofaObject : armchairObject;
    s.tearCount = l.tearCount;
    addSprite(s.popup, l.background, {512, 384});
    // A tear shrinks toward its right end while its stitch grows from its left.
    for (int i = 1; i <= l.tearCount; ++i) {
        s.tears[i] = makeBar(engine::format(l.tearPicture, i).c_str(), 100, {1, 0});
        s.tears[i]->setPosition(pt(l.tearSpots[i - 1]));
        s.popup->addChild(s.tears[i]);
        s.stitches[i] = makeBar(engine::format(l.stitchPicture, i).c_str(), 0, {0, 0});
        s.stitches[i]->setPosition(pt(l.stitchSpots[i - 1]));
        s.popup->addChild(s.stitches[i]);
    }
    s.plate = addSprite(s.popup, "WashingPop_Plate.png", kPlateSpot);
    for (int r = 1; r <= 3; ++r)
        s.reels[r] =
            addSprite(s.popup, engine::format("FRSofa_Thread%d.png", r).c_str(), kReelSpots[r - 1]);
    if (l.workingReelPicture != nullptr) s.reels[l.workingReel]->setTexture(l.workingReelPicture);
    s.needle = addSprite(s.popup, l.needlePicture, l.needleSpot);
    s.needle->setPosition(levelkit::kParkPosition);
    if (l.needleAnchoredAtCorner) s.needle->setAnchorPoint({0, 0});
}

int FirstRoomRepair::firstUnsewnTear(const Sewing& s) const {
    for (int i = 1; i <= s.tearCount; ++i)
        if (s.tears[i]->getOpacity() == kUnsewn) return i;
    return 0;
}

void FirstRoomRepair::hintTowardTear(const Sewing& s, float delay) {
    if (const int i = firstUnsewnTear(s))
        hint->OneWayHint(delay, pt(layoutOf(s.task).hintStart), s.tears[i]->getPosition());
}

void FirstRoomRepair::sewingBegan(Sewing& s, Vec2 p) {
    if (levelkit::canPick(s.needle, p)) {
        startDrag();
        return;
    }
    const int r = levelkit::firstPick(s.reels, p, {levelkit::kAnyMark, false});
    const SewingLayout& l = layoutOf(s.task);
    // The working reel acts once: while it slides away it takes no second tap.
    if (r != l.workingReel || s.reels[r]->getNumberOfRunningActions() > 0) return;
    tapSound();
    hint->HideHandHint();
    s.needle->setPosition(p);
    s.plate->runAction(act::seq(act::moveBy(1.f, {kReelsAway, 0}), act::call([] {
                                    levelkit::playOnce("drag and drop the needle.mp3");
                                })));
    for (Sprite* reel : s.reels) reel->runAction(act::moveBy(1.f, {kReelsAway, 0}));
    hint->OneWayHint(1.f, pt(l.hintStart), s.tears[1]->getPosition());
}

void FirstRoomRepair::sewingMoved(Sewing& s, Vec2 p) {
    s.needle->setPosition(p);
    for (int i = 1; i <= s.tearCount; ++i) {
        if (s.tears[i]->getOpacity() == kUnsewn && levelkit::boxesMeet(s.needle, s.tears[i])) {
            sewTear(s, i);
            return;
        }
    }
}

void FirstRoomRepair::sewTear(Sewing& s, int i) {
    const SewingLayout& l = layoutOf(s.task);
    s.tears[i]->setOpacity(kSewn);
    workSound.start(this, &FirstRoomRepair::resetSnd, kSewingSound, true, kSewTime);
    isDragging = false;
    s.needle->setAnchorPoint({0, 0});
    s.tears[i]->runAction(act::progressTo(kSewTime, 0));
    s.stitches[i]->runAction(act::progressTo(kSewTime, 100));
    s.needle->runAction(act::forever(act::rotateTo(0.3f, -kWobble), act::rotateTo(0.3f, kWobble)));
    s.needle->setPosition(pt(l.paths[i - 1].from));
    s.needle->runAction(act::moveTo(kSewTime, pt(l.paths[i - 1].to)));

    Sprite* needle = s.needle;
    if (firstUnsewnTear(s) != 0) {
        // One tear left: the needle comes back for it, keeping its tilt.
        hintTowardTear(s, kHintAfterTear);
        const Vec2 back = pt(l.returnPoint);
        background->runAction(act::seq(act::wait(kSewTime), act::call([needle, back] {
                                           needle->stopAllActions();
                                           needle->setAnchorPoint({0.5f, 0.5f});
                                           needle->runAction(act::moveTo(0.3f, back));
                                       })));
        return;
    }
    Sprite* roomObject = s.roomObject;
    const char* repaired = l.repairedRoomPicture;
    const Vec2 fade = pt(l.fadePoint);
    background->runAction(
        act::seq(act::wait(kSewTime), act::call([needle, roomObject, repaired, fade] {
                     needle->stopAllActions();
                     needle->setAnchorPoint({0.5f, 0.5f});
                     roomObject->setTexture(repaired);
                     needle->runAction(act::seq(act::fadeOut(0.5f), act::moveTo(0.3f, fade)));
                 })));
    endTask(s.task);
}

void FirstRoomRepair::sewingEnded(Sewing& s) {
    s.needle->runAction(act::moveTo(0.3f, pt(layoutOf(s.task).restPoint)));
    hintTowardTear(s, 0.3f);
}
