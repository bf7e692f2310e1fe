/*
 * Turns a held direction button into repeating ticks that move the mower's holder and shrink the
 * current strip, until a tick finds the strip empty and ends the row. lawnRow and lawnFirstPass
 * choose the strip and the direction; rowDone and the dark marks over the buttons decide whether a
 * press counts. Between two rows of a pass the next one is taken up inside the mower's action
 * sequence, and rowDone keeps both buttons dead until then. The slots count rows from 1, the
 * constant tables from 0.
 */
#include "levels/repair/garden_repair/LawnTask.h"

#include <algorithm>
#include <utility>

#include "engine/Act.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "services/Hint.h"

namespace garden_repair {
namespace {

using engine::Vec2;

// The grass particles: 255 idle, 250 running. A strip is 255 until its
// first cut.
constexpr int kGrassIdle = levelkit::kAvailable;
constexpr int kGrassRunning = levelkit::kUsed;
constexpr int kUncut = levelkit::kAvailable;
constexpr int kCut = levelkit::kUsed;
constexpr int kMarkOpacity = levelkit::kTranslucent;

// Heights of the mower's holder, from the top row down. They go to setPosition as they stand,
// without pt(), and so do the holder's x values.
constexpr float kRowY[LawnTask::kRows] = {-10, -130, -250, -370, -500};
constexpr Vec2 kStripRSpots[LawnTask::kRows] = {
    {537, 550}, {537, 430}, {537, 309}, {540, 188}, {537, 63}};
constexpr Vec2 kStripLSpots[LawnTask::kRows] = {
    {485, 552}, {483, 432}, {486, 313}, {486, 195}, {486, 68}};
// The end of a strip that is cut last, as the bar's midpoint.
constexpr Vec2 kLeftEnd{0, 0}, kRightEnd{1, 0};
constexpr float kMowerStartX = 750.f;
constexpr Vec2 kGrassSpot{496, 520};
constexpr levelkit::PictureAt kMower{"Gnr_PopGarden_Machine.png", {562, 659}};
constexpr Vec2 kWheelSpots[2] = {{766, 535}, {588, 543}};
constexpr levelkit::PictureAt kLeftButton{"DirBtnLeft.png", {53, 69}};
constexpr levelkit::PictureAt kRightButton{"DirBtnRight.png", {156, 69}};
constexpr levelkit::PictureAt kPadCentre{"DirCircleBtn.png", {105, 67}};
constexpr int kPadZ = 10;
constexpr float kPadShift = 800.f;  // unscaled, for the second pass
constexpr Vec2 kPressHintOffset{50, -30};

constexpr float kTickEvery = 0.6f;
// A full strip takes ten cuts either way if the button stays held: 100, 95, 85, 75 and so on to 5
// and then 0 with the extra first cut, or 100, 90, 80 down to 0 without it.
constexpr float kCutBy = 10.f, kFirstCutBy = 5.f;
constexpr float kMowerSound = 28.f, kRowEndSound = 0.6f;
// After a row driven to the left the mower needs 1 s to leave and 1 s to come back, so the other
// button is freed only after 3 s. After a row driven to the right it is in place within 0.6 s, and
// 1 s is enough.
constexpr float kMarkShows = 1.f, kOtherMarkHidesAfterLeft = 3.f, kOtherMarkHidesAfterRight = 1.f;
// Between rows the mower leaves the board on the left and comes back.
constexpr float kOffLeft = -1000.f, kBackInLeft = -800.f, kRowStartLeft = -700.f;
constexpr float kLeaves = 1.f, kPassPause = 1.f;

constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(1.5f).burst(0.6f);

}  // namespace

LawnTask::LawnTask(std::vector<Sprite*> patches) : lawnPatches(std::move(patches)) {
    setTapArea({695, 228, 102, 78});
}

// Returns false if a strip, the holder or the particles cannot be created, since the other methods
// use them without a check.
bool LawnTask::build() {
    setOpening({"mow the lawn properly.mp3", 2.f, "tap on the buttons.mp3"});
    for (int i = 1; i <= kRows; ++i) mowerRowY[i] = kRowY[i - 1];
    lawnPopupBg = add("Gnr_PopGarden_GrndR.png", {512, 384});
    // Odd rows of the first pass are mown right to left, so their strips keep the left end
    // longest; the second pass reverses this.
    for (int i = 1; i <= kRows; ++i)
        lawnStripsR[i] = addStrip("GnR_popGrdn_RPart%d.png", i, kStripRSpots[i - 1],
                                  i % 2 == 1 ? kLeftEnd : kRightEnd, 100.f);
    // At 0 percent these stay unseen until secondPass() fills them.
    for (int i = 1; i <= kRows; ++i)
        lawnStripsL[i] = addStrip("GnR_popGrdn_LPart%d.png", i, kStripLSpots[i - 1],
                                  i % 2 == 1 ? kRightEnd : kLeftEnd, 0.f);
    for (auto* strip : lawnStripsR)
        if (strip == nullptr) return false;
    for (auto* strip : lawnStripsL)
        if (strip == nullptr) return false;

    mowerHolder = engine::Layer::create();
    if (mowerHolder == nullptr) return false;
    addChild(mowerHolder);
    mowerHolder->setPosition(kMowerStartX, mowerRowY[1]);
    // -1 mirrors the holder with its children for driving to the left; rows driven to the right
    // set it to 1.
    mowerHolder->setScaleX(-1.f);
    grassParticles = engine::ParticleSystem::create("grassChopMap.plist");
    if (grassParticles == nullptr) return false;
    grassParticles->setScale(level().board().sx, level().board().sy);
    grassParticles->setPosition(pt(kGrassSpot));
    grassParticles->stopSystem();
    grassParticles->setOpacity(kGrassIdle);
    mowerHolder->addChild(grassParticles);
    mower = level().addSprite(mowerHolder, kMower);
    for (int i = 1; i <= 2; ++i)
        mowerWheels[i] = level().addSprite(
            mowerHolder, engine::format("Gnr_PopGarden_MachineWheel%d.png", i), kWheelSpots[i - 1]);

    // The mark is more than decoration: isLive() refuses a button whose mark is visible.
    const auto addMark = [this](const levelkit::PictureAt& button, bool shown) {
        Sprite* mark = add(button, kPadZ);
        mark->setColor(engine::Color3B::Black);
        mark->setOpacity(kMarkOpacity);
        mark->setVisible(shown);
        return mark;
    };
    leftButton = add(kLeftButton, kPadZ);
    leftButtonMark = addMark(kLeftButton, false);
    rightButton = add(kRightButton, kPadZ);
    rightButtonMark = addMark(kRightButton, true);
    padCentre = add(kPadCentre, kPadZ);

    // The right button is tried first; a button that is not live lets the
    // touch on to the other.
    const std::pair<Sprite*, Pad> pads[] = {{rightButton, Pad::Right}, {leftButton, Pad::Left}};
    // pad needs an init-capture, because C++17 does not let a lambda capture a structured binding
    // by name.
    for (const auto& [button, pad] : pads)
        tap(0, {button})
            .when([this, pad = pad](int) { return isLive(pad); })
            .picked([this, pad = pad](int) { press(pad); });
    lift(0).picked([this](int) { stopMower(); });
    return true;
}

engine::ProgressTimer* LawnTask::addStrip(const char* pattern, int row, Vec2 spot, Vec2 anchoredEnd,
                                          float percent) {
    engine::Sprite* picture = engine::Sprite::create(engine::format(pattern, row));
    if (picture == nullptr) return nullptr;
    engine::ProgressTimer* strip = engine::ProgressTimer::create(picture);
    if (strip == nullptr) return nullptr;
    strip->setType(engine::ProgressTimer::Type::Bar);
    // Only the width shrinks, towards the midpoint.
    strip->setBarChangeRate({1, 0});
    strip->setMidpoint(anchoredEnd);
    strip->setPercentage(percent);
    strip->setOpacity(kUncut);
    strip->setPosition(pt(spot));
    addChild(strip);
    return strip;
}

// Row and pass are set before the base opens the task: the slots start at 1, and lawnRow is 0
// until here.
void LawnTask::open() {
    lawnRow = 1;
    lawnFirstPass = true;
    Task::open();
}

// Row 1 of the first pass takes only the left button, so the hint points there.
void LawnTask::showOpeningHint() {
    pressHint(0.5f, leftButtonMark->getPosition() + kPressHintOffset);
}

void LawnTask::completed() {
    for (Sprite* patch : lawnPatches) patch->setVisible(false);
}

engine::ProgressTimer* LawnTask::currentStrip() const {
    return lawnFirstPass ? lawnStripsR[lawnRow] : lawnStripsL[lawnRow];
}

// First pass: odd rows right to left (the left button), even rows left to
// right; the second pass the other way round.
LawnTask::Pad LawnTask::rowPad() const {
    const bool odd = lawnRow % 2 == 1;
    // Row 2, for example: in the first pass false differs from true, which gives Right; in the
    // second pass both are false, which gives Left.
    return odd == lawnFirstPass ? Pad::Left : Pad::Right;
}

// rowDone covers the time from a row's end until the next row is set. The marks cover the rest,
// when the row is set but its button is not freed yet.
bool LawnTask::isLive(Pad pad) const {
    const Sprite* mark = pad == Pad::Left ? leftButtonMark : rightButtonMark;
    return !hasEnded() && !rowDone && !mark->isVisible() && pad == rowPad();
}

void LawnTask::press(Pad pad) {
    hint().HideHandHint();
    level().tapSound();
    // The opacity is the running flag, so grass that already runs is not restarted.
    if (grassParticles->getOpacity() == kGrassIdle) {
        grassParticles->setOpacity(kGrassRunning);
        grassParticles->resetSystem();
    }
    if (pad == Pad::Right)
        startTick(lawnFirstPass ? &LawnTask::carLeftToRight : &LawnTask::grdnLcarLeftToRight,
                  kTickEvery);
    else
        startTick(lawnFirstPass ? &LawnTask::carRightToLeft : &LawnTask::grdnLcarRightToLeft,
                  kTickEvery);
}

// The mower's sound is the route's to stop (GardenRepair): it stops at a
// touch end after the lawn's end too, while the popup still stands.
void LawnTask::stopMower() {
    // Row, pass and strip keep their state, so the next press goes on with the same row.
    stopGrass();
    stopTicks();
}

void LawnTask::stopGrass() {
    grassParticles->stopSystem();
    grassParticles->setOpacity(kGrassIdle);
}

void LawnTask::carRightToLeft() {
    // The extra first cut belongs to the odd rows of either pass: this method and
    // grdnLcarLeftToRight().
    tick({true, -100.f, -800.f, true});
}

void LawnTask::carLeftToRight() {
    tick({true, 100.f, 720.f, false});
}

void LawnTask::grdnLcarRightToLeft() {
    tick({false, -100.f, -900.f, false});
}

void LawnTask::grdnLcarLeftToRight() {
    tick({false, 100.f, 720.f, true});
}

// Looks at the strip before cutting it, so a row held throughout takes ten cutting ticks and an
// eleventh that ends it.
void LawnTask::tick(const Tick& t) {
    engine::ProgressTimer* strip = currentStrip();
    engine::log("mower pass %d row %d strip %.0f", lawnFirstPass ? 1 : 2, lawnRow,
                strip->getPercentage());
    if (strip->getPercentage() > 0.f) {
        mow(t, strip);
        return;
    }
    // Closes both buttons at once; the finished row's own mark shows only a second later.
    rowDone = true;
    stopTicks();
    if (t.step < 0)
        endRightToLeft();
    else
        endLeftToRight();
}

void LawnTask::mow(const Tick& t, engine::ProgressTimer* strip) {
    level().playWorkSound({"lawn-mower.mp3", kMowerSound});
    // Read before the move starts, so the bound is compared with where this tick begins. A
    // first-pass row to the left starts at 750 and makes its tenth cut from -150, well short of
    // -800.
    const float x = mowerHolder->getPositionX();
    mowerHolder->runAction(act::moveBy(kTickEvery, {t.step, 0}));
    // Beyond the bound the mower still moves and turns its wheels but cuts nothing.
    if (t.step < 0 ? x > t.bound : x < t.bound) {
        // The changed opacity keeps the extra cut to one per strip, however often the button is
        // released.
        if (t.firstCut && strip->getOpacity() == kUncut) {
            strip->setOpacity(kCut);
            strip->setPercentage(std::max(0.f, strip->getPercentage() - kFirstCutBy));
        }
        const float from = strip->getPercentage();
        // The shrinking lasts one tick, in step with the mower's move.
        strip->runAction(act::progress(kTickEvery, from, std::max(0.f, from - kCutBy)));
    }
    turnWheels(kTickEvery);
}

void LawnTask::turnWheels(float seconds) {
    for (Sprite* wheel : mowerWheels) wheel->runAction(act::rotateBy(seconds, 360.f));
}

void LawnTask::endRightToLeft() {
    leftButtonMark->runAction(
        act::seq(act::wait(kMarkShows), act::show(), act::call([this] { level().resetSnd(); })));
    rightButtonMark->runAction(act::seq(act::wait(kOtherMarkHidesAfterLeft), act::hide()));
    if (lawnFirstPass && lawnRow == kRows) {
        // Row and pass change at once here, while the second pass's strips are still empty and
        // would count as mown. rowDone therefore stays true until secondPass() has filled them.
        lawnRow = 1;
        lawnFirstPass = false;
        mowerHolder->runAction(act::seq(act::moveTo(kLeaves, {kOffLeft, mowerRowY[kRows]}),
                                        act::place({kOffLeft, mowerRowY[1]}), act::wait(kPassPause),
                                        act::call([this] { secondPass(); }),
                                        act::place({kRowStartLeft, mowerRowY[1]})));
    } else {
        // Taken now, because lawnRow changes during the sequence. Row 5 never gets here: in the
        // first pass it takes the branch above, and in the second it is driven to the right.
        const float nextY = mowerRowY[lawnRow + 1];
        mowerHolder->runAction(act::seq(act::moveTo(kLeaves, {kOffLeft, mowerRowY[lawnRow]}),
                                        act::call([this, nextY] {
                                            lawnRow += 1;
                                            rowDone = false;
                                            // The turn and the jump to the next row happen while
                                            // the mower is off the left side.
                                            mowerHolder->setScaleX(1.f);
                                            mowerHolder->setPosition(kBackInLeft, nextY);
                                        }),
                                        act::moveTo(kLeaves, {kRowStartLeft, nextY})));
    }
    turnWheels(kLeaves);
    stopGrass();
}

void LawnTask::endLeftToRight() {
    level().playWorkSound({"lawn-mower.mp3", kRowEndSound});
    rightButtonMark->runAction(act::seq(act::wait(kMarkShows), act::show()));
    // Row 5 of the second pass is driven left to right, so this is the only place where the lawn
    // can end. rowDone is left true, and no further tick can start.
    if (!lawnFirstPass && lawnRow == kRows) {
        mowerHolder->runAction(act::seq(act::moveBy(kTickEvery, {100.f, 0}),
                                        act::call([this] { level().resetSnd(); })));
        end(kEnd);
    } else {
        leftButtonMark->runAction(act::seq(act::wait(kOtherMarkHidesAfterRight), act::hide()));
        const float nextY = mowerRowY[lawnRow + 1];
        // The mower drives on for one more tick, then jumps back to the right-hand start at the
        // next row's height, already turned to the left.
        mowerHolder->runAction(act::seq(act::moveBy(kTickEvery, {100.f, 0}), act::call([this] {
                                            lawnRow += 1;
                                            rowDone = false;
                                            mowerHolder->setScaleX(-1.f);
                                        }),
                                        act::place({kMowerStartX, nextY}),
                                        act::call([this] { level().resetSnd(); })));
    }
    stopGrass();
    turnWheels(kTickEvery);
}

// Runs between the passes, with the mower off the board. The pad is shifted from wherever it
// stands, so a second call would shift it again; the marks move along to stay over their buttons.
void LawnTask::secondPass() {
    rowDone = false;
    mowerHolder->setScaleX(1.f);
    lawnPopupBg->setTexture("Gnr_PopGarden_GrndL.png");
    for (engine::ProgressTimer* strip : lawnStripsL) strip->setPercentage(100.f);
    for (Sprite* pad : {leftButton, leftButtonMark, rightButton, rightButtonMark, padCentre})
        pad->setPosition(pad->getPosition() + Vec2(kPadShift, 0));
}

}  // namespace garden_repair
