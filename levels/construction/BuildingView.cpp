/*
 * Builds the plot inside one shifted content layer and turns taps on the bulldozer into digs. A
 * tap raises digCount, which then serves as the index of the stop, the heap and the next hint. The
 * bars, the arm and the bulldozer run side by side for the same second, and no new tap counts
 * until the bulldozer has come to rest. The fourth dig also schedules the completion.
 */
#include "levels/construction/BuildingView.h"

#include "engine/Act.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "panel/setting_penal.h"
#include "services/Hint.h"

using engine::Vec2;

namespace {

// The bulldozer's stopping points: x on the design board (y is 781), the
// target of dig k for k = 1..4, and the start off the board to the right.
constexpr float kWaypointX[] = {279.f, 586.f, 772.f, 1023.f, 1500.f};
constexpr float kWaypointY = 781.f;
// The 152 is added after the board factor is applied.
constexpr float kWaypointShift = 152.f;

// Where the hand presses before dig k; after the fourth dig it is parked.
constexpr Vec2 kHintPoints[] = {{499, 432}, {518, 407}, {816, 413}, {960, 425}};

// Heap k appears when dig k has brought the bulldozer to its stop.
constexpr Vec2 kClayHeapSpots[] = {{280, 599}, {510, 597}, {741, 596}, {958, 597}};

constexpr float kContentY = -308.f;    // unscaled
constexpr float kBackgroundX = 512.f;  // unscaled
// Multiplied by sy where it is used, unlike kContentY and kBackgroundX.
constexpr float kBackgroundY[] = {1000.f, 2150.f};

struct DigBar {
    const char* picture;
    Vec2 spot;
};
constexpr DigBar kGroundDig{"BV_GroundDig.png", {511, 705}};
constexpr DigBar kBasementDig{"BV_BasementDig.png", {510, 261}};

constexpr float kBulldozerScale = 0.6f;
constexpr Vec2 kArmSpot{-144, 536};
constexpr Vec2 kArmAnchor{0.7f, 0.9f};
constexpr Vec2 kPart3Spot{62, 382};
constexpr Vec2 kClayLoadSpot{130, 57};
constexpr float kClayLoadScale = 1.4f;

constexpr float kDriveTime = 1.f;    // drive-in and every dig's drive
constexpr float kArmSwing = 15.f;    // degrees, down and back in 0.5 s each
// Four digs of 25 bring a bar to 100, so this has to change together with kDigs.
constexpr float kDigPercent = 25.f;  // each dig fills a quarter of both bars
constexpr float kHintDelay = 1.f;
constexpr float kEntrySoundDelay = 0.5f;
constexpr float kCompletionDelay = 1.3f;

constexpr const char* kEntryVoice = "1_dig the ground.mp3";
constexpr const char* kDigSound = "1_3_dig.mp3";

// The change rate {1, 0} lets the bar grow in width only, and the midpoint's x of 0 makes it grow
// from the left, the way the bulldozer's stops advance.
engine::ProgressTimer* makeDigBar(const DigBar& bar, const Board& board) {
    engine::ProgressTimer* timer =
        engine::ProgressTimer::create(engine::Sprite::create(bar.picture));
    timer->setType(engine::ProgressTimer::Type::Bar);
    timer->setBarChangeRate({1, 0});
    timer->setMidpoint({0, 0});
    timer->setPercentage(0);
    timer->setPosition(board.at(bar.spot));
    return timer;
}

}  // namespace

bool BuildingView::buildRoom() {
    // Must exist before touches arrive, since touchSpace() dereferences it.
    content = engine::Layer::create();
    addChild(content);
    content->setPositionY(kContentY);
    buildContent();

    // The drive-in goes from stop 5, off the board, to stop 1. It counts as a running action, so
    // taps are ignored until it ends.
    bulldozer->runAction(act::seq(act::wait(0), act::moveTo(kDriveTime, waypoints[1])));

    clayLoad = engine::Sprite::create("BV_ClayHip.png");
    clayLoad->setScale(kClayLoadScale * sx, kClayLoadScale * sy);
    clayLoad->setPosition(pt(kClayLoadSpot));
    // A child of the arm, so it swings along with it; z -1 puts it behind the arm. Its scale
    // multiplies with the bulldozer's: 1.4 * 0.6 = 0.84 before the board factors.
    bulldozerArm->addChild(clayLoad, -1);
    clayLoad->setVisible(false);

    for (int k = 1; k <= 4; ++k) hintPoints[k] = pt(kHintPoints[k - 1]);
    // digAction asks for the point after the current dig, so the fourth dig reads slot 5.
    hintPoints[5] = levelkit::kParkPosition;
    hint->pressHint(kHintDelay, hintPoints[1]);

    scheduleOnce(&BuildingView::EntrySound, kEntrySoundDelay);
    return true;
}

void BuildingView::buildContent() {
    for (int i = 1; i <= 2; ++i) {
        backgrounds[i] = engine::Sprite::create(engine::format("BuildingView_Bg%d.png", i));
        backgrounds[i]->setScale(sx, sy);
        content->addChild(backgrounds[i]);
    }
    for (int i = 1; i <= 2; ++i)
        backgrounds[i]->setPosition(kBackgroundX, kBackgroundY[i - 1] * sy);

    groundDig = makeDigBar(kGroundDig, board());
    content->addChild(groundDig);
    basementDig = makeDigBar(kBasementDig, board());
    content->addChild(basementDig);

    // With sx = 1, stop 1 lies at 279 + 152 = 431 and stop 5 at 1500 + 152 = 1652.
    for (int k = 1; k <= 5; ++k)
        waypoints[k] = Vec2(kWaypointX[k - 1] * sx + kWaypointShift, kWaypointY * sy);

    for (int k = 1; k <= 4; ++k) {
        clayHeaps[k] = engine::Sprite::create("BV_ClayHip.png");
        clayHeaps[k]->setScale(sx, sy);
        content->addChild(clayHeaps[k]);
        clayHeaps[k]->setVisible(false);
    }
    for (int k = 1; k <= 4; ++k) clayHeaps[k]->setPosition(pt(kClayHeapSpots[k - 1]));

    engine::Sprite* pieces[3];
    for (int i = 0; i < 3; ++i) {
        pieces[i] = engine::Sprite::create(engine::format("BV_Buldozer%d.png", i + 1));
        pieces[i]->setPosition(waypoints[5]);
    }
    bulldozer = pieces[0];
    bulldozerArm = pieces[1];
    bulldozerPart3 = pieces[2];
    content->addChild(bulldozer);
    bulldozer->setScale(kBulldozerScale * sx, kBulldozerScale * sy);
    bulldozer->addChild(bulldozerArm);
    bulldozer->addChild(bulldozerPart3);
    bulldozer->setPosition(waypoints[5]);
    // The arm turns about its anchor point, so the anchor sets the pivot of the swing as well as
    // the placement.
    bulldozerArm->setAnchorPoint(kArmAnchor);
    bulldozerArm->setPosition(pt(kArmSpot));
    bulldozerPart3->setPosition(pt(kPart3Spot));
}

void BuildingView::touchBegan(Vec2 p) {
    // The body's own box: the arm and the third piece do not enlarge it.
    if (!bulldozer->getBoundingBox().containsPoint(p)) return;
    // A tap during a drive is dropped, not queued. This also keeps digCount unchanged until the
    // drive's closing call has used it.
    if (bulldozer->getNumberOfRunningActions() > 0 || digCount == kDigs) return;
    hint->HideHandHint();
    ++digCount;
    digAction();
}

// Expects digCount to be raised already. The first dig's target is the stop the drive-in reached,
// so the bulldozer digs on the spot; digs 2 to 4 move it on.
void BuildingView::digAction() {
    const int n = digCount;
    if (!waypoints.holds(n) || !clayHeaps.holds(n)) return;
    // The first dig carries no load; the later ones show it during the drive and hide it again at
    // the stop.
    if (n > 1) clayLoad->setVisible(true);
    levelkit::playOnce(kDigSound);
    // The target builds on the bar's present value, 0 to 25, 25 to 50 and so on, so the previous
    // fill has to be finished; the block on taps during a drive sees to that.
    for (engine::ProgressTimer* bar : {groundDig, basementDig})
        bar->runAction(act::seq(act::wait(0),
                                act::progressTo(kDriveTime, bar->getPercentage() + kDigPercent)));
    bulldozerArm->runAction(act::seq(act::wait(0), act::rotateTo(kDriveTime / 2, kArmSwing),
                                     act::rotateTo(kDriveTime / 2, 0)));
    bulldozer->runAction(
        act::seq(act::wait(0), act::moveTo(kDriveTime, waypoints[n]), act::call([this] {
                     if (clayHeaps.holds(digCount)) clayHeaps[digCount]->setVisible(true);
                     clayLoad->setVisible(false);
                 })));
    hint->pressHint(kHintDelay, hintPoints[n + 1]);
    // 1.3 s is longer than the 1 s drive, so the last heap appears before the level completes.
    if (n == kDigs) scheduleOnce(&BuildingView::redirToConstruction, kCompletionDelay);
}

void BuildingView::redirToConstruction() {
    panel->Setting_btn_effect_Open();
    panel->level_btn_effect();
}

void BuildingView::EntrySound() {
    levelkit::playOnce(kEntryVoice);
}
