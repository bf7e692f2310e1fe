/*
 * Washes the car in four steps: soap drops, sponge, water spray and towel. Each func_popcar method
 * starts a step by setting step, bringing its tool in from the right and showing the hand. The
 * matching work method, pour, rub, spray or wipe, then runs with the finger's position and returns
 * early until all its sprites have reached their final mark. It then sends the tool away, and the
 * end of that move starts the next step. Each step relies on what the one before left: rub raises
 * the foam that spray removes, and spray leaves the water that wipe dries.
 */
#include "levels/cleaning/garage_cleaning/CarTask.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

// The tools in step order; the sponge waits in its bucket.
constexpr ToolPlaces<4> kPlaces{{{{952, 121}, {1500, 121}},
                                 {{937, 65}, {1500, 65}},
                                 {{887, 165}, {1500, 165}},
                                 {{948, 116}, {1500, 116}}}};
constexpr Vec2 kHintTo{565, 399};
constexpr int kToolZ = 10;

constexpr Vec2 kSoapAt[] = {{197, 376}, {342, 299}, {198, 280}, {390, 400}, {531, 337},
                            {521, 217}, {534, 464}, {662, 417}, {688, 296}, {824, 380},
                            {447, 352}, {730, 362}, {781, 302}, {474, 454}, {297, 363}};
constexpr float kSoapArrowAbove = 45.f;
// Foam and water spread over the car body.
constexpr Vec2 kFoamAt[] = {
    {532, 207}, {470, 198}, {451, 243}, {495, 285}, {535, 257}, {105, 230}, {179, 230}, {252, 230},
    {326, 230}, {399, 230}, {473, 230}, {547, 230}, {620, 230}, {694, 230}, {767, 230}, {841, 230},
    {105, 292}, {179, 292}, {252, 292}, {326, 292}, {399, 292}, {473, 292}, {547, 292}, {620, 292},
    {694, 292}, {767, 292}, {841, 292}, {105, 354}, {179, 354}, {252, 354}, {326, 354}, {399, 354},
    {473, 354}, {547, 354}, {620, 354}, {694, 354}, {767, 354}, {841, 354}, {105, 417}, {179, 417},
    {252, 417}, {326, 417}, {399, 417}, {473, 417}, {547, 417}, {620, 417}, {694, 417}, {767, 417},
    {841, 417}, {105, 479}, {179, 479}, {252, 479}, {326, 479}, {399, 479}, {473, 479}, {547, 479},
    {620, 479}, {694, 479}, {767, 479}, {841, 479},
};
constexpr Vec2 kWaterAt[] = {
    {329, 233}, {237, 252}, {158, 290}, {229, 373}, {323, 373}, {158, 240}, {271, 240}, {384, 240},
    {496, 240}, {609, 240}, {722, 240}, {835, 240}, {198, 317}, {311, 317}, {424, 317}, {536, 317},
    {649, 317}, {762, 317}, {835, 317}, {158, 395}, {271, 395}, {384, 395}, {496, 395}, {609, 395},
    {722, 395}, {835, 395}, {198, 472}, {311, 472}, {424, 472}, {536, 472},
};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.1f, 1.f);

}  // namespace

bool CarTask::build() {
    addScaled("GC_pop_car_clean_bg.png", {512, 384});
    addMarker();
    bubbles = addScaled("GC_pop_car_withbubble.png", {469, 325});
    tools[kSpray] = addScaled("Layer_tool_4_1.png", {1500, 200}, 0.8f, kToolZ);
    tools[kBottle] = addScaled("GC_liquid_bottle.png", {1500, 200}, 0.8f, kToolZ);
    const Vec2 bucketAway = kPlaces[kSponge].away;
    // Back, sponge and front share one z-order, so the order of adding puts the sponge between the
    // two halves of the bucket.
    bucketBack = addScaled("Bucket_Back.png", bucketAway, 1.f, kToolZ);
    tools[kSponge] = addScaled("GC_Dust_clean_sponge.png", bucketAway, 1.f, kToolZ);
    bucketFront = addScaled("Bucket_Front.png", bucketAway, 1.f, kToolZ);
    tools[kTowel] = addScaled("GC_Foam_towel.png", bucketAway, 1.f, kToolZ);
    addPourSpots("LiquidDrop.png", 1.f, kSoapAt, kSoapArrowAbove, 0.45f);
    addFaded(foam, "foge.png", kFoamAt);
    addFaded(water, "WaterDrop.png", kWaterAt);
    sprayWater = addSprayWater(tools[kSpray]);
    // Without the water effect the spray step cannot work, so the build fails.
    if (sprayWater == nullptr) return false;

    // The touch is tested on what the child takes (the sponge comes out of
    // the bucket's front), at any step: a ready tool that is not due takes
    // the touch from the later ones.
    constexpr levelkit::ReturnMove kLater{0.1f, 0.5f, 0.f, {}, 0.f, false};
    const GarageToolRow<CarTask> rows[] = {
        {kBottle,
         tools[kBottle],
         nullptr,
         kAvailable,
         kPlaces[kBottle].rest,
         {0.f, 0.5f, 0.1f, kAvailable, 0.5f, false},
         &CarTask::pour,
         {kFirstDue | kSpends | kShowsArrows | kHidesArrowsOnMiss, nullptr, "Layer_tool_3_1.png",
          "GC_liquid_bottle.png"}},
        {kSponge,
         bucketFront,
         tools[kSponge],
         kAvailable,
         kPlaces[kSponge].rest,
         {0.1f, 0.5f, 0.f, {}, 0.f, true},
         &CarTask::rub,
         {kFirstDue | kAtFinger}},
        {kSpray,
         tools[kSpray],
         nullptr,
         kAvailable,
         kPlaces[kSpray].rest,
         kLater,
         &CarTask::spray,
         {kFirstDue, sprayWater}},
        {kTowel,
         tools[kTowel],
         nullptr,
         kAvailable,
         kPlaces[kTowel].rest,
         kLater,
         &CarTask::wipe,
         {kFirstDue}},
    };
    addTools(rows, kBottle);
    return true;
}

void CarTask::open() {
    // The first tool is called in after 1 s: 0.2 s of waiting, 0.5 s of growing and 0.3 s of rest.
    runAction(act::seq(act::wait(0.2f),
                       act::call([] { levelkit::playOnce("ohcar-is-looking-so-messy.mp3"); }),
                       act::backIn(act::scaleTo(0.5f, 1.f)), act::wait(0.3f),
                       act::call([this] { func_popcar_liquid_btl(); })));
}

void CarTask::func_popcar_liquid_btl() {
    voiceLater(0.5f, "Apply Some liquid Drops.mp3");
    // Step is set before the bottle starts to move in, as the other three starts do for their
    // tools.
    step = kBottle;
    tools[kBottle]->runAction(act::moveTo(0.5f, pt(kPlaces[kBottle].rest)));
    handHint(0.5f, pt(kPlaces[kBottle].rest), pt(kHintTo));
}

void CarTask::func_popcar_sponge() {
    voiceLater(0.5f, "Rub Sponge on the car.mp3");
    step = kSponge;
    bucketBack->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].rest)));
    bucketFront->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].rest)));
    // The sponge reaches its place in 0.3 s, ahead of the bucket's 0.5 s, and is then hidden. The
    // player touches the bucket's front, and the sponge is what comes out.
    tools[kSponge]->runAction(act::seq(act::moveTo(0.3f, pt(kPlaces[kSponge].rest)), act::hide()));
    handHint(0.5f, pt(kPlaces[kSponge].rest), pt(kHintTo));
}

void CarTask::func_popcar_waterspray() {
    voiceLater(0.5f, "Wash Car.mp3");
    step = kSpray;
    handHint(0.6f, pt(kPlaces[kSpray].rest), pt(kHintTo));
    tools[kSpray]->runAction(act::moveTo(0.5f, pt(kPlaces[kSpray].rest)));
}

void CarTask::func_popcar_towel() {
    voiceLater(0.5f, "Wipe Water Drops.mp3");
    step = kTowel;
    handHint(0.6f, pt(kPlaces[kTowel].rest), pt(kHintTo));
    tools[kTowel]->runAction(act::moveTo(0.5f, pt(kPlaces[kTowel].rest)));
}

void CarTask::pour(Vec2 p) {
    pourAndHoldAgain(p, tools[kBottle], kBottle);
    // The step goes on until every soap spot is used.
    if (!allAt(pourDrops, kUsed)) return;
    endStep();
    level().resetSndLater(0.1f);
    // The bottle may still wear its pouring picture, so the resting one is put back before it
    // leaves.
    tools[kBottle]->setTexture("GC_liquid_bottle.png");
    leave(tools[kBottle], kPlaces[kBottle], {0.2f, 0.5f, 0.3f, 0.5f, 0.5f},
          [this] { func_popcar_sponge(); });
}

void CarTask::rub(Vec2 p) {
    placeOff(marker, p, kSpongeTip);
    // Soap drops under the sponge itself are rubbed away, while the foam rises around the marker
    // at the sponge's tip. Only the foam decides when the step ends.
    for (Sprite* drop : pourDrops)
        if (levelkit::boxesMeet(drop, tools[kSponge])) drop->setScale(0.f);
    raiseFoam(marker, kSpongeSound, 44, 219);
    if (!allAt(foam, 255)) return;
    endStep();
    // The mark goes on the bucket's front, since that is the sprite the touch is tested on.
    bucketFront->setOpacity(kTakenOrDone);
    level().resetSndLater(0.1f);
    // The bucket leaves after the sponge is back in it and hidden, so the two go out as one.
    tools[kSponge]->runAction(act::seq(act::moveTo(0.5f, pt(kPlaces[kSponge].rest)), act::hide(),
                                       act::call([this] { removeBucket(); })));
}

void CarTask::removeBucket() {
    bucketFront->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].away)));
    bucketBack->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].away)));
    // The bucket needs 0.5 s to leave, so the spray starts coming in 0.1 s before it is gone.
    scheduleOnce(&CarTask::func_popcar_waterspray, 0.4f);
}

void CarTask::spray(Vec2 p) {
    placeOff(marker, p, kSprayTip);
    if (levelkit::boxesMeet(marker, bubbles)) {
        const int o = bubbles->getOpacity();
        // The bubble layer hardly fades at first and then goes at once: 255, 253, 251, 249, then
        // 0. The threshold also keeps the subtraction from going below 0, which would wrap round
        // in eight bits.
        bubbles->setOpacity(static_cast<std::uint8_t>(o > 250 ? o - 2 : 0));
    }
    for (Sprite* patch : foam) {
        if (!levelkit::boxesMeet(patch, marker)) continue;
        sprayFrames(tools[kSpray]);
        level().playWorkSound(kSpraySound);
        const int o = patch->getOpacity();
        // Three sprayed moves clear a full patch: 255, 211, 167, then 0. Ending on exactly 0
        // matters, because the check below looks for that value.
        patch->setOpacity(static_cast<std::uint8_t>(o > 200 ? o - 44 : 0));
    }
    const bool foamGone = allAt(foam, 0);
    // Water shows wherever the spray passes, whether or not foam is left there.
    for (Sprite* drop : water)
        if (levelkit::boxesMeet(drop, marker)) drop->setOpacity(255);
    if (!foamGone) return;
    endStep();
    tools[kSpray]->setOpacity(kTakenOrDone);
    // Stops new water; particles already in the air live out their time.
    sprayWater->stopSystem();
    // Drops the spray never touched are shown as well, so the towel step starts with all the water
    // on the car.
    for (Sprite* drop : water) drop->setOpacity(255);
    level().resetSndLater(0.1f);
    leave(tools[kSpray], kPlaces[kSpray], {0.2f, 0.5f, 0.2f, 0.5f, 0.3f},
          [this] { func_popcar_towel(); });
}

void CarTask::wipe(Vec2) {
    // The towel only starts a 0.2 s fade on a drop.
    workUnder(water, tools[kTowel], kTowelSound,
              [](Sprite* drop) { drop->runAction(act::fadeTo(0.2f, 0)); });
    // The move that starts the last fade does not end the step yet; a later move finds every drop
    // at 0.
    if (!allAt(water, 0)) return;
    endStep();
    tools[kTowel]->setOpacity(kTakenOrDone);
    level().resetSndLater(0.1f);
    tools[kTowel]->runAction(act::seq(act::wait(0.5f), act::moveTo(0.5f, pt(kPlaces[kTowel].away)),
                                      act::wait(0.2f),
                                      act::call([this] { func_popcar_clean_done(); })));
}

void CarTask::func_popcar_clean_done() {
    // The car gets a new button picture for its clean state in the room.
    finishButton(kEnd, "GC_car_button_2.png", true);
}

}  // namespace garage_cleaning
