/*
 * Runs the shutter popup as five tool steps in a fixed order. build creates the sprites and ties
 * each tool to its work method in a table of rows; open then starts the first step. A work method
 * changes the opacity or scale of the sprites its tool meets and reads those values back to learn
 * whether the step is complete, so the sprites themselves hold the progress. On completion it
 * calls endStep and sends the tool off, and a func_popshutter method brings in the next tool
 * through bringIn, which sets step. The spray and the rinse share one sprite and one particle
 * system.
 */
#include "levels/cleaning/garage_cleaning/ShutterTask.h"

#include <cstdint>
#include <vector>

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

// The tools in step order (the rinse is the spray again); the sponge waits
// in its bucket.
constexpr ToolPlaces<5> kPlaces{{{{884, 150}, {1500, 150}},
                                 {{929, 115}, {1500, 115}},
                                 {{952, 65}, {1500, 65}},
                                 {{884, 150}, {1500, 150}},
                                 {{932, 25}, {1500, 25}}}};
constexpr Vec2 kHintTo{510, 335};
constexpr Vec2 kFirstHintTo{500, 357};
constexpr int kToolZ = 50;
// The work sounds of this popup that play longer than the others'.
constexpr levelkit::WorkSoundRow kSpongeScrubSound{"Brush.mp3", 0.69f};
constexpr levelkit::WorkSoundRow kRinseSound{"SPRAY.mp3", 0.69f};
constexpr levelkit::WorkSoundRow kWiperSound{"viper.mp3", 1.08f};

// The dirt patches, and how long the wiper rests after each one before it
// can be taken again.
struct DirtRow {
    Vec2 at;
    float wiperRest;
};
constexpr DirtRow kDirtRows[ShutterTask::kDirt] = {
    {{181, 323}, 2.f}, {{455, 313}, 2.f}, {{720, 323}, 1.f}, {{911, 330}, 1.f}};
// The wiper is tested against a hidden, smaller copy of each patch, shifted left by this much:
// patch 1 stands at x 181, its area at x 136.
constexpr float kDirtAreaLeft = 45.f;
constexpr float kDirtAreaScale = 0.3f;

// The places of the water drops, the liquid drops and (higher) their arrows.
constexpr Vec2 kDropAt[] = {{214, 516}, {682, 198}, {382, 479}, {577, 504}, {800, 519}, {889, 396},
                            {699, 371}, {474, 362}, {288, 362}, {136, 324}, {304, 237}, {550, 251},
                            {804, 269}, {927, 517}, {89, 468},  {143, 169}};
constexpr float kArrowAbove = 35.f;
// Along the top edge, down the left edge, a second row, columns over the
// face from left to right, and the gaps in the middle.
constexpr Vec2 kFoamAt[] = {
    {75, 556},  {147, 555}, {219, 554}, {290, 553}, {362, 552}, {434, 551}, {506, 550}, {578, 550},
    {650, 549}, {722, 548}, {793, 547}, {865, 546}, {937, 545}, {72, 477},  {73, 417},  {72, 357},
    {73, 297},  {72, 237},  {73, 177},  {72, 117},  {195, 497}, {240, 495}, {285, 493}, {329, 491},
    {374, 489}, {419, 487}, {464, 485}, {508, 484}, {553, 482}, {598, 480}, {643, 478}, {687, 476},
    {732, 474}, {777, 472}, {159, 475}, {115, 434}, {125, 370}, {120, 294}, {121, 222}, {121, 154},
    {133, 97},  {170, 450}, {243, 450}, {316, 450}, {170, 395}, {243, 395}, {316, 395}, {170, 340},
    {243, 340}, {316, 340}, {170, 285}, {243, 285}, {316, 285}, {170, 230}, {243, 230}, {316, 230},
    {170, 175}, {243, 175}, {316, 175}, {170, 120}, {243, 120}, {360, 470}, {360, 408}, {360, 346},
    {360, 284}, {360, 222}, {360, 160}, {360, 98},  {408, 470}, {408, 408}, {408, 346}, {408, 284},
    {408, 222}, {408, 160}, {408, 98},  {456, 470}, {456, 408}, {456, 346}, {456, 284}, {456, 222},
    {456, 160}, {456, 98},  {504, 470}, {504, 408}, {504, 346}, {504, 284}, {504, 222}, {504, 160},
    {504, 98},  {552, 470}, {552, 408}, {552, 346}, {552, 284}, {552, 222}, {552, 160}, {552, 98},
    {600, 470}, {600, 408}, {600, 346}, {600, 284}, {600, 222}, {600, 160}, {600, 98},  {648, 470},
    {648, 408}, {648, 346}, {648, 284}, {648, 222}, {648, 160}, {648, 98},  {696, 470}, {696, 408},
    {696, 346}, {696, 284}, {696, 222}, {696, 160}, {696, 98},  {744, 470}, {744, 408}, {744, 346},
    {744, 284}, {744, 222}, {744, 160}, {744, 98},  {792, 470}, {792, 408}, {792, 346}, {792, 284},
    {792, 222}, {792, 160}, {792, 98},  {840, 470}, {840, 408}, {840, 346}, {960, 437}, {955, 382},
    {953, 321}, {951, 260}, {951, 205}, {948, 147}, {956, 100}, {397, 327}, {420, 300}, {440, 270},
    {455, 245}, {470, 220}, {480, 200}, {490, 185}, {495, 175}, {498, 168}, {500, 163}, {502, 159},
};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.2f, 0.5f);

}  // namespace

bool ShutterTask::build() {
    addScaled("Img_popshutter_back_bg.png", {512, 384});
    addMarker({512, 384}, 1.f, 200);
    addScaled("Img_popshutter_whitebg_1.png", {512, 384});
    addScaled("Img_popshutter_shutter.png", {511, 324});
    // Patches and their areas count from 1, as the picture names do, while kDirtRows counts from
    // 0, hence the k - 1 here and in dirtFinished.
    for (int k = 1; k <= kDirt; ++k)
        dirt[k] =
            addScaled(engine::format("Shutter_popdirt_%d.png", k).c_str(), kDirtRows[k - 1].at);
    for (int k = 1; k <= kDirt; ++k)
        dirtAreas[k] = addHidden(engine::format("Shutter_popdirt_%d.png", k).c_str(),
                                 kDirtRows[k - 1].at - Vec2(kDirtAreaLeft, 0), kDirtAreaScale);
    tools[kSpray] = addScaled("Layer_tool_4_1.png", kPlaces[kSpray].away, 0.75f, kToolZ);
    sprayWater = addSprayWater(tools[kSpray]);
    tools[kRinse] = tools[kSpray];  // the rinse is the spray again
    tools[kBottle] = addScaled("GC_liquid_bottle.png", kPlaces[kBottle].away, 0.8f, kToolZ);
    bucketBack = addScaled("Img_popoil_bucket_1.png", kPlaces[kBottle].away, 1.f, kToolZ);
    tools[kSponge] = addHidden("GC_Dust_clean_sponge.png", {1500, 95}, 1.f, kToolZ);
    bucketFront = addScaled("Img_popoil_bucket_1.png", kPlaces[kSponge].away, 1.f, kToolZ);
    addFaded(water, "shutter_waterdrop.png", kDropAt);
    addPourSpots("shutter_liquiddrop.png", 0.85f, kDropAt, kArrowAbove, 0.5f);
    addFaded(foam, "foge.png", kFoamAt);
    tools[kWiper] = addScaled("FRCTablePop_Wiper.png", kPlaces[kWiper].away, 0.75f);
    // The rows below hand this pointer on and later steps call stopSystem on it without a check,
    // so build gives up here when there is no particle system.
    if (sprayWater == nullptr) return false;

    // The sponge is taken from its bucket; the spray is taken again for the
    // rinse while it wears the mark of its second use.
    constexpr levelkit::ReturnMove kBackAndShow{0.f, 0.5f, 0.1f, kAvailable, 0.5f, false};
    // A row gives the step, the sprite that is touched, the sprite held in its place if that is
    // another one, and the opacity mark the tool must wear to be taken. For the sponge the touch
    // is on bucketBack while the hidden sponge is what gets held.
    const GarageToolRow<ShutterTask> rows[] = {
        {kSpray,
         tools[kSpray],
         nullptr,
         kAvailable,
         kPlaces[kSpray].rest,
         kBackAndShow,
         &ShutterTask::spray,
         {kSpends, sprayWater}},
        {kBottle,
         tools[kBottle],
         nullptr,
         kAvailable,
         kPlaces[kBottle].rest,
         kBackAndShow,
         &ShutterTask::pour,
         {kSpends | kShowsArrows | kHidesArrowsOnMiss, nullptr, "Layer_tool_3_1.png",
          "GC_liquid_bottle.png"}},
        {kSponge,
         bucketBack,
         tools[kSponge],
         kAvailable,
         kPlaces[kSponge].rest,
         {0.1f, 0.5f, 0.f, {}, 0.f, true},
         &ShutterTask::rub,
         {kAtFinger}},
        {kRinse,
         tools[kSpray],
         nullptr,
         kWorkedAgain,
         kPlaces[kRinse].rest,
         {0.f, 0.5f, 0.1f, kWorkedAgain, 0.5f, false},
         &ShutterTask::rinse,
         {kSpends, sprayWater}},
        {kWiper,
         tools[kWiper],
         nullptr,
         kAvailable,
         kPlaces[kWiper].rest,
         {0.f, 0.4f, 0.f, kAvailable, 0.1f, false},
         &ShutterTask::wipe,
         {kPlacedByMove}},
    };
    addTools(rows, kBottle);
    return true;
}

// The step is set at once, but the spray starts to slide in after 0.4 seconds and arrives at 0.9;
// its voice is asked for only then, with half a second more to wait.
void ShutterTask::open() {
    handHint(0.5f, pt(kPlaces[kSpray].rest), pt(kFirstHintTo));
    step = kSpray;
    runAction(act::seq(act::wait(0.2f),
                       act::call([] { levelkit::playOnce("lets-clean-the-garage.mp3"); }),
                       act::backIn(act::scaleTo(0.5f, 1.f))));
    tools[kSpray]->runAction(
        act::seq(act::wait(0.4f), act::backIn(act::moveTo(0.5f, pt(kPlaces[kSpray].rest))),
                 act::call([this] { voiceLater(0.5f, "Apply Water spray.mp3"); })));
}

// Common start of the later steps. The slide takes 0.5 seconds and the hand hint is given 0.6, so
// the hand starts from a tool that is already at rest.
void ShutterTask::bringIn(int n, Sprite* tool, Vec2 rest, const char* voice) {
    voiceLater(0.5f, voice);
    step = n;
    tool->runAction(act::moveTo(0.5f, pt(rest)));
    handHint(0.6f, pt(rest), pt(kHintTo));
}

void ShutterTask::func_popshutter_liquidbtl() {
    sprayWater->stopSystem();
    bringIn(kBottle, tools[kBottle], kPlaces[kBottle].rest, "Apply Some liquid Drops.mp3");
}

void ShutterTask::func_popshutter_bucket() {
    bringIn(kSponge, bucketFront, kPlaces[kSponge].rest, "Rub Sponge on the shutter.mp3");
    // The bucket is two sprites with the sponge as a third. All three get the same target and the
    // same half second, so they arrive together; a change to one move has to be made to the
    // others.
    bucketBack->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].rest)));
    tools[kSponge]->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].rest)));
}

void ShutterTask::func_popshutter_waterspray() {
    // The rinse row asks for this mark where the spray row asks for kAvailable. It is what tells
    // the second use of the same sprite from the first.
    tools[kSpray]->setOpacity(kWorkedAgain);
    bringIn(kRinse, tools[kSpray], kPlaces[kRinse].rest, "Wash Shutter.mp3");
}

void ShutterTask::func_popshutter_wiper() {
    sprayWater->stopSystem();
    bringIn(kWiper, tools[kWiper], kPlaces[kWiper].rest, "Wipe Water Drops.mp3");
}

// A pass of the spray, its tip off the finger: every sprite of `group`
// under the tip fades to `to`; once all of them have, the spray leaves the
// board (parked beyond it when `parks` says so) and `next` runs.
template <class Group>
bool ShutterTask::sprayPass(Vec2 p, const Group& group, const levelkit::WorkSoundRow& sound,
                            int to) {
    placeOff(marker, p, kSprayTip);
    level().playWorkSound(sound);
    for (Sprite* s : group) {
        if (!levelkit::boxesMeet(s, marker)) continue;
        sprayFrames(tools[kSpray]);
        s->runAction(act::fadeTo(0.2f, static_cast<std::uint8_t>(to)));
    }
    // The fades started above take 0.2 seconds, so the move that reaches the last sprite still
    // returns false. A later move finds the whole group at the target and ends the step.
    return allAt(group, to);
}

// The slide to rest, the pause, the slide out and the last wait add up to 1.4 seconds before
// `next` runs.
void ShutterTask::sprayLeaves(bool parks, void (ShutterTask::*next)()) {
    level().resetSndLater(0.1f);
    std::vector<engine::FiniteTimeAction*> away{
        act::moveTo(0.5f, pt(kPlaces[kSpray].rest)), act::wait(0.1f),
        act::moveTo(0.5f, pt(kPlaces[kSpray].away)), act::wait(0.3f)};
    // Must come before the call below, so that the spray is parked by the time the next step
    // begins. The first use does not park, because the same sprite slides in again for the rinse.
    if (parks) away.push_back(act::place(levelkit::kParkPosition));
    away.push_back(act::call([this, next] { (this->*next)(); }));
    tools[kSpray]->runAction(act::seq(std::move(away)));
    // The step ends now and not after the departure: the group stays at its target opacity, so
    // another pass would count as complete again and start a second departure.
    endStep();
}

void ShutterTask::spray(Vec2 p) {
    if (sprayPass(p, water, kSpraySound, 255))
        sprayLeaves(false, &ShutterTask::func_popshutter_liquidbtl);
}

void ShutterTask::pour(Vec2 p) {
    pourAndHoldAgain(p, tools[kBottle], kBottle);
    // Each spot counts once its drop wears kUsed; until the last one does, the bottle stays in its
    // step.
    if (!allAt(pourDrops, kUsed)) return;
    endStep();
    // While held the bottle wears its pouring picture, so the standing one is put back before it
    // leaves.
    tools[kBottle]->setTexture("GC_liquid_bottle.png");
    level().resetSndLater(0.1f);
    leave(tools[kBottle], kPlaces[kBottle], {0.2f, 0.5f, 0.3f, 0.5f, 0.5f},
          [this] { func_popshutter_bucket(); });
}

// The finger's point is not needed: the sponge itself follows the finger, and its own box is
// tested instead of the marker's.
void ShutterTask::rub(Vec2) {
    workUnder(pourDrops, tools[kSponge], kSpongeScrubSound,
              [](Sprite* drop) { drop->setScale(0.f); });
    for (Sprite* patch : foam) {
        if (!levelkit::boxesMeet(patch, tools[kSponge])) continue;
        const int o = patch->getOpacity();
        // A patch that starts at 0 goes through 44, 88, 132, 176 and 220, and the sixth touching
        // move sets it to exactly 255, the value the check below waits for.
        patch->setOpacity(static_cast<std::uint8_t>(o <= 219 ? o + 44 : 255));
    }
    // Only the foam decides the end of the step; liquid drops that were missed do not hold it up.
    if (!allAt(foam, 255)) return;
    endStep();
    bucketBack->setOpacity(kTakenOrDone);
    bucketFront->setOpacity(kTakenOrDone);
    level().resetSndLater(0.1f);
    tools[kSponge]->runAction(
        act::seq(act::moveTo(0.5f, pt(kPlaces[kSponge].rest)), act::hide(), act::call([this] {
                     bucketBack->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].away)));
                     bucketFront->runAction(act::moveTo(0.5f, pt(kPlaces[kSponge].away)));
                     // The sponge needs 0.5 seconds to get back into the bucket. The spray is then
                     // called 0.4 seconds later, while the bucket still has 0.1 seconds of its way
                     // out to go.
                     scheduleOnce(&ShutterTask::func_popshutter_waterspray, 0.4f);
                 })));
}

void ShutterTask::rinse(Vec2 p) {
    if (sprayPass(p, foam, kRinseSound, 0)) sprayLeaves(true, &ShutterTask::func_popshutter_wiper);
}

// The wiper slides along a patch once it is on it; only the lowest-numbered
// patch under it is worked in a move.
void ShutterTask::wipe(Vec2 p) {
    Sprite* wiper = tools[kWiper];
    // Working a patch changes the wiper's mark to kTakenOrDone. From then on it keeps its x and
    // follows the finger only up and down, until dirtFinished sends it back and its mark is
    // restored.
    if (wiper->getOpacity() == kAvailable)
        wiper->setPosition(p);
    else
        wiper->setPositionY(p.y);
    for (Sprite* drop : water)
        if (levelkit::boxesMeet(drop, wiper)) drop->setScale(0.f);
    for (int k = 1; k <= kDirt; ++k) {
        // Skips patches the wiper does not touch and those already gone. The opacity test keeps a
        // wiper at 251 or less, such as one still fading back in, from working at all.
        if (!levelkit::boxesMeet(wiper, dirtAreas[k]) || dirt[k]->getOpacity() == 0 ||
            wiper->getOpacity() <= 251)
            continue;
        wiper->setOpacity(kTakenOrDone);
        level().playWorkSound(kWiperSound);
        const int o = dirt[k]->getOpacity();
        // Each move takes 5 off. A patch at 255 is down to 5 after 50 moves, and the 51st hands it
        // to dirtFinished, which fades out the rest.
        if (o > 5)
            dirt[k]->setOpacity(static_cast<std::uint8_t>(o - 5));
        else
            dirtFinished(k);
        break;
    }
    bool clean = true;
    // dirtFinished lets the last patch fade for half a second, so this check does not pass in the
    // call that finished it but in a later one, when the wiper is in use again.
    for (Sprite* patch : dirt) clean = clean && patch->getOpacity() == 0;
    if (!clean) return;
    endStep();
    wiper->setOpacity(kTakenOrDone);
    // Water is not part of the end condition, so drops the wiper never passed are removed here.
    for (Sprite* drop : water) drop->setScale(0.f);
    scheduleOnce(&ShutterTask::func_shutter_done, 0.1f);
}

// Ends the work on patch k and forces a pause: the wiper is let go and has to be picked up again
// for the next patch.
void ShutterTask::dirtFinished(int k) {
    Sprite* wiper = tools[kWiper];
    level().resetSndLater(0.1f);
    // Clears moves and fades still running on the wiper, which would otherwise compete with the
    // return started below.
    wiper->stopAllActions();
    wiper->setOpacity(kUsed);
    held.release();
    dirt[k]->runAction(
        act::seq(act::fadeTo(0.5f, 0), act::wait(0.5f), act::place(levelkit::kParkPosition)));
    // The wiper can be taken again only at kAvailable, so the wait sets the length of the pause:
    // 0.5 + 2 + 0.5 = 3 seconds after patch 1, but 2 seconds after patch 3.
    wiper->runAction(act::seq(act::moveTo(0.5f, pt(kPlaces[kWiper].rest)),
                              act::wait(kDirtRows[k - 1].wiperRest),
                              act::fadeTo(0.5f, kAvailable)));
    Sprite* area = dirtAreas[k];
    // The area is moved away long before the wiper is ready again, so a finished patch cannot be
    // met a second time. The patch itself keeps opacity 0 after it is parked, which the check in
    // wipe relies on.
    area->runAction(act::seq(act::wait(0.2f), act::place(levelkit::kParkPosition)));
}

void ShutterTask::func_shutter_done() {
    finishButton(kEnd, "GC_button_shutter_2.png", true);
}

}  // namespace garage_cleaning
