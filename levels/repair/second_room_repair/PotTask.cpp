/*
 * Repots a plant in four drags: the old plant goes into a bucket, a shovel carries clay to the
 * pot, the new plant is set in and a jug waters it. `step` picks the open drag and is moved on by
 * callbacks inside the animations, until water() ends the task. Within a step, the opacity of the
 * shovel and of the jug records what has been done with them. The sprite `plant` changes its role
 * after the first drop: it becomes the new plant, hidden in the pot, and is the drop target for
 * the shovel, the new plant and the jug.
 */
#include "levels/repair/second_room_repair/PotTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace second_room_repair {
namespace {

using engine::Vec2;

enum Step : int { kPlantOut, kShovel, kNewPlant, kJug };

// The shovel's state inside its step, and the jug's.
constexpr int kEmpty = levelkit::kAvailable;
constexpr int kLoaded = levelkit::kUsed;
constexpr int kEmptied = levelkit::kWorked;
constexpr int kJugReady = levelkit::kAvailable;
constexpr int kJugUsed = levelkit::kUsed;

constexpr levelkit::PictureAt kBackground{"SRPot_BG.png", {512, 384}};
constexpr levelkit::PictureAt kPotStand{"SRPot_PotStand.png", {518, 59}};
constexpr levelkit::PictureAt kPotSoil{"SRPot_ShovelClay.png", {477, 341}};  // not scaled
constexpr Vec2 kPotSoilIn{462, 205};
constexpr levelkit::PictureAt kOldPlant{"SRPot_Plant1.png", {389, 347}};
constexpr const char* kPlantPicture = "SRPot_Plant2.png";
constexpr Vec2 kPlanted{452, 296};
constexpr Vec2 kNewPlantStart{1724, 268};  // beyond the right edge
constexpr Vec2 kNewPlantRest{724, 268};
constexpr levelkit::PictureAt kPot{"SRPot_Pot.png", {522, 206}};
// The bucket's three sprites (back, the old plant in it at 0.7, front) and
// the clay buckets, which slide in from kClayEntry to the right.
constexpr Vec2 kBucketSpots[] = {{752, 169}, {744, 218}, {752, 169}};
constexpr const char* kBucketPictures[] = {"SRPot_BlueBucket1.png", kPlantPicture,
                                           "SRPot_BlueBucket2.png"};
// Multiplied by the board's scale in build(), since setting a scale replaces the one the sprite
// had.
constexpr float kBucketPlantScale = 0.7f;
constexpr Vec2 kClaySpots[] = {{749, 161}, {748, 226}, {749, 159}};
constexpr float kClayEntry = 600.f;      // unscaled
constexpr Vec2 kShovelStart{1797, 399};  // beyond the right edge
constexpr Vec2 kShovelRest{797, 399};
constexpr Vec2 kShovelAtClay{784, 272};
constexpr Vec2 kShovelAtPot{518, 361};
constexpr Vec2 kShovelLoadSpot{42, 26};  // in the shovel's own space
constexpr Vec2 kJugStart{-170, 373};     // beyond the left edge
constexpr Vec2 kJugRest{218, 278};
constexpr Vec2 kJugPouring{254, 469};
constexpr Vec2 kJugWaterSpot{326, 65};  // in the jug's own space, behind it
constexpr float kJugWaterFrame = 0.2f;
constexpr float kPouring = 4.f;

constexpr levelkit::WorkSoundRow kWaterSound{"water_plant.mp3", 4.5f, true};

using levelkit::HintPath;
constexpr HintPath kPlantHint{{431, 344}, {815, 196}};
constexpr HintPath kToClayHint{{815, 348}, {781, 153}};
constexpr HintPath kToPotHint{{781, 296}, {474, 229}};
constexpr HintPath kNewPlantHint{{811, 352}, {477, 255}};
constexpr HintPath kJugHint{{153, 214}, {443, 266}};
constexpr float kMissHintDelay = 0.4f;

// The watering takes 0.3 s to reach the pot, 4 s of pouring and 0.5 s of fading, so it is over at
// 4.8 s, before the 5.5 s here. The pouring stops at 4.3 s.
constexpr auto kEnd = levelkit::TaskEnd::afterClose(5.5f).burst(4.3f);

}  // namespace

PotTask::PotTask(Sprite* pot)
    : LivingRoomTask(pot, "SRRepair_Pot2.png", {"fix the plant pot.mp3", 0.f, nullptr},
                     {0.6f, kPlantHint.from, kPlantHint.to}) {}

bool PotTask::build() {
    const Board& board = level().board();
    add(kBackground);
    add(kPotStand);
    potSoil = add(kPotSoil);
    potSoil->setScale(1.f);
    potSoil->setVisible(false);
    plant = add(kOldPlant);
    newPlant = add(kPlantPicture, kNewPlantStart);
    add(kPot);
    // The sprites count from 1 and the tables from 0, hence k - 1. Back, plant and front are added
    // in that order, so the front of the bucket covers the plant in it. The clay pictures start
    // kClayEntry to the right of their places.
    for (int k = 1; k <= 3; ++k) {
        bucket[k] = add(kBucketPictures[k - 1], kBucketSpots[k - 1]);
        clay[k] = add(engine::format("SRPot_ClayBucket%d.png", k), kClaySpots[k - 1]);
        clay[k]->setPosition(clay[k]->getPosition() + Vec2(kClayEntry, 0));
    }
    bucket[2]->setScale(kBucketPlantScale * board.sx, kBucketPlantScale * board.sy);
    bucket[2]->setVisible(false);
    shovel = add("SRPot_Shovel.png", kShovelStart);
    // The opacity doubles as the shovel's state: the drag below compares it with kEmpty and
    // kLoaded, so any other change of opacity during that step would make it refuse drops.
    shovel->setOpacity(kEmpty);
    shovelLoad = engine::Sprite::create("SRPot_ShovelClay.png");
    shovelLoad->setPosition(kShovelLoadSpot);
    shovelLoad->setVisible(false);
    // As a child the load moves along with the shovel, so the later steps just show and hide it.
    shovel->addChild(shovelLoad);
    jug = add("SRPot_Jug.png", kJugStart);
    jug->setOpacity(kJugReady);
    jugWater = engine::Sprite::create("SRPot_JugWater1.png");
    jugWater->setPosition(kJugWaterSpot);
    jugWater->setVisible(false);
    jug->addChild(jugWater, -1);
    // The two frames alternate from the start, while the water is still hidden, so water() has
    // only to show it.
    jugWater->runAction(
        act::loop(act::frames({"SRPot_JugWater2.png", "SRPot_JugWater1.png"}, kJugWaterFrame, 1)));

    // The old plant is taken only where it stands: once dropped it glides
    // into the bucket and then waits hidden in the pot as the planted plant,
    // until the shovel has come in.
    drag(kPlantOut, {plant})
        .idle()
        .when([this](int) { return plant->isVisible(); })
        .onto(bucket[1])
        .hit([this](int, int) { plantInBucket(); })
        .missed([this](int) { handHint(kMissHintDelay, kPlantHint); });
    // The shovel: filled at the first clay bucket only while empty, emptied
    // over the pot only while loaded; any other drop is no hit.
    drag(kShovel, {shovel})
        .onto({clay[1], plant},
              [this](int, int target) {
                  // Targets count from 1 in the order listed: 1 is the clay bucket, 2 the plant's
                  // place in the pot. A loaded shovel over the bucket compares kLoaded with kEmpty
                  // and is no hit; an emptied one matches neither target.
                  return shovel->getOpacity() == (target == 1 ? kEmpty : kLoaded);
              })
        .hit([this](int, int target) {
            if (target == 1)
                fillShovel();
            else
                emptyShovel();
        })
        .missed([this](int) {
            const HintPath& h = shovel->getOpacity() == kLoaded ? kToPotHint : kToClayHint;
            handHint(kMissHintDelay, h);
        });
    // The target is the hidden `plant`, which plantInBucket() has already moved to the planted
    // place.
    drag(kNewPlant, {newPlant})
        .idle()
        .onto(plant)
        .hit([this](int, int) { plantNewPlant(); })
        .missed([this](int) { handHint(kMissHintDelay, kNewPlantHint); });
    // A touch anywhere takes the jug, which jumps to the finger at the
    // first move.
    drag(kJug, {jug})
        .anyTouch()
        .idle()
        .mark(kJugReady)
        .onto(plant)
        .hit([this](int, int) { water(); })
        .missed([this](int) { handHint(kMissHintDelay, kJugHint); });
    return true;
}

// Counted from the drop, the plant reaches the bucket at 0.2 s and the smaller copy appears there.
// The bucket leaves from 0.5 to 1 s, and clay and shovel slide in from 1.3 to 1.8 s, when the
// shovel step opens and its hint is due.
void PotTask::plantInBucket() {
    levelkit::playLater(room().background, 0.2f, "put_plant_in_bucket.mp3");
    // The sprite is hidden before it gets its new picture and place, so the child does not see the
    // new plant turn up in the pot too early.
    plant->runAction(act::seq(
        act::moveTo(0.2f, bucket[2]->getPosition()), act::hide(), act::place(pt(kOldPlant.spot)),
        act::call([this] { plant->setTexture(kPlantPicture); }), act::place(pt(kPlanted))));
    bucket[2]->runAction(act::seq(act::wait(0.2f), act::show()));
    for (int k = 1; k <= 3; ++k) {
        bucket[k]->runAction(
            act::seq(act::wait(0.5f),
                     act::backIn(act::moveTo(0.5f, offBoard(kBucketSpots[k - 1], kOffBoard)))));
        clay[k]->runAction(
            act::seq(act::wait(1.3f), act::backOut(act::moveTo(0.5f, pt(kClaySpots[k - 1])))));
    }
    shovel->runAction(act::seq(act::wait(1.3f), act::backOut(act::moveTo(0.5f, pt(kShovelRest))),
                               act::call([this] {
                                   step = kShovel;
                                   levelkit::playOnce("add fertilizer in the pot.mp3");
                               })));
    handHint(1.8f, kToClayHint);
}

// The state changes at the drop, before the shovel moves, so another drop on the clay is refused
// while the animation runs. The load appears at 0.3 s, as the shovel reaches the clay, and the
// shovel is back at its rest place at 0.8 s.
void PotTask::fillShovel() {
    shovel->setOpacity(kLoaded);
    shovel->runAction(act::seq(act::moveTo(0.3f, pt(kShovelAtClay)), act::wait(0.2f),
                               act::moveTo(0.3f, pt(kShovelRest))));
    shovelLoad->runAction(act::seq(act::wait(0.3f), act::show()));
    handHint(0.3f, kNewPlantHint);
}

// Counted from the drop, the shovel is over the pot at 0.3 s, back at rest at 0.8 s and gone at
// 1.3 s. The clay buckets leave from 1.5 to 2.5 s, and then the new plant slides in.
void PotTask::emptyShovel() {
    shovel->setOpacity(kEmptied);
    levelkit::playLater(room().background, 0.3f, "add_fertilizer.mp3");
    shovel->runAction(act::seq(act::moveTo(0.3f, pt(kShovelAtPot)), act::wait(0.2f),
                               act::moveTo(0.3f, pt(kShovelRest)),
                               act::moveTo(0.5f, offBoard(kShovelRest, kOffBoard))));
    shovelLoad->runAction(act::seq(act::wait(0.3f), act::hide()));
    // The clay in the pot appears at the 0.3 s at which the load hides, then sinks from y 341 to
    // 205 in 0.5 s. It was added before the pot, so the pot's picture covers it.
    potSoil->runAction(act::seq(act::wait(0.3f), act::show(), act::moveTo(0.5f, pt(kPotSoilIn))));
    for (int k = 1; k <= 3; ++k)
        clay[k]->runAction(
            act::seq(act::wait(1.5f),
                     act::backOut(act::moveTo(1.f, offBoard(kClaySpots[k - 1], kOffBoard)))));
    // The next step opens at 2.5 + 1 = 3.5 s, when the plant has come to rest and can be taken.
    newPlant->runAction(act::seq(act::wait(2.5f), act::backOut(act::moveTo(1.f, pt(kNewPlantRest))),
                                 act::call([this] { step = kNewPlant; })));
    handHint(3.5f, kToPotHint);
}

// The dragged plant shrinks away at 0.3 s, just as the hidden `plant` shows in its place. The jug
// step opens at that moment, but the jug slides until 0.8 s and its drag asks for an idle one.
void PotTask::plantNewPlant() {
    levelkit::playLater(room().background, 0.3f, "put_new_plant_into_pot.mp3");
    newPlant->runAction(act::seq(act::moveTo(0.3f, plant->getPosition()), act::scaleTo(0.f, 0.f)));
    plant->runAction(act::seq(act::wait(0.3f), act::show(), act::call([this] { step = kJug; })));
    jug->runAction(act::seq(act::wait(0.3f), act::moveTo(0.5f, pt(kJugRest)), act::call([] {
                                levelkit::playOnce("add some water in the plant.mp3");
                            })));
    handHint(1.8f, kJugHint);
}

// Marking the jug used at once matters because its drag accepts a touch anywhere: it no longer
// matches kJugReady and is not taken again while it pours.
void PotTask::water() {
    level().playWorkSound(kWaterSound);
    jug->setOpacity(kJugUsed);
    jug->runAction(
        act::seq(act::moveTo(0.3f, pt(kJugPouring)), act::wait(kPouring), act::fadeOut(0.5f)));
    // Uses the jug's times, so the water starts when the jug is in place at 0.3 s and both fade
    // from 4.3 s. It runs beside the frame loop begun in build().
    jugWater->runAction(
        act::seq(act::wait(0.3f), act::show(), act::wait(kPouring), act::fadeOut(0.5f)));
    end(kEnd);
}

}  // namespace second_room_repair
