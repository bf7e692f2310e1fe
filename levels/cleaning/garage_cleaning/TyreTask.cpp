#include "levels/cleaning/garage_cleaning/TyreTask.h"

#include "engine/Act.h"
#include "engine/Log.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

using engine::Vec2;

constexpr Vec2 kTyreAt{671, 329};
constexpr Vec2 kHintTo{677, 350};
constexpr Vec2 kSprayTip{-40, 85};
constexpr Vec2 kBottleTip{-110, 40};

// A tool, in step order: its picture, where it waits, where it leaves to
// when its step is over and how it goes back to its rest when it is let go.
struct ToolRow {
    const char* picture;
    Vec2 rest;
    Vec2 away;
    levelkit::ReturnMove back;
};
constexpr levelkit::ReturnMove kBackAndShow{0.f, 0.5f, 0.1f, levelkit::kAvailable, 0.5f, false};
constexpr ToolRow kToolRows[TyreTask::kTools] = {
    {"Layer_tool_4_1.png", {898, 453}, {1500, 453}, kBackAndShow},
    {"GC_liquid_bottle.png", {966, 363}, {1500, 240}, kBackAndShow},
    {"brush-01.png", {915, 131}, {1500, 131}, kBackAndShow},
    {"Layer_tool_4_1.png", {898, 453}, {1500, 453}, kBackAndShow},
    {"GC_Foam_towel.png",
     {970, 155},
     {1500, 155},
     {0.f, 0.5f, 0.f, levelkit::kAvailable, 0.2f, false}},
};
constexpr Vec2 kParked{1500, 453};
constexpr float kToolScale = 0.75f;
constexpr int kHeldZ = 100;

constexpr Vec2 kSoapAt[TyreTask::kSoapDrops] = {{672, 526}, {533, 445}, {677, 381}, {829, 421},
                                                {478, 287}, {670, 260}, {837, 250}, {719, 140},
                                                {553, 166}, {612, 289}};
constexpr float kSoapArrowAbove = 45.f;
// Drops spread over the tyre.
constexpr Vec2 kWaterAt[TyreTask::kWaterDrops] = {
    {651, 519}, {726, 485}, {570, 476}, {642, 432}, {728, 410}, {612, 496}, {701, 502}, {784, 474},
    {845, 417}, {869, 342}, {858, 265}, {808, 201}, {730, 162}, {641, 156}, {558, 184}, {497, 241},
    {470, 316}, {484, 393}, {534, 457}, {630, 444}, {715, 443}, {784, 398}, {809, 327}, {781, 257},
    {712, 214}, {627, 215}, {558, 260}, {533, 331}, {561, 401}, {649, 391}, {713, 383}, {746, 334},
    {722, 281}, {660, 265}, {606, 296}, {601, 353}, {664, 348}, {693, 335}, {678, 310}, {649, 323},
};
// An outer ring from the top round to the right, a spiral in to the hub,
// and the gaps along the ring.
constexpr Vec2 kFoamAt[TyreTask::kFoam] = {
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
    marker = addScaled("SRTV_PlugDummy.png", {512, 384}, 0.7f, 100);
    marker->setVisible(false);
    addScaled("GC_pop_tyre_1.png", kTyreAt);
    dirt = addScaled("GC_pop_tyre_2.png", kTyreAt);
    for (int i = 1; i <= kWaterDrops; ++i) {
        water[i] = addScaled("WaterDrop.png", kWaterAt[i - 1]);
        water[i]->setOpacity(0);
    }
    tools[kSpray] = addScaled(kToolRows[0].picture, kParked, kToolScale);
    tools[kBottle] = addScaled(kToolRows[1].picture, kParked, kToolScale);
    for (int i = 1; i <= kSoapDrops; ++i) {
        soap[i] = addScaled("LiquidDrop.png", kSoapAt[i - 1]);
        soap[i]->setVisible(false);
        soapArrows[i] =
            addScaled("hintArrow.png", kSoapAt[i - 1] + Vec2(0, kSoapArrowAbove), 0.45f);
        soapArrows[i]->setVisible(false);
        levelkit::bob(soapArrows[i], kArrowBob);
    }
    tools[kBrush] = addScaled(kToolRows[2].picture, kParked, kToolScale);
    for (int k = 1; k <= kFoam; ++k) {
        foam[k] = addScaled("foge.png", kFoamAt[k - 1]);
        foam[k]->setOpacity(0);
    }
    tools[kRinse] = addScaled(kToolRows[3].picture, kParked, kToolScale);
    tools[kTowel] = addScaled(kToolRows[4].picture, kParked, kToolScale);
    sprayWater = addSprayWater(tools[kSpray]);
    rinseWater = addSprayWater(tools[kRinse]);
    return sprayWater != nullptr && rinseWater != nullptr && addToolRules();
}

// A rule a tool: a touch on a tool that is ready takes it only while its
// step is due (a ready tool that is not due takes the touch from the later
// ones), and never while another is held. Picked, a tool starts its water,
// wears its held picture, shows the drops' arrows or is raised, as its row
// says; let go, it undoes that before it goes back.
bool TyreTask::addToolRules() {
    struct Handling {
        engine::ParticleSystem* water;
        const char* heldLook;
        const char* restLook;
        bool showsArrows;
        bool raised;
        bool shownAtRest;  // its mark is back at once when it is let go
        void (TyreTask::*work)(Vec2);
    };
    const Handling rows[kTools] = {
        {sprayWater, nullptr, nullptr, false, false, false, &TyreTask::spray},
        {nullptr, "Layer_tool_3_1.png", "GC_liquid_bottle.png", true, false, false,
         &TyreTask::pour},
        {nullptr, "brush-02.png", "brush-01.png", false, true, true, &TyreTask::brushAt},
        {rinseWater, nullptr, nullptr, false, true, false, &TyreTask::rinse},
        {nullptr, nullptr, nullptr, false, true, false, &TyreTask::wipe},
    };
    refuseWhileHeld();
    for (int n = kSpray; n <= kTowel; ++n) {
        const Handling row = rows[n - 1];
        Sprite* t = tools[n];
        levelkit::StepRule& rule =
            drag(levelkit::kAnyStep, {t})
                .mark(kAvailable)
                .whenFirst([this, n](int) { return step == n; })
                .pickSound(levelkit::PickSound::None)
                .keepHint()
                .picked([this, t, row](int) {
                    t->stopAllActions();
                    t->setOpacity(kTakenOrDone);
                    hint().HideHandHint();
                    if (row.water != nullptr) row.water->resetSystem();
                    if (row.heldLook != nullptr) t->setTexture(row.heldLook);
                    if (row.showsArrows)
                        for (Sprite* arrow : soapArrows) arrow->setVisible(true);
                    if (row.raised) t->setLocalZOrder(kHeldZ);
                })
                .movingAt([this, work = row.work](int, Vec2 p) { (this->*work)(p); })
                .released([this, t, row](int) {
                    if (row.water != nullptr) row.water->stopSystem();
                    if (row.restLook != nullptr) t->setTexture(row.restLook);
                    if (row.showsArrows)
                        for (Sprite* arrow : soapArrows) arrow->setVisible(false);
                    if (row.shownAtRest) t->setOpacity(kAvailable);
                    t->stopAllActions();
                })
                .backTo(pt(kToolRows[n - 1].rest))
                .back(kToolRows[n - 1].back);
        if (n == kBottle) bottleRule_ = &rule;
    }
    return true;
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
    tools[n]->runAction(act::moveTo(0.5f, pt(kToolRows[n - 1].rest)));
    handHint(hintDelay, pt(kToolRows[n - 1].rest), pt(kHintTo));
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
    t->runAction(
        act::seq(act::wait(0.1f), act::moveTo(0.5f, pt(kToolRows[0].rest)), act::wait(0.2f),
                 act::moveTo(0.5f, pt(kToolRows[0].away)), act::wait(0.3f),
                 act::call([this] { scheduleOnce(&TyreTask::func_pop_tyr_liquid_btl, 1.f); })));
}

void TyreTask::pour(Vec2 p) {
    placeOff(marker, p, kBottleTip);
    for (int i = 1; i <= kSoapDrops; ++i) {
        Sprite* drop = soap[i];
        if (!levelkit::boxesMeet(drop, marker) || drop->getOpacity() != kAvailable) continue;
        held.release();
        GarageTask::pour(drop, soapArrows[i], tools[kBottle], 0.2f, 0.2f,
                         [this] { checkTyreDrops(); });
    }
}

// After each drop has settled: the bottle leaves once all ten are poured
// (only once, however many drops settle together), else it is held again.
void TyreTask::checkTyreDrops() {
    if (step != kBottle) return;
    if (!allAt(soap, kUsed)) {
        held.take(tools[kBottle], 1, bottleRule_);
        return;
    }
    endStep();
    tools[kBottle]->runAction(act::seq(act::moveTo(0.2f, pt(kToolRows[1].rest)), act::wait(0.3f),
                                       act::moveTo(0.5f, pt(kToolRows[1].away)),
                                       act::call([this] { func_pop_tyr_foam_brush(); })));
}

void TyreTask::brush() {
    Sprite* t = tools[kBrush];
    for (Sprite* drop : soap)
        if (levelkit::boxesMeet(drop, t)) drop->setScale(0.f);
    raiseFoam(foam, t, kBrushSound, 15, 224);
    if (!allAt(foam, 255)) return;
    endStep();
    engine::log("in tyre brush done");
    t->setTexture("brush-01.png");
    level().resetSndLater(0.1f);
    t->runAction(act::seq(act::wait(0.2f), act::moveTo(0.5f, pt(kToolRows[2].rest)),
                          act::wait(0.2f), act::moveTo(0.4f, pt(kToolRows[2].away)),
                          act::wait(0.3f), act::call([this] { func_pop_tyr_foam_spray(); })));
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
    tools[kRinse]->runAction(act::seq(act::wait(0.3f), act::moveTo(0.5f, pt(kToolRows[3].rest)),
                                      act::wait(0.3f), act::moveTo(0.5f, pt(kToolRows[3].away)),
                                      act::call([this] { func_pop_tyr_foam_towel(); })));
}

void TyreTask::wipe(Vec2) {
    Sprite* t = tools[kTowel];
    for (Sprite* drop : water) {
        if (!levelkit::boxesMeet(drop, t)) continue;
        level().playWorkSound(kTowelSound);
        const int o = drop->getOpacity();
        drop->setOpacity(static_cast<std::uint8_t>(o > 150 ? o - 100 : 0));
    }
    if (!allAt(water, 0)) return;
    endStep();
    level().resetSndLater(0.1f);
    t->runAction(act::seq(act::moveTo(0.5f, pt(kToolRows[4].rest)), act::wait(0.5f),
                          act::moveTo(0.5f, pt(kToolRows[4].away)), act::wait(0.5f),
                          act::call([this] { func_pop_tyrclean_done(); })));
}

void TyreTask::func_pop_tyrclean_done() {
    finish(kEnd, [this] {
        button()->setTexture("GC_button_tyre_2.png");
        button()->setOpacity(kTakenOrDone);
        arrow()->setScale(0.f);
    });
}

}  // namespace garage_cleaning
