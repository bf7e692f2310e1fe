#include "levels/cleaning/garage_cleaning/SkateboardTask.h"

#include "engine/Act.h"
#include "engine/Log.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

// The tools in step order (the rinse is a second spray); the bottle is
// held as its pouring picture.
constexpr ToolPlaces<4> kPlaces{{{{840, 251}, {1500, 251}},
                                 {{840, 200}, {1500, 240}},
                                 {{868, 119}, {1500, 220}},
                                 {{840, 251}, {1500, 251}}}};
constexpr Vec2 kPouringRest{840, 220};
constexpr Vec2 kHintTo{566, 240};
constexpr Vec2 kFirstHintTo{566, 373};
// The first spray stands off the finger, its nozzle further down (board
// units, times sx and sy).
constexpr Vec2 kFirstSprayAt{-40, 100};
constexpr Vec2 kFirstSprayTip{-50, 200};

constexpr Vec2 kWaterAt[] = {{588, 316}, {633, 275}, {579, 257}, {627, 198}, {524, 241},
                             {559, 188}, {620, 133}, {461, 202}, {483, 130}, {562, 93},
                             {658, 99},  {392, 180}, {415, 115}, {475, 82},  {377, 84},
                             {653, 362}, {543, 362}, {510, 296}, {663, 221}, {451, 151},
                             {656, 168}, {484, 236}, {375, 133}, {698, 103}, {506, 166}};
constexpr Vec2 kFoamAt[] = {{558, 354}, {606, 334}, {663, 361}, {651, 295}, {588, 289}, {541, 296},
                            {530, 249}, {589, 245}, {648, 248}, {655, 193}, {605, 196}, {555, 206},
                            {496, 210}, {446, 199}, {392, 187}, {515, 166}, {577, 153}, {642, 145},
                            {464, 160}, {415, 150}, {383, 111}, {416, 81},  {452, 105}, {507, 118},
                            {553, 117}, {576, 91},  {491, 80},  {623, 112}, {675, 111}, {651, 80}};
// The soap drops and the arrows over their places (the arrows stand where
// the rows say, on the board).
struct SoapRow {
    Vec2 drop;
    Vec2 arrow;
};
constexpr SoapRow kSoap[] = {{{566, 332}, {566, 365}},
                             {{637, 256}, {632, 300}},
                             {{539, 235}, {538, 275}},
                             {{455, 140}, {453, 183}},
                             {{638, 147}, {632, 183}}};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.5f, 0.5f);

}  // namespace

bool SkateboardTask::build() {
    addScaled("GC_SKating_clean_bg.png", {512, 384});
    addMarker({512, 384}, 0.7f, 100);
    addScaled("GC_clean_Skatting.png", {527, 232});
    dirt = addScaled("GC_dirty_SKatting.png", {527, 232});
    addFaded(water, "WaterDrop.png", kWaterAt);
    tools[kSpray] = addScaled("Layer_tool_4_1.png", kPlaces[kSpray].away, 0.8f, 100);
    sprayWater = addSprayWater(tools[kSpray]);
    tools[kBottle] = addScaled("GC_liquid_bottle.png", kPlaces[kBottle].away, 0.8f, 100);
    pouring = addHidden("Layer_tool_3_1.png", {840, 240}, 0.8f, 100);
    tools[kSponge] = addScaled("GC_Dust_clean_sponge.png", {1500, 200}, 1.f, 100);
    tools[kRinse] = addScaled("Layer_tool_4_1.png", kPlaces[kRinse].away, 0.8f, 100);
    rinseWater = addSprayWater(tools[kRinse]);
    addFaded(foam, "foge.png", kFoamAt);
    for (const SoapRow& spot : kSoap) {
        addDropArrow(spot.arrow, 0.5f);
        addPourDrop("LiquidDrop.png", spot.drop);
    }
    if (sprayWater == nullptr || rinseWater == nullptr) return false;

    // Each tool at its own step: the touch is tested on the tool, which is
    // spent while it is held; the bottle is held as its pouring picture.
    // Let go, a tool stops and goes back to its rest, wearing its mark
    // again at once (the bottle once it is back). The spray's hand hint
    // stays until the spray moves.
    constexpr int kEach = kKeepsHint | kSpends | kStopsAtEnd;
    constexpr levelkit::ReturnMove kSnapBack{0.f, 0.1f, 0.f, {}, 0.f, false};
    const GarageToolRow<SkateboardTask> rows[] = {
        {kSpray,
         tools[kSpray],
         nullptr,
         kAvailable,
         kPlaces[kSpray].rest,
         kSnapBack,
         &SkateboardTask::spray,
         {kEach | kRestsOnMiss | kPlacedByMove, sprayWater}},
        {kBottle,
         tools[kBottle],
         pouring,
         kAvailable,
         kPouringRest,
         {0.f, 0.2f, 0.f, {}, 0.f, true},
         &SkateboardTask::pour,
         {kEach | kHidesHint | kStopsTouched | kShowsArrows},
         &SkateboardTask::takePouring,
         &SkateboardTask::bottleBack},
        {kSponge,
         tools[kSponge],
         nullptr,
         kAvailable,
         kPlaces[kSponge].rest,
         {0.1f, 0.5f, 0.f, {}, 0.f, false},
         &SkateboardTask::rub,
         {kEach | kHidesHint | kRestsOnMiss}},
        {kRinse,
         tools[kRinse],
         nullptr,
         kAvailable,
         kPlaces[kRinse].rest,
         kSnapBack,
         &SkateboardTask::rinse,
         {kEach | kHidesHint | kRestsOnMiss, rinseWater}},
    };
    addTools(rows, kBottle);
    return true;
}

void SkateboardTask::takePouring(Vec2) {
    tools[kBottle]->setVisible(false);
    pouring->setVisible(true);
}

void SkateboardTask::bottleBack() {
    tools[kBottle]->setPosition(pt(kPlaces[kBottle].rest));
    tools[kBottle]->setVisible(true);
    tools[kBottle]->setOpacity(kAvailable);
}

void SkateboardTask::open() {
    handHint(0.5f, pt(kPlaces[kSpray].rest), pt(kFirstHintTo));
    runAction(act::seq(
        act::wait(0.3f), act::call([] { levelkit::playOnce("skating-is-very-dirty.mp3"); }),
        act::scaleTo(0.2f, 1.f), act::call([this] {
            voiceLater(2.68f, "apply water spray on skatting.mp3");
            step = kSpray;
            tools[kSpray]->runAction(act::backIn(act::moveTo(0.4f, pt(kPlaces[kSpray].rest))));
        })));
}

// Step 1: every move over the board adds 2 to every drop still at 251 or
// less; the move that brings one to 255 ends the step (they all rise
// together).
void SkateboardTask::spray(Vec2 p) {
    placeOff(tools[kSpray], p, kFirstSprayAt);
    placeOff(marker, p, kFirstSprayTip);
    hint().HideHandHint();
    if (!levelkit::boxesMeet(marker, dirt)) return;
    sprayFrames(tools[kSpray]);
    level().playWorkSound(kSpraySound);
    bool full = false;
    for (Sprite* drop : water) {
        if (drop->getOpacity() > 251) continue;
        int o = drop->getOpacity() + 2;
        if (o > 249) {
            o = 255;
            full = true;
        }
        drop->setOpacity(static_cast<std::uint8_t>(o));
    }
    if (!full || sprayDone_) return;
    sprayDone_ = true;
    endStep();
    sprayWater->stopSystem();
    level().resetSndLater(0.1f);
    tools[kSpray]->runAction(act::moveTo(0.7f, pt(kPlaces[kSpray].away)));
    scheduleOnce(&SkateboardTask::func_skatting_liquidbottle, 0.7f);
}

// The next tool comes in by `move` while `voice` waits half a second; the
// hand shows the way from `hintFrom` to the board.
void SkateboardTask::bringIn(int n, Sprite* tool, engine::FiniteTimeAction* move, const char* voice,
                             Vec2 hintFrom) {
    voiceLater(0.5f, voice);
    step = n;
    tool->runAction(move);
    hint().HideHandHint();
    handHint(0.4f, pt(hintFrom), pt(kHintTo));
}

void SkateboardTask::func_skatting_liquidbottle() {
    bringIn(kBottle, tools[kBottle], act::moveTo(0.5f, pt(kPlaces[kBottle].rest)),
            "Add Liquid drops on skating.mp3", kPouringRest);
}

// Step 2: the pouring bottle pours every soap place under its spout; the
// hand waits while a drop falls.
void SkateboardTask::pour(Vec2 p) {
    pourAt(p, pouring, 0.2f, 0.2f, [this] { dropCheck(); });
}

void SkateboardTask::dropCheck() {
    if (step != kBottle) return;
    if (!allAt(pourDrops, kUsed)) {
        holdAgain(pouring);
        return;
    }
    endStep();
    pouring->stopAllActions();
    pouring->runAction(act::seq(act::moveTo(0.2f, pt(kPouringRest)), act::hide(), act::call([this] {
                                    tools[kBottle]->setVisible(true);
                                    tools[kBottle]->runAction(
                                        act::moveTo(0.3f, pt(kPlaces[kBottle].away)));
                                    level().resetSndLater(0.6f);
                                    scheduleOnce(&SkateboardTask::func_skatting_sponge, 1.f);
                                })));
}

void SkateboardTask::func_skatting_sponge() {
    bringIn(kSponge, tools[kSponge], act::moveTo(0.4f, pt(kPlaces[kSponge].rest)),
            "Rub Brush on Skatting.mp3", kPlaces[kSponge].rest);
}

// Step 3: the sponge raises every foam patch under it by 15 (255 once above
// 224) and wipes away the drops it passes.
void SkateboardTask::rub(Vec2 p) {
    placeOff(marker, p, kSpongeTip);
    raiseFoam(marker, kSpongeSound, 15, 224);
    for (Sprite* drop : pourDrops)
        if (levelkit::boxesMeet(drop, marker)) drop->setScale(0.f);
    for (Sprite* drop : water)
        if (levelkit::boxesMeet(drop, marker)) drop->setScale(0.f);
    if (!allAt(foam, 255)) return;
    endStep();
    level().resetSndLater(0.3f);
    leave(tools[kSponge], kPlaces[kSponge], {0.3f, 0.5f, 0.1f, 0.7f, 0.f}, [this] {
        for (Sprite* drop : water) drop->setScale(0.f);
        func_skatting_pop_bubble_spray();
    });
}

void SkateboardTask::func_skatting_pop_bubble_spray() {
    bringIn(kRinse, tools[kRinse], act::backIn(act::moveTo(0.5f, pt(kPlaces[kRinse].rest))),
            "Wash Skating.mp3", kPlaces[kRinse].rest);
}

// Step 4: the spray sounds wherever it goes; it takes 30 off every foam
// patch under its nozzle and 2 off the dirt. The step ends with the foam.
void SkateboardTask::rinse(Vec2 p) {
    placeOff(marker, p, kSprayTip);
    hint().HideHandHint();
    level().playWorkSound(kSpraySound);
    for (Sprite* patch : foam) {
        if (!levelkit::boxesMeet(patch, marker)) continue;
        sprayFrames(tools[kRinse]);
        const int o = patch->getOpacity();
        patch->setOpacity(static_cast<std::uint8_t>(o > 30 ? o - 30 : 0));
    }
    if (levelkit::boxesMeet(marker, dirt) && dirt->getOpacity() != 0) {
        const int o = dirt->getOpacity();
        dirt->setOpacity(static_cast<std::uint8_t>(o > 2 ? o - 2 : 0));
        if (o > 2) engine::log("value of dirt opactiy is-->%d", o - 2);
    }
    if (!allAt(foam, 0)) return;
    endStep();
    rinseWater->stopSystem();
    level().resetSndLater(0.1f);
    tools[kRinse]->runAction(act::seq(act::moveTo(0.5f, pt(kPlaces[kRinse].away)), act::wait(0.5f),
                                      act::call([this] { func_skatting_lyr_done(); })));
}

void SkateboardTask::func_skatting_lyr_done() {
    finish(
        kEnd, [this] { button()->setOpacity(kTakenOrDone); },
        [this] {
            button()->setTexture("GC_Skating_after_clean_button.png");
            arrow()->setScale(0.f);
        });
}

}  // namespace garage_cleaning
