#include "levels/cleaning/garage_cleaning/TyreTask.h"

#include "engine/Act.h"
#include "engine/Log.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

constexpr Vec2 kTyreAt{671, 329};
constexpr Vec2 kHintTo{677, 350};

// A tool, in step order: its picture, where it waits and where it leaves
// to when its step is over, and how it goes back to its rest when it is
// let go.
struct TyreTool {
    const char* picture;
    ToolPlace place;
    levelkit::ReturnMove back;
};
constexpr levelkit::ReturnMove kBackAndShow{0.f, 0.5f, 0.1f, levelkit::kAvailable, 0.5f, false};
constexpr TyreTool kTyreTools[TyreTask::kTools] = {
    {"Layer_tool_4_1.png", {{898, 453}, {1500, 453}}, kBackAndShow},
    {"GC_liquid_bottle.png", {{966, 363}, {1500, 240}}, kBackAndShow},
    {"brush-01.png", {{915, 131}, {1500, 131}}, kBackAndShow},
    {"Layer_tool_4_1.png", {{898, 453}, {1500, 453}}, kBackAndShow},
    {"GC_Foam_towel.png",
     {{970, 155}, {1500, 155}},
     {0.f, 0.5f, 0.f, levelkit::kAvailable, 0.2f, false}},
};
constexpr const TyreTool& tyreTool(int n) {
    return kTyreTools[n - 1];
}
constexpr const ToolPlace& place(int n) {
    return tyreTool(n).place;
}
constexpr Vec2 kParked{1500, 453};
constexpr float kToolScale = 0.75f;
constexpr int kHeldZ = 100;

constexpr Vec2 kSoapAt[] = {{672, 526}, {533, 445}, {677, 381}, {829, 421}, {478, 287},
                            {670, 260}, {837, 250}, {719, 140}, {553, 166}, {612, 289}};
constexpr float kSoapArrowAbove = 45.f;
// Drops spread over the tyre.
constexpr Vec2 kWaterAt[] = {
    {651, 519}, {726, 485}, {570, 476}, {642, 432}, {728, 410}, {612, 496}, {701, 502}, {784, 474},
    {845, 417}, {869, 342}, {858, 265}, {808, 201}, {730, 162}, {641, 156}, {558, 184}, {497, 241},
    {470, 316}, {484, 393}, {534, 457}, {630, 444}, {715, 443}, {784, 398}, {809, 327}, {781, 257},
    {712, 214}, {627, 215}, {558, 260}, {533, 331}, {561, 401}, {649, 391}, {713, 383}, {746, 334},
    {722, 281}, {660, 265}, {606, 296}, {601, 353}, {664, 348}, {693, 335}, {678, 310}, {649, 323},
};
// An outer ring from the top round to the right, a spiral in to the hub,
// and the gaps along the ring.
constexpr Vec2 kFoamAt[] = {
    {667, 525}, {726, 514}, {779, 489}, {826, 451}, {842, 426}, {862, 379}, {869, 329}, {862, 279},
    {842, 232}, {811, 192}, {770, 161}, {722, 142}, {671, 135}, {620, 142}, {572, 161}, {531, 192},
    {500, 232}, {480, 279}, {473, 329}, {480, 379}, {500, 426}, {531, 466}, {572, 497}, {620, 516},
    {671, 471}, {750, 443}, {799, 379}, {806, 302}, {770, 235}, {707, 200}, {637, 204}, {582, 244},
    {560, 305}, {573, 366}, {615, 408}, {671, 419}, {722, 400}, {752, 358}, {755, 309}, {731, 269},
    {692, 249}, {651, 254}, {621, 278}, {611, 312}, {620, 344}, {643, 364}, {671, 368}, {694, 356},
    {705, 337}, {703, 316}, {692, 303}, {678, 299}, {666, 303}, {660, 312}, {662, 320}, {667, 323},
    {671, 321}, {701, 501}, {758, 481}, {805, 441}, {835, 389}, {846, 329}, {835, 269}, {805, 217},
    {758, 177}, {701, 157}, {641, 157}, {584, 177}, {537, 217}, {507, 269}, {496, 329}, {507, 389},
    {537, 441}, {584, 481}, {641, 501},
};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.1f, 1.2f);

}  // namespace

bool TyreTask::build() {
    add("GC_pop_tyre_bg.png", {512, 384});
    addMarker({512, 384}, 0.7f, 100);
    addScaled("GC_pop_tyre_1.png", kTyreAt);
    dirt = addScaled("GC_pop_tyre_2.png", kTyreAt);
    addFaded(water, "WaterDrop.png", kWaterAt);
    tools[kSpray] = addScaled(tyreTool(kSpray).picture, kParked, kToolScale);
    tools[kBottle] = addScaled(tyreTool(kBottle).picture, kParked, kToolScale);
    addPourSpots("LiquidDrop.png", 1.f, kSoapAt, kSoapArrowAbove, 0.45f);
    tools[kBrush] = addScaled(tyreTool(kBrush).picture, kParked, kToolScale);
    addFaded(foam, "foge.png", kFoamAt);
    tools[kRinse] = addScaled(tyreTool(kRinse).picture, kParked, kToolScale);
    tools[kTowel] = addScaled(tyreTool(kTowel).picture, kParked, kToolScale);
    sprayWater = addSprayWater(tools[kSpray]);
    rinseWater = addSprayWater(tools[kRinse]);
    if (sprayWater == nullptr || rinseWater == nullptr) return false;

    // A touch on a ready tool is the tool's at any step: one that is not
    // due takes the touch from the later ones. Picked, a tool is spent and
    // the hand goes; the brush, the rinse and the towel rise over the tyre.
    constexpr int kEach = kFirstDue | kKeepsHint | kHidesHint | kSpends | kStopsAtEnd;
    const auto tool = [this](int n, void (TyreTask::*work)(Vec2), ToolCare care,
                             void (TyreTask::*taken)(Vec2)) {
        const TyreTool& row = tyreTool(n);
        return GarageToolRow<TyreTask>{n,        tools[n], nullptr, kAvailable, row.place.rest,
                                       row.back, work,     care,    taken};
    };
    const GarageToolRow<TyreTask> rows[kTools] = {
        tool(kSpray, &TyreTask::spray, {kEach, sprayWater}, nullptr),
        tool(kBottle, &TyreTask::pour,
             {kEach | kShowsArrows | kHidesArrows, nullptr, "Layer_tool_3_1.png",
              "GC_liquid_bottle.png"},
             nullptr),
        tool(kBrush, &TyreTask::brushAt,
             {kEach | kAvailableAtEnd, nullptr, "brush-02.png", "brush-01.png"}, &TyreTask::raise),
        tool(kRinse, &TyreTask::rinse, {kEach, rinseWater}, &TyreTask::raise),
        tool(kTowel, &TyreTask::wipe, {kEach}, &TyreTask::raise),
    };
    addTools(rows, kBottle);
    return true;
}

// The tool picked is the one due.
void TyreTask::raise(Vec2) {
    tools[step]->setLocalZOrder(kHeldZ);
}

void TyreTask::open() {
    runAction(act::seq(act::wait(0.2f), act::backIn(act::scaleTo(1.f, 1.f)),
                       act::call([this] { startTyreTask(); })));
}

void TyreTask::startTyreTask() {
    levelkit::playOnce("lets-clean-tyre.mp3");
    voiceLater(1.f, "Apply Some Water Drops on Tyre.mp3");
    bringIn(kSpray, 0.6f);
}

// Tool n slides from beyond the edge to its rest point; the hand shows the
// way from there to the tyre.
void TyreTask::bringIn(int n, float hintDelay) {
    step = n;
    tools[n]->runAction(act::moveTo(0.5f, pt(place(n).rest)));
    handHint(hintDelay, pt(place(n).rest), pt(kHintTo));
}

void TyreTask::func_pop_tyr_liquid_btl() {
    levelkit::playOnce("Add Some Liquid Drops_tyre.mp3");
    bringIn(kBottle, 0.5f);
}

void TyreTask::func_pop_tyr_foam_brush() {
    voiceLater(0.5f, "Rub Brush on tyre.mp3");
    bringIn(kBrush, 0.5f);
}

void TyreTask::func_pop_tyr_foam_spray() {
    voiceLater(0.5f, "Wash tyre.mp3");
    bringIn(kRinse, 0.5f);
}

void TyreTask::func_pop_tyr_foam_towel() {
    voiceLater(0.5f, "Wipe water drops from tyre.mp3");
    bringIn(kTowel, 0.5f);
}

void TyreTask::brushAt(Vec2 p) {
    marker->setPosition(p);
    brush();
}

// A spray's tip off the finger wets every drop under it (each asks for the
// spray's sound).
void TyreTask::wet(Vec2 p, Sprite* by) {
    placeOff(marker, p, kSprayTip);
    for (Sprite* drop : water) {
        if (!levelkit::boxesMeet(drop, marker)) continue;
        sprayFrames(by);
        level().playWorkSound(kSpraySound);
        drop->runAction(act::fadeTo(0.5f, 255));
    }
}

void TyreTask::spray(Vec2 p) {
    wet(p, tools[kSpray]);
    if (!allAt(water, 255)) return;
    endStep();
    sprayWater->stopSystem();
    Sprite* t = tools[kSpray];
    t->setOpacity(kTakenOrDone);
    t->stopAllActions();
    level().resetSndLater(0.1f);
    leave(t, place(kSpray), {0.1f, 0.5f, 0.2f, 0.5f, 0.3f},
          [this] { scheduleOnce(&TyreTask::func_pop_tyr_liquid_btl, 1.f); });
}

void TyreTask::pour(Vec2 p) {
    pourAt(p, tools[kBottle], 0.2f, 0.2f, [this] { checkTyreDrops(); });
}

// After each drop has settled: the bottle leaves once all ten are poured
// (only once, however many drops settle together), else it is held again.
void TyreTask::checkTyreDrops() {
    if (step != kBottle) return;
    if (!allAt(pourDrops, kUsed)) {
        holdAgain(tools[kBottle]);
        return;
    }
    endStep();
    leave(tools[kBottle], place(kBottle), {0.f, 0.2f, 0.3f, 0.5f, 0.f},
          [this] { func_pop_tyr_foam_brush(); });
}

void TyreTask::brush() {
    Sprite* t = tools[kBrush];
    for (Sprite* drop : pourDrops)
        if (levelkit::boxesMeet(drop, t)) drop->setScale(0.f);
    raiseFoam(t, kBrushSound, 15, 224);
    if (!allAt(foam, 255)) return;
    endStep();
    engine::log("in tyre brush done");
    t->setTexture("brush-01.png");
    level().resetSndLater(0.1f);
    leave(t, place(kBrush), {0.2f, 0.5f, 0.2f, 0.4f, 0.3f}, [this] { func_pop_tyr_foam_spray(); });
    for (Sprite* drop : water) drop->setOpacity(0);
}

void TyreTask::rinse(Vec2 p) {
    wet(p, tools[kRinse]);
    for (Sprite* patch : foam) {
        if (!levelkit::boxesMeet(patch, marker)) continue;
        const int o = patch->getOpacity();
        patch->setOpacity(static_cast<std::uint8_t>(o > 75 ? o - 45 : 0));
    }
    if (levelkit::boxesMeet(dirt, marker)) {
        const int o = dirt->getOpacity();
        dirt->setOpacity(static_cast<std::uint8_t>(o > 2 ? o - 2 : 0));
    }
    if (!allAt(foam, 0)) return;
    endStep();
    rinseWater->stopSystem();
    level().resetSndLater(0.1f);
    leave(tools[kRinse], place(kRinse), {0.3f, 0.5f, 0.3f, 0.5f, 0.f},
          [this] { func_pop_tyr_foam_towel(); });
}

void TyreTask::wipe(Vec2) {
    Sprite* t = tools[kTowel];
    workUnder(water, t, kTowelSound, [](Sprite* drop) {
        const int o = drop->getOpacity();
        drop->setOpacity(static_cast<std::uint8_t>(o > 150 ? o - 100 : 0));
    });
    if (!allAt(water, 0)) return;
    endStep();
    level().resetSndLater(0.1f);
    leave(t, place(kTowel), {0.f, 0.5f, 0.5f, 0.5f, 0.5f}, [this] { func_pop_tyrclean_done(); });
}

void TyreTask::func_pop_tyrclean_done() {
    finishButton(kEnd, "GC_button_tyre_2.png", false);
}

}  // namespace garage_cleaning
