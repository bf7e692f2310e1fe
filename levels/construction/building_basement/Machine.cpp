/*
 * Runs the cement work of a wall storey: the child drags a bag and then a bucket to the machine,
 * shovels the mixed cement into the bowl and from there onto the wall, and the worker plasters it.
 * `house.subStage` chooses a row of the table in rowOf(), and pick(), drag() and missed() take
 * from it which piece is held, what it must meet and which method then acts. The step advances in
 * dropBag(), stopMixing() and fillBowl(), not in the touch methods. The shovel's opacity doubles
 * as its load mark, kAvailable for empty and kUsed for full, so nothing else may change it while
 * the shovel is in use.
 */
#include "levels/construction/building_basement/Machine.h"

#include <vector>

#include "engine/Act.h"
#include "levels/construction/BuildingBasement.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"

namespace building_basement {

namespace {

using levelkit::kAvailable;
using levelkit::kUsed;

constexpr const char* kMachineVoice = "1_add some cement and water.mp3";
constexpr const char* kPowderSound = "drop_cement_powder.mp3";
constexpr const char* kWaterVoice = "2_pour_water.mp3";
constexpr const char* kMixerSound = "cement_mixer.mp3";
constexpr const char* kPickCement = "pick_cement.mp3";
constexpr const char* kSplashSound = "cement_splash.mp3";
// Shared by the sound, the plaster bar and the worker's walk. If one of them changed alone, the
// worker would leave the edge of the growing plaster.
constexpr float kPlasterTime = 12.f;
// The plaster's sound loops and stops as the plaster is done.
constexpr levelkit::WorkSoundRow kPlasterSound{"man_add_cement.mp3", kPlasterTime, true};

constexpr float kRollIn = 1.f;
constexpr float kRollOut = 0.5f;

// Where the props roll in to (and out to after the plaster).
struct Roll {
    Vec2 in, out;
};
constexpr Roll kBagRoll{{451, 126}, {-451, 126}};
// Both machine pieces travel 1000 units in the same time, so they stay together as one machine.
constexpr Roll kMachineBackRoll{{749, 207}, {1749, 207}};
constexpr Roll kMachineFrontRoll{{711, 210}, {1711, 210}};
constexpr Roll kBowlBackRoll{{190, 134}, {-190, 134}};
constexpr Roll kBowlCementRoll{{192, 50}, {-192, 50}};
constexpr Roll kBowlFrontRoll{{185, 101}, {-185, 101}};
constexpr Vec2 kShovelWaits{454, 127};
// A prop and where it rolls to.
struct Move {
    engine::Sprite* sprite;
    Vec2 to;
};

// The bag pours into the machine.
constexpr Vec2 kBagPours{559, 249};
constexpr float kTilt = 40.f;
constexpr float kTiltTime = 0.5f;
constexpr float kPourTime = 1.f;
constexpr float kPowderDelay = 1.f;
constexpr float kMachineCementWait = 1.f;
constexpr float kMachineCementFade = 1.f;
// Longer than the bag's whole run of 0.5 + 1 + 0.5 = 2 s, at whose end the step moves on, so the
// bucket appears when it can already be taken.
constexpr float kBucketWait = 3.f;
constexpr float kBucketGrow = 0.3f;

// The bucket pours the water, then the machine mixes.
constexpr Vec2 kBucketPours{571, 245};
constexpr const char* kBucketFull = "BB_WaterBucket1.png";
constexpr const char* kBucketEmpty = "BB_WaterBucket.png";
constexpr const char* kBucketPourFrames[] = {"BB_WaterBucketAnim1.png", "BB_WaterBucketAnim2.png"};
constexpr float kBucketFrame = 0.2f;
constexpr unsigned kBucketLoops = 5;
constexpr float kBucketFade = 0.2f;
constexpr float kWaterVoiceDelay = 1.f;
// The bucket needs 0.5 s to tilt, 2 s for its pictures and 0.2 s to fade, 2.7 s in all, so it is
// gone before the mixing begins.
constexpr float kMixDelay = 4.f;
constexpr const char* kMixFrames[] = {"BB_MachineCement2.png", "BB_MachineCement1.png"};
constexpr float kMixFrame = 0.1f;
// Two pictures of 0.1 s shown ten times make 2 s, the same as kMixTime; change them together.
constexpr unsigned kMixLoops = 10;
constexpr float kMixTime = 2.f;
constexpr float kShake = 0.01f;
constexpr float kShakeIn = 0.01f, kShakeDown = 0.05f, kShakeBack = 0.01f;
constexpr float kShovelGrow = 0.3f;

// The shovel carries cement.
constexpr Vec2 kShovelAtMachine{596, 255};
constexpr Vec2 kShovelAtBowl{245, 289};
constexpr Vec2 kShovelOverBowl{215, 198};
constexpr float kShovelMove = 0.3f;
constexpr float kSoundDelay = 0.3f;
constexpr float kPourWait = 0.5f;
constexpr double kLoad = 0.33;  // the bowl's scale per load
// The bowl starts at scale 0 and passes 0.33 and 0.66 before the third load brings it to 0.99. The
// limit lies below that, since the sum does not come to exactly 1.
constexpr float kBowlFull = 0.9f;
constexpr float kReturnTime = 0.5f;
constexpr Vec2 kPlasterHint{50, 50};

// The throws onto the wall.
constexpr float kThrowDelay = 0.4f;
constexpr Vec2 kThrowFrom{83, -36};  // from each splash point, unscaled
constexpr Vec2 kBlobFrom{35, -100};
constexpr float kSwing = 20.f;
constexpr float kSwingUp = 0.3f, kSwingDown = 0.5f;
constexpr float kThrowMove = 0.5f;
constexpr float kThrowFade = 0.5f;
// Equals kSwingUp + kSwingDown, so the blob leaves as the shovel finishes its swing.
constexpr float kBlobWait = 0.8f;
// Equals kThrowMove + kSwingUp + kSwingDown, 0.5 + 0.3 + 0.5, the time the shovel needs to reach
// the next point and swing again.
constexpr float kBlobPause = 1.3f;
constexpr float kSplashStart = 0.5f;

// The worker plasters the wall.
constexpr Vec2 kWorkerHome{-200, 310};
constexpr Vec2 kWorkerStart{160, 310};
// The walk from x 160 to 954 in 12 s is about 66 units a second, from left to right as the plaster
// bar fills.
constexpr Vec2 kWorkerEnd{954, 310};
constexpr Vec2 kWorkerAway{1300, 310};
constexpr float kPlasterWait = 0.5f;

}  // namespace

// Empties the bowl, rolls the props in and resets the shovel. The reset matters from the second
// storey on: throwOntoWall() leaves the shovel at scale 0 with its opacity still at kUsed.
void Machine::start() {
    House& h = level_.house;
    level_.reach(Moment::MachineRollsIn);
    level_.later(1.f, [] { levelkit::playOnce(kMachineVoice); });
    h.bowlCement->setScale(0);
    const Move moves[] = {{h.cementBag, kBagRoll.in},
                          {h.machineBack, kMachineBackRoll.in},
                          {h.machineFront, kMachineFrontRoll.in},
                          {h.bowlBack, kBowlBackRoll.in},
                          {h.bowlCement, kBowlCementRoll.in},
                          {h.bowlFront, kBowlFrontRoll.in}};
    for (const Move& m : moves) {
        engine::FiniteTimeAction* roll = act::backOut(act::moveTo(kRollIn, level_.pt(m.to)));
        // One roll alone carries the callback, so the hand appears once, when the machine has
        // arrived. The bag rolls for the same time and is in place as well.
        if (m.sprite == h.machineBack)
            m.sprite->runAction(act::seq(roll, act::call([this] {
                                             House& house = level_.house;
                                             level_.handHint(0.1f, house.cementBag,
                                                             house.machineCement);
                                         })));
        else
            m.sprite->runAction(roll);
    }
    h.shovel->setOpacity(kAvailable);
    h.shovel->setScale(0);
    h.shovel->setPosition(level_.pt(kShovelWaits));
}

// Each step has its piece: taken under the finger (while another piece
// runs nothing, for the bag), dragged, and tested on its goals in turn; a
// goal asks for an opacity mark and a target, and the first one met acts.
struct Machine::Row {
    struct Goal {
        // The opacity the held sprite must have; kAnyMark accepts any.
        int mark;
        // Null stands for the plaster of the current storey, which reaches() looks up itself.
        engine::Sprite* House::*target;
        // Null marks an unused goal and ends the test.
        void (Machine::*reached)();
    };
    engine::Sprite* House::*piece;
    engine::Sprite* House::*mustBeIdle;
    void (Machine::*taken)(Vec2 p);
    // The sprite that moves with the finger. It differs from `piece` only for the bag, where
    // cementBag is pressed and singleCementBag is dragged.
    engine::Sprite* House::*follows;
    bool waitsIdle;  // the goals are tested only while the piece runs nothing
    Goal goals[2];
    void (Machine::*missed)();
};

// Returns the row of a step, or null outside kBag to kOntoWall, which makes pick(), drag() and
// missed() do nothing. The rows are found by `step - kBag`, so they must stand in the order of the
// steps.
const Machine::Row* Machine::rowOf(int step) {
    using levelkit::kAnyMark;
    constexpr Row::Goal kNone{kAnyMark, nullptr, nullptr};
    static constexpr Row kRows[] = {
        // kBag
        {&House::cementBag,
         &House::singleCementBag,
         &Machine::takeBag,
         &House::singleCementBag,
         false,
         {{kAnyMark, &House::machineFront, &Machine::dropBag}, kNone},
         &Machine::bagMissed},
        // kWater
        {&House::waterBucket,
         nullptr,
         &Machine::takeBucket,
         &House::waterBucket,
         false,
         {{kAnyMark, &House::machineFront, &Machine::pourWater}, kNone},
         &Machine::bucketMissed},
        // kIntoBowl
        {&House::shovel,
         nullptr,
         &Machine::takeShovel,
         &House::shovel,
         true,
         {{kAvailable, &House::machineCement, &Machine::scoopFromMachine},
          {kUsed, &House::bowlBack, &Machine::pourIntoBowl}},
         &Machine::shovelMissedIntoBowl},
        // kOntoWall
        {&House::shovel,
         nullptr,
         &Machine::takeShovel,
         &House::shovel,
         true,
         {{kAvailable, &House::bowlCement, &Machine::scoopFromBowl},
          {kUsed, nullptr, &Machine::throwOntoWall}},
         &Machine::shovelMissedOntoWall},
    };
    if (step < kBag || step > kOntoWall) return nullptr;
    return &kRows[step - kBag];
}

// All tests come before the first change, so a refused touch leaves the hand and the drag state as
// they were.
void Machine::pick(Vec2 p) {
    House& h = level_.house;
    const Row* row = rowOf(h.subStage);
    if (row == nullptr || !levelkit::canPick(h.*row->piece, p, {levelkit::kAnyMark, true})) return;
    // After dropBag() the step stays at kBag until the single bag has poured and returned; this
    // keeps a second bag from being taken in that time.
    if (row->mustBeIdle != nullptr && !levelkit::isIdle(h.*row->mustBeIdle)) return;
    level_.tapSound();
    level_.hideHand();
    h.isDragging = true;
    (this->*row->taken)(p);
}

// Swaps the standing bag for the single one under the finger. bagMissed() undoes both changes.
void Machine::takeBag(Vec2 p) {
    House& h = level_.house;
    h.cementBag->setVisible(false);
    h.singleCementBag->setPosition(p);
}

void Machine::takeBucket(Vec2) {
    House& h = level_.house;
    // The place to which bucketMissed() sends the bucket back.
    h.dragStart = h.waterBucket->getPosition();
    h.waterBucket->setTexture(kBucketFull);
}

void Machine::takeShovel(Vec2) {
    House& h = level_.house;
    h.dragStart = h.shovel->getPosition();
}

// Moves the held sprite first and then tests the goals at its new place, so a goal acts during the
// drag without waiting for the finger to lift.
void Machine::drag(Vec2 p) {
    House& h = level_.house;
    const Row* row = rowOf(h.subStage);
    if (row == nullptr) return;
    engine::Sprite* held = h.*row->follows;
    held->setPosition(p);
    // loadShovel() and pourIntoBowl() change the mark at once, while the shovel is still moving.
    // Testing goals now could start the next action in the middle of the current one.
    if (row->waitsIdle && !levelkit::isIdle(held)) return;
    for (const Row::Goal& goal : row->goals) {
        if (goal.reached == nullptr) return;
        if (goal.mark != levelkit::kAnyMark && held->getOpacity() != goal.mark) continue;
        if (!reaches(held, goal.target)) continue;
        (this->*goal.reached)();
        // At most one goal acts per call. After a scoop the mark is kUsed, and going on would test
        // the second goal at once.
        return;
    }
}

// The machine and the bowl are compared box to box. For the wall a single point, the middle of the
// plaster, must lie in the held sprite's box; it is converted because the plaster belongs to the
// scrolled content layer.
bool Machine::reaches(const engine::Sprite* held, engine::Sprite* House::*target) const {
    const House& h = level_.house;
    if (target != nullptr) return levelkit::boxesMeet(held, h.*target);
    // wallStorey() has to come first: the terrace has no plaster to look up.
    return h.wallStorey() && held->getBoundingBox().containsPoint(plasterOnScreen());
}

// Pours the bag into the machine. The bag tilts for 0.5 s, pours for 1 s and tilts back for 0.5 s;
// the cement fades in from second 1 to second 2, and the bucket starts to grow at second 3.
void Machine::dropBag() {
    House& h = level_.house;
    h.isDragging = false;
    level_.later(kPowderDelay, [] { levelkit::playOnce(kPowderSound); });
    engine::ParticleSystem* pour = h.bagPourParticles;
    h.singleCementBag->runAction(
        act::seq(act::together(act::moveTo(kTiltTime, level_.pt(kBagPours)),
                               act::rotateTo(kTiltTime, kTilt)),
                 act::call([pour] { pour->resetSystem(); }), act::wait(kPourTime),
                 act::together(act::moveTo(kTiltTime, h.cementBag->getPosition()),
                               act::rotateTo(kTiltTime, 0)),
                 act::place(levelkit::kParkPosition), act::call([this] {
                     House& house = level_.house;
                     house.cementBag->setScale(0);
                     // Advanced only here, when the bag is parked again, so the bucket's row does
                     // not apply while the bag still pours.
                     ++house.subStage;
                 })));
    h.machineCement->runAction(
        act::seq(act::wait(kMachineCementWait), act::fadeIn(kMachineCementFade)));
    const float sx = level_.board().sx, sy = level_.board().sy;
    h.waterBucket->runAction(act::seq(
        act::wait(kBucketWait), act::backOut(act::scaleTo(kBucketGrow, sx, sy)), act::call([this] {
            House& house = level_.house;
            level_.handHint(0.1f, house.waterBucket, house.machineCement);
        })));
}

// Pours the water and schedules the mixing. The step stays at kWater; stopMixing() moves it on.
void Machine::pourWater() {
    House& h = level_.house;
    h.isDragging = false;
    engine::Sprite* bucket = h.waterBucket;
    bucket->runAction(
        act::seq(act::together(act::moveTo(kTiltTime, level_.pt(kBucketPours)),
                               act::rotateTo(kTiltTime, kTilt)),
                 act::call([bucket] {
                     bucket->setTexture(kBucketPourFrames[0]);
                     bucket->setRotation(0);
                 }),
                 act::frames({std::begin(kBucketPourFrames), std::end(kBucketPourFrames)},
                             kBucketFrame, kBucketLoops),
                 act::fadeOut(kBucketFade), act::scaleTo(0, 0), act::fadeIn(0)));
    level_.later(kWaterVoiceDelay, [] { levelkit::playOnce(kWaterVoice); });
    level_.scheduleOnce(&BuildingBasement::animCementInMachine, kMixDelay);
}

// Swaps the cement's pictures and shakes the three machine pieces. The shake has no end of its
// own, so it needs the stop scheduled below.
void Machine::mix() {
    House& h = level_.house;
    const float sx = level_.board().sx, sy = level_.board().sy;
    h.machineCement->runAction(
        act::frames({std::begin(kMixFrames), std::end(kMixFrames)}, kMixFrame, kMixLoops));
    levelkit::playOnce(kMixerSound);
    for (engine::Sprite* part : {h.machineCement, h.machineBack, h.machineFront})
        part->runAction(act::forever(act::scaleTo(kShakeIn, sx + kShake, sy),
                                     act::scaleTo(kShakeDown, sx, sy - kShake),
                                     act::scaleTo(kShakeBack, sx, sy)));
    level_.scheduleOnce(&BuildingBasement::stopCementInMachine, kMixTime);
}

// Ends the shake, brings up the shovel and opens the step of filling the bowl.
void Machine::stopMixing() {
    House& h = level_.house;
    const float sx = level_.board().sx, sy = level_.board().sy;
    for (engine::Sprite* part : {h.machineCement, h.machineBack, h.machineFront}) {
        part->stopAllActions();
        // The stop can catch a piece in the middle of a shake, so the normal scale is set again.
        part->setScale(sx, sy);
    }
    h.shovel->runAction(
        act::seq(act::wait(0), act::backOut(act::scaleTo(kShovelGrow, 1.f)), act::call([this] {
                     House& house = level_.house;
                     level_.handHint(0.1f, house.shovel, house.machineCement);
                 })));
    ++h.subStage;
}

// The part common to both scoops: ends the drag, marks the shovel as full and hands it back for
// the caller's own movement.
engine::Sprite* Machine::loadShovel() {
    House& h = level_.house;
    engine::Sprite* shovel = h.shovel;
    h.isDragging = false;
    level_.later(kSoundDelay, [] { levelkit::playOnce(kPickCement); });
    shovel->setOpacity(kUsed);
    return shovel;
}

void Machine::scoopFromMachine() {
    engine::Sprite* shovel = loadShovel();
    // The shovel is mirrored only while it dips into the machine; the sequence turns it back after
    // 0.6 s, before the hint to the bowl.
    shovel->setFlippedX(true);
    shovel->runAction(act::seq(
        act::moveTo(kShovelMove, level_.pt(kShovelAtMachine)),
        act::call([shovel] { shovel->setTexture("BB_Shovel2.png"); }), act::wait(kShovelMove),
        act::call([shovel] { shovel->setFlippedX(false); }), act::call([this] {
            House& house = level_.house;
            level_.handHint(0.1f, house.shovel, house.bowlBack);
        })));
}

void Machine::pourIntoBowl() {
    House& h = level_.house;
    h.isDragging = false;
    // Marked empty as soon as the pour begins, so the next drag looks for the machine again, or
    // for the bowl once that is full.
    h.shovel->setOpacity(kAvailable);
    level_.later(kSoundDelay, [] { levelkit::playOnce(kPowderSound); });
    engine::ParticleSystem* pour = h.shovelPourParticles;
    h.shovel->runAction(act::seq(act::moveTo(kShovelMove, level_.pt(kShovelAtBowl)),
                                 act::call([pour] { pour->resetSystem(); }), act::wait(kPourWait),
                                 act::call([this] { fillBowl(); })));
}

// Ends one pour and adds a load to the bowl. Below the limit the hand points back to the machine;
// the third load opens the step of throwing onto the wall.
void Machine::fillBowl() {
    House& h = level_.house;
    h.shovelPourParticles->stopSystem();
    h.shovel->setTexture("BB_Shovel1.png");
    engine::Sprite* bowl = h.bowlCement;
    bowl->setScale(static_cast<float>(bowl->getScaleX() + kLoad),
                   static_cast<float>(bowl->getScaleY() + kLoad));
    if (bowl->getScaleX() >= kBowlFull) {
        ++h.subStage;
        // Replaces the summed 0.99 with the board's own scale, so the full bowl has its proper
        // size.
        bowl->setScale(level_.board().sx, level_.board().sy);
        h.shovel->runAction(act::seq(act::moveTo(kReturnTime, h.dragStart), act::call([this] {
                                         House& house = level_.house;
                                         level_.handHint(0.1f, house.shovel, house.bowlBack);
                                     })));
        level_.toolTouchEnd();
    } else {
        level_.handHint(0.1f, h.shovel, h.machineCement);
    }
}

// Valid on wall storeys only; the callers test wallStorey() first.
Vec2 Machine::plasterOnScreen() const {
    const House& h = level_.house;
    return level_.onScreen(h.wallPlasters[h.storey]->getPosition());
}

void Machine::scoopFromBowl() {
    engine::Sprite* shovel = loadShovel();
    shovel->runAction(act::seq(
        act::moveTo(kShovelMove, level_.pt(kShovelOverBowl)), act::call([this, shovel] {
            House& house = level_.house;
            shovel->setTexture("BB_Shovel2.png");
            engine::Sprite* bowl = house.bowlCement;
            // Takes out one load: a bowl at scale 1 drops to 0.67.
            bowl->setScale(static_cast<float>(bowl->getScaleX() - kLoad),
                           static_cast<float>(bowl->getScaleY() - kLoad));
            // The terrace has no plaster to point at, so the hint is left out there.
            if (!house.wallStorey()) return;
            level_.handHint(
                0.1f, shovel,
                level_.onScreen(house.wallPlasters[house.storey]->getPosition() + kPlasterHint));
        })));
}

// Runs two sequences side by side, the shovel's swings and the blob's flights, and the worker
// follows at the end. The shovel sets off splash 1 after 0.3 + 0.5 + 0.4 = 1.2 s and each further
// one 1.7 s later, at 2.9, 4.6 and 6.3 s. The blob waits 0.8 s and flies 0.4 s, then repeats every
// 1.3 + 0.4 = 1.7 s, so it lands at the same moments. A change to one sequence has to be matched
// in the other.
void Machine::throwOntoWall() {
    House& h = level_.house;
    level_.hideHand();
    h.isDragging = false;
    h.throwDelay = kThrowDelay;
    const int s = h.storey;
    const float sx = level_.board().sx, sy = level_.board().sy;
    const float d = h.throwDelay;
    auto splash = [this, d, sx, sy](int k) {
        // Everything is captured by value because the callback runs long after this method has
        // returned.
        return act::call([this, k, d, sx, sy] {
            engine::Sprite* sp = level_.house.splashes[k];
            // The splash bursts from half size to full size in the time `d`.
            sp->setScale(0.5f * sx, 0.5f * sy);
            levelkit::playOnce(kSplashSound);
            sp->runAction(act::scaleTo(d, sx, sy));
        });
    };
    const Slots<Vec2, kSplashes>& points = h.splashPoints[s];

    std::vector<engine::FiniteTimeAction*> throws{act::scaleTo(0, sx, sy),
                                                  act::place(points[1] + kThrowFrom),
                                                  act::rotateTo(kSwingUp, kSwing),
                                                  act::rotateTo(kSwingDown, 0),
                                                  act::wait(d),
                                                  splash(1)};
    for (int k = 2; k <= kSplashes; ++k) {
        throws.push_back(act::moveTo(kThrowMove, points[k] + kThrowFrom));
        throws.push_back(act::rotateTo(kSwingUp, kSwing));
        throws.push_back(act::rotateTo(kSwingDown, 0));
        throws.push_back(act::wait(d));
        throws.push_back(splash(k));
    }
    // The throwing shovel ends at scale 0 and opaque, ready for the next storey. plasterWall()
    // starts after this fade, 6.8 s after the throw began.
    throws.push_back(act::fadeOut(kThrowFade));
    throws.push_back(act::scaleTo(0, 0));
    throws.push_back(act::fadeIn(0));
    throws.push_back(act::call([this] { plasterWall(); }));
    h.throwShovel->runAction(act::seq(std::move(throws)));

    std::vector<engine::FiniteTimeAction*> blob{act::wait(kBlobWait)};
    for (int k = 1; k <= kSplashes; ++k) {
        blob.push_back(act::place(points[k] + kBlobFrom));
        blob.push_back(act::moveTo(d, h.splashes[k]->getPosition()));
        blob.push_back(act::place(levelkit::kParkPosition));
        if (k < kSplashes) blob.push_back(act::wait(kBlobPause));
    }
    h.flyingSplash->runAction(act::seq(std::move(blob)));
    // From here the throwing shovel in the content layer takes over from the one the child held;
    // start() prepares the latter again.
    h.shovel->setScale(0);
}

// Starts the plaster, its sound and the worker together. The bar waits 0.5 s, as long as the
// worker takes to reach the wall, and plasterDone() follows after 0.5 + 12 + 1 = 13.5 s.
void Machine::plasterWall() {
    House& h = level_.house;
    if (!h.wallStorey()) return;
    level_.playWorkSound(kPlasterSound);
    h.wallPlasters[h.storey]->runAction(
        act::seq(act::wait(kPlasterWait), act::progress(kPlasterTime, 0, 100)));
    h.worker->runAction(act::seq(act::moveTo(kPlasterWait, level_.pt(kWorkerStart)),
                                 act::moveTo(kPlasterTime, level_.pt(kWorkerEnd)),
                                 act::moveTo(1.f, level_.pt(kWorkerAway)),
                                 act::call([this] { plasterDone(); })));
}

// Clears the stage for the furniture: the worker goes back to his start, the splashes vanish, and
// the machine and the bowl roll out.
void Machine::plasterDone() {
    House& h = level_.house;
    // Read before the level is called, so the side walls below belong to the storey just plastered
    // whatever those calls do.
    const int s = h.storey;
    h.worker->setPosition(level_.pt(kWorkerHome));
    level_.createHouseHoldObj(s);
    for (engine::Sprite* sp : h.splashes) sp->setScale(0);
    // The bag is not in this list, as dropBag() has already set it to scale 0. The machine's
    // cement does not roll either; it is made transparent below, and dropBag() fades it in again.
    const Move moves[] = {{h.machineBack, kMachineBackRoll.out},
                          {h.machineFront, kMachineFrontRoll.out},
                          {h.bowlBack, kBowlBackRoll.out},
                          {h.bowlCement, kBowlCementRoll.out},
                          {h.bowlFront, kBowlFrontRoll.out}};
    for (const Move& m : moves)
        m.sprite->runAction(
            act::seq(act::wait(0), act::backIn(act::moveTo(kRollOut, level_.pt(m.to)))));
    h.machineCement->setOpacity(0);
    level_.exitToolPanel();
    // Only these storeys have side walls. Their plaster appears at once, without a bar that fills.
    if (s == 2 || s == 3) {
        h.leftWallPlasters[s]->setPercentage(100);
        h.rightWallPlasters[s]->setPercentage(100);
    }
}

// Lets the current step put its piece back; outside the machine's steps nothing happens.
void Machine::missed() {
    const Row* row = rowOf(level_.house.subStage);
    if (row != nullptr) (this->*row->missed)();
}

void Machine::bagMissed() {
    House& h = level_.house;
    const levelkit::HandPoint cementHint = h.machineCement;
    h.cementBag->setVisible(true);
    h.singleCementBag->setPosition(levelkit::kParkPosition);
    level_.handHint(0.1f, h.cementBag, cementHint);
}

// Sends the bucket back to where it was picked up and swaps the full picture for the empty one,
// undoing takeBucket().
void Machine::bucketMissed() {
    House& h = level_.house;
    const levelkit::HandPoint cementHint = h.machineCement;
    const levelkit::HandPoint from = h.waterBucket;
    h.waterBucket->runAction(act::moveTo(kReturnTime, h.dragStart));
    h.waterBucket->setTexture(kBucketEmpty);
    level_.handHint(0.1f, from, cementHint);
}

// The mark stays as it is, so a full shovel keeps its cement and the hand points to the bowl; an
// empty one is sent to the machine.
void Machine::shovelMissedIntoBowl() {
    House& h = level_.house;
    engine::Sprite* shovel = h.shovel;
    const levelkit::HandPoint cementHint = h.machineCement;
    const levelkit::HandPoint bowlHint = h.bowlBack;
    const levelkit::HandPoint from = shovel;
    shovel->runAction(act::moveTo(kReturnTime, h.dragStart));
    level_.handHint(0.1f, from, shovel->getOpacity() == kUsed ? bowlHint : cementHint);
}

// The same return for the last step: an empty shovel is pointed to the bowl, a full one to the
// plaster.
void Machine::shovelMissedOntoWall() {
    House& h = level_.house;
    engine::Sprite* shovel = h.shovel;
    const levelkit::HandPoint bowlHint = h.bowlBack;
    const levelkit::HandPoint from = shovel;
    shovel->runAction(act::moveTo(kReturnTime, h.dragStart));
    if (shovel->getOpacity() == kAvailable)
        level_.handHint(0.1f, from, bowlHint);
    else if (h.wallStorey())
        level_.handHint(0.1f, from,
                        level_.onScreen(h.wallPlasters[h.storey]->getPosition() + kPlasterHint));
}

}  // namespace building_basement
