/*
 * Runs a repeating trip: loose screws come in, one is dragged into a free hole, the screwdriver
 * takes their place and is dragged onto that hole, and a timer starts the next trip. screwTrayIn
 * decides which of the two drag rules is live, and the opacity of each hole's sprite holds that
 * hole's state. A deriving class calls setTray() first, then adds the parts, then calls
 * screwRules(). After the last screw allDriven() is called instead of setting the timer.
 */
#include "levels/repair/garden_repair/ScrewTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/TaskRoom.h"
#include "levels/repair/GardenRepair.h"

namespace garden_repair {
namespace {

using engine::Vec2;

constexpr int kFree = 0;
constexpr int kShownFree = levelkit::kTranslucent;
constexpr int kPlaced = levelkit::kUsed;
constexpr int kDriven = levelkit::kWorked;

constexpr float kTrip = 1.f;       // each way of the plate, and of the loads
constexpr float kLoadWaits = 1.f;  // the load comes as the plate is back
constexpr float kSnap = 0.3f;
constexpr float kDriverComes = 0.3f;    // after a screw is placed
constexpr float kScrewsComeBack = 3.f;  // after a screw is driven
// Driving: a 2 s lock with the screw sound 0.2 s in; the screwdriver goes
// over the hole, turns three times and goes back.
constexpr float kSoundAfter = 0.2f, kScrewSound = 1.8f;
constexpr float kToHole = 0.3f, kBack = 0.3f;
// Three pictures of 0.2 s, three times over, make 1.8 s, the length of the screw sound.
const levelkit::Frames kTurning{
    {"TRComputer_PcDismiss1.png", "TRComputer_PcDismiss2.png", "TRComputer_PcDismiss3.png"},
    0.2f,
    3};
constexpr float kDrivenFrame = 0.05f;

Vec2 away(Vec2 p) {
    return p + Vec2(GardenRepair::kOffBoard, 0);
}

}  // namespace

engine::Sprite* ScrewTask::addPlate() {
    plate = addSprite("WashingPop_Plate.png", tray_.plateSpot);
    return plate;
}

// i counts from 1, and the screws must be added in that order: the list position later picks the
// tray spot. A number beyond the spots makes at() throw.
engine::Sprite* ScrewTask::addTrayScrew(int i) {
    Sprite* s = addSprite(tray_.screwPicture, tray_.traySpots.at(static_cast<std::size_t>(i - 1)));
    s->setOpacity(levelkit::kAvailable);
    trayScrews.push_back(s);
    return s;
}

// Stands on the board from the start, unseen at opacity 0. Add these in order too, as hole(h)
// looks them up by position.
engine::Sprite* ScrewTask::addHoleScrew(int i) {
    Sprite* s =
        addSprite(tray_.screwPicture, tray_.holeScrews.at(static_cast<std::size_t>(i - 1)), false);
    s->setOpacity(kFree);
    holeScrews.push_back(s);
    return s;
}

engine::Sprite* ScrewTask::addScrewdriver() {
    screwdriver = addSprite("TRComputer_PcDismiss1.png", tray_.driverSpot);
    return screwdriver;
}

// The tray's points are already board positions, so they are set directly afterwards and not
// passed to add().
engine::Sprite* ScrewTask::addSprite(const char* picture, Vec2 onBoard, bool offBoard) {
    Sprite* s = add(picture, {0, 0});
    s->setPosition(offBoard ? away(onBoard) : onBoard);
    return s;
}

// The rules take copies of the lists, so a part added later would not take part.
void ScrewTask::screwRules() {
    std::vector<engine::Node*> screws(trayScrews.begin(), trayScrews.end());
    std::vector<engine::Node*> holes(holeScrews.begin(), holeScrews.end());
    drag(kScrewStep, screws)
        .mark(levelkit::kAvailable)
        .when([this](int) { return screwTrayIn; })
        .picked([this](int) {
            // Showing the free holes leaves placed and driven ones alone, as their opacities lie
            // above the limit.
            for (Sprite* h : holeScrews)
                if (h->getOpacity() <= levelkit::kTranslucentUpTo) h->setOpacity(kShownFree);
        })
        .onto(holes,
              [this](int, int h) { return hole(h)->getOpacity() <= levelkit::kTranslucentUpTo; })
        .hit([this](int screw, int h) { placeScrew(screw, h); })
        .missed([this](int) {
            if (!tray_.clearWhenBack) clearFreeHoles();
        })
        .missedWhenBack([this](int) {
            if (tray_.clearWhenBack) clearFreeHoles();
        });
    // Accepts only a hole with a placed screw, so a driven one cannot be driven twice.
    drag(kScrewStep, {screwdriver})
        .idle()
        .when([this](int) { return !screwTrayIn; })
        .onto(holes, [this](int, int h) { return hole(h)->getOpacity() == kPlaced; })
        .hit([this](int, int h) { drive(h); })
        .missedWhenBack([this](int) { driverHint(); });
}

void ScrewTask::clearFreeHoles() {
    for (Sprite* h : holeScrews)
        if (h->getOpacity() <= levelkit::kTranslucentUpTo) h->setOpacity(kFree);
}

void ScrewTask::screwTrayEntry() {
    screwTrayIn = true;
    // The plate is out after 1 s and back after 2 s; the screws wait 1 s and arrive together with
    // it.
    plate->runAction(act::seq(act::moveTo(kTrip, away(tray_.plateSpot)), act::wait(0.f),
                              act::moveTo(kTrip, tray_.plateSpot)));
    screwdriver->runAction(act::moveTo(kTrip, away(tray_.driverSpot)));
    // Placed screws travel too, but at scale 0 they stay unseen.
    for (std::size_t i = 0; i < trayScrews.size(); ++i)
        trayScrews[i]->runAction(
            act::seq(act::wait(kLoadWaits), act::moveTo(kTrip, tray_.traySpots.at(i))));
}

void ScrewTask::dismissTrayEntry() {
    screwTrayIn = false;
    plate->runAction(act::seq(act::moveTo(kTrip, away(tray_.plateSpot)), act::wait(0.f),
                              act::moveTo(kTrip, tray_.plateSpot)));
    for (std::size_t i = 0; i < trayScrews.size(); ++i)
        trayScrews[i]->runAction(act::moveTo(kTrip, away(tray_.traySpots.at(i))));
    screwdriver->runAction(act::seq(act::wait(kLoadWaits), act::moveTo(kTrip, tray_.driverSpot),
                                    act::call([this] { driverHint(); })));
}

// Does nothing if no screw waits. Only one can wait at a time, so the first match is enough.
void ScrewTask::driverHint() {
    for (Sprite* h : holeScrews)
        if (h->getOpacity() == kPlaced) return handHint(0.f, screwdriver, h);
}

void ScrewTask::placeScrew(int screw, int h) {
    screwTrayIn = false;  // this trip's screw is placed
    level().putSoundLater();
    hole(h)->setOpacity(kPlaced);
    for (Sprite* other : holeScrews)
        if (other != hole(h) && other->getOpacity() <= levelkit::kTranslucentUpTo)
            other->setOpacity(kFree);
    // The hole's own sprite already shows the screw; the loose one slides over it in 0.3 s and
    // vanishes, just as the tray is due to leave.
    trayScrews.at(static_cast<std::size_t>(screw - 1))
        ->runAction(act::seq(act::moveTo(kSnap, hole(h)->getPosition()), act::scaleTo(0.f, 0.f)));
    scheduleOnce(&ScrewTask::dismissTrayEntry, kDriverComes);
}

void ScrewTask::drive(int h) {
    Sprite* driven = hole(h);
    driven->setOpacity(kDriven);
    screwsDone += 1;
    room().background->runAction(act::seq(act::wait(kSoundAfter), act::call([this] {
                                              level().playWorkSound({"screw.mp3", kScrewSound});
                                          }),
                                          act::wait(kScrewSound)));
    const std::size_t at = static_cast<std::size_t>(h - 1);
    // 0.3 s there, 1.8 s of turning and 0.3 s back make 2.4 s, so the screwdriver is home before
    // the plate fetches it at 3 s.
    screwdriver->runAction(levelkit::toolAtWork(tray_.driverSpots.at(at), kToHole, kTurning,
                                                {act::moveTo(kBack, tray_.driverSpot)}));
    // The picture changes 1.8 s in, and the sprite then moves to the spot of a driven screw.
    driven->runAction(act::seq(act::wait(kScrewSound),
                               levelkit::animate({{tray_.drivenPicture}, kDrivenFrame, 1}),
                               act::place(tray_.holeSpots.at(at))));
    // Counts loose screws, so there must be a hole for each. allDriven() is called while the last
    // screw's actions are only starting, so what it does must allow for them.
    if (screwsDone == screwCount()) {
        allDriven();
        return;
    }
    scheduleOnce(&ScrewTask::screwTrayEntry, kScrewsComeBack);
}

}  // namespace garden_repair
