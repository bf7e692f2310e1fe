/*
 * Runs the tyre repair in three steps: turn the tyre until its valve meets the hose, switch the
 * pump on, switch it off. Each finger move passes through spin(), which turns the tyre and tests
 * the valve; the first match calls lineUp(), which ends the dragging and opens the switch step.
 * pumpOn() starts the needle, the sounds and the swelling tube together, and the end of the
 * swelling allows pumpOff(). Touches come in the level's space while the pieces stand in the
 * popup's, so they are converted before they are compared.
 */
#include "levels/repair/garage_repair/TyreTask.h"

#include <cmath>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garage_repair {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBackground{"GR_TyrePopBG.png", {512, 384}};
constexpr levelkit::PictureAt kTyre{"GR_TyrePop.png", {790, 206}};
constexpr float kTyreStartTurn = 70.f;
// Children of the tyre, in its own space (times the board factors).
constexpr levelkit::PictureAt kInnerTube{"GR_TyrePop_Tube1.png", {155, 154}};
constexpr levelkit::PictureAt kValve{"dot.png", {85, 53}};
constexpr levelkit::PictureAt kSpinMarker{"GR_TyrePop_Hint.png", {791, 219}};
constexpr levelkit::PictureAt kPump{"GR_TyrePopEngine.png", {491, 212}};
constexpr levelkit::PictureAt kNeedle{"GR_TyrePopNeedle.png", {528, 348}};
constexpr Vec2 kNeedleAnchor{0.5f, 0.1f};
// The needle climbs 110 degrees in 5 s and falls back in 2 s.
constexpr float kNeedleLow = -140.f, kNeedleHigh = -30.f, kNeedleUp = 5.f, kNeedleDown = 2.f;
// Picture 1 is the switch on, picture 2 the switch off.
constexpr const char* kSwitchPicture = "GR_TyrePop_Nob%d.png";
constexpr Vec2 kSwitchOnSpot{244, 181}, kSwitchOffSpot{268, 204};
constexpr levelkit::PictureAt kSwitchArea{"SRTV_PlugDummy.png", {237, 198}};
constexpr float kSwitchAreaScale = 2.f;  // as it stands, not on the board
constexpr levelkit::PictureAt kValveTarget{"dot.png", {722, 115}};

constexpr double kDegreesPerRadian = 57.29578;
constexpr float kTurnBack = 0.3f;

// The pump: twice (a wait, "air_pump.mp3", a wait), while the tube swells.
constexpr float kPumpGap = 1.f;
constexpr float kTubeSwellsAfter = 1.f;
const levelkit::Frames kSwelling{{"GR_TyrePop_Tube2.png", "GR_TyrePop_Tube3.png"}, 2.f, 1};

constexpr Vec2 kSpinHintFrom{866, 295}, kSpinHintTo{830, 134};
constexpr Vec2 kPumpOnHint{310, 193}, kPumpOffHint{290, 153};
constexpr float kSpinHintDelay = 0.6f, kPressDelay = 0.2f;

constexpr auto kEnd = levelkit::TaskEnd::afterClose(3.f).burst(0.8f);

}  // namespace

bool TyreTask::build() {
    setOpening({"fill air in the tyre.mp3", 2.f, "Spin the wheel.mp3"});
    add(kBackground);
    tyre = add(kTyre);
    tyre->setRotation(kTyreStartTurn);
    innerTube = Sprite::create(kInnerTube.picture);
    innerTube->setPosition(pt(kInnerTube.spot));
    // A child of the tyre, so it turns with it; the negative depth draws it behind the tyre.
    tyre->addChild(innerTube, -1);
    spinMarker = add(kSpinMarker);
    add(kPump);
    needle = add(kNeedle);
    // Rotation goes about the anchor, so the needle swings from near its lower end and not about
    // its middle.
    needle->setAnchorPoint(kNeedleAnchor);
    needle->setRotation(kNeedleLow);
    switchOn = add(engine::format(kSwitchPicture, 1), kSwitchOnSpot);
    switchOn->setVisible(false);
    switchOff = add(engine::format(kSwitchPicture, 2), kSwitchOffSpot);
    switchArea = Sprite::create(kSwitchArea.picture);
    switchArea->setPosition(pt(kSwitchArea.spot));
    switchArea->setScale(kSwitchAreaScale);
    // Never seen: it only gives the two tap rules a larger area than the switch picture.
    switchArea->setVisible(false);
    addChild(switchArea);
    valve = Sprite::create(kValve.picture);
    valve->setPosition(pt(kValve.spot));
    // An unseen point that rides on the tyre; only its position is used.
    valve->setVisible(false);
    tyre->addChild(valve);
    valveTarget = add(kValveTarget, -1);

    // Step 0: a touch on the tyre takes hold of it where the finger is (the
    // popup is armed with it as it opens); the tyre turns with the finger,
    // from the angle last stored, however the touch began.
    spinning =
        &drag(0, {tyre})
             .anyTouch()
             .when([this](int) { return !spun; })
             .whenAt(
                 [this](int, Vec2 p) { return tyre->getBoundingBox().containsPoint(inPopup(p)); })
             .pickSound(levelkit::PickSound::None)
             .placedByMove()
             .stays()
             .pickedAt([this](int, Vec2 p) { previousAngle = static_cast<int>(fingerAngle(p)); })
             .movingAt([this](int, Vec2 p) { spin(p); });
    // Steps 1 and 2: the switch answers only with the matching picture up.
    tap(1, {switchArea}).when([this](int) { return switchOff->isVisible(); }).picked([this](int) {
        pumpOn();
    });
    tap(2, {switchArea}).when([this](int) { return switchOn->isVisible(); }).picked([this](int) {
        pumpOff();
    });
    return true;
}

// The base call comes first, because `spinning` is null until build() has set it and it is
// dereferenced here.
void TyreTask::open() {
    GarageTask::open();
    arm(tyre, *spinning);
}

void TyreTask::showOpeningHint() {
    handHint(kSpinHintDelay, pt(kSpinHintFrom), pt(kSpinHintTo));
}

void TyreTask::showRepaired() {
    roomObject()->setTexture("GR_Tyre2.png");
}

TyreTask::Vec2 TyreTask::inPopup(Vec2 levelPoint) const {
    return convertToNodeSpace(level().convertToWorldSpace(levelPoint));
}

// Taking centre minus finger, with x as the first argument, puts zero below the centre: a finger
// straight below gives atan2(0, +) = 0, one to the left gives 90, one to the right -90.
double TyreTask::fingerAngle(Vec2 touch) const {
    const Vec2 d = tyre->getPosition() - inPopup(touch);
    return std::atan2(static_cast<double>(d.x), static_cast<double>(d.y)) * kDegreesPerRadian;
}

// The valve's position is in the tyre's space. Going through world space applies the tyre's
// present rotation, which makes the result change as the tyre turns.
bool TyreTask::valveLinedUp() const {
    const Vec2 at = convertToNodeSpace(tyre->convertToWorldSpace(valve->getPosition()));
    return valveTarget->getBoundingBox().containsPoint(at);
}

// Adds the change of the finger's angle to the rotation. Across the top the angle jumps, say from
// 179 to -179; the step of -358 degrees looks the same as one of +2.
void TyreTask::spin(Vec2 p) {
    const double angle = fingerAngle(p);
    tyre->setRotation(static_cast<float>(tyre->getRotation() + (angle - previousAngle)));
    // The fraction is cut off and so counts in the next move: after 33.7 the stored angle is 33,
    // and a finger at 35.2 turns the tyre by 2.2.
    previousAngle = static_cast<int>(angle);
    if (valveLinedUp()) lineUp();
}

// Ends the spin and straightens the tyre. The step changes only after the 0.3 s turn, so the
// switch does not answer before the tyre is at rest.
void TyreTask::lineUp() {
    spun = true;
    hint().HideHandHint();
    disarm();
    spinMarker->setScale(0.f);
    valve->setScale(0.f);
    levelkit::playOnce("wheelSpin.mp3");
    tyre->runAction(act::seq(act::rotateTo(kTurnBack, 0.f), act::call([this] {
                                 step = 1;
                                 levelkit::playOnce("tap to fill air.mp3");
                                 pressHint(kPressDelay, pt(kPumpOnHint));
                             })));
}

// Starts the pump and runs it until the tube has swollen; only then does step 2 let the child
// switch it off.
void TyreTask::pumpOn() {
    levelkit::playOnce("nozzle_tap.mp3");
    hint().HideHandHint();
    // This also blocks a second tap: step 1 lasts until the swelling ends, but its rule needs this
    // picture visible.
    switchOff->setVisible(false);
    switchOn->setVisible(true);
    needle->runAction(act::rotateTo(kNeedleUp, kNeedleHigh));
    const auto pump = [] { levelkit::playOnce("air_pump.mp3"); };
    // The sounds come at 1 s and 3 s, since two waits lie between them.
    room().background->runAction(act::seq(act::wait(kPumpGap), act::call(pump), act::wait(kPumpGap),
                                          act::wait(kPumpGap), act::call(pump),
                                          act::wait(kPumpGap)));
    innerTube->runAction(
        act::seq(act::wait(kTubeSwellsAfter), levelkit::animate(kSwelling), act::call([this] {
                     step = 2;
                     pressHint(kPressDelay, pt(kPumpOffHint));
                     levelkit::playOnce("tap to stop the air.mp3");
                 })));
}

// Hiding the on picture makes the rule of step 2 fail, so the task is finished only once.
void TyreTask::pumpOff() {
    levelkit::playOnce("nozzle_tap.mp3");
    hint().HideHandHint();
    switchOff->setVisible(true);
    switchOn->setVisible(false);
    needle->runAction(act::rotateTo(kNeedleDown, kNeedleLow));
    finish(kEnd);
}

}  // namespace garage_repair
