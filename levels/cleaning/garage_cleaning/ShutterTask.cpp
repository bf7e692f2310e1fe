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

using engine::Vec2;

constexpr Vec2 kSprayRest{884, 150};
constexpr Vec2 kBottleRest{929, 115};
constexpr Vec2 kBucketRest{952, 65};
constexpr Vec2 kWiperRest{932, 25};
constexpr Vec2 kSprayAway{1500, 150};
constexpr Vec2 kBottleAway{1500, 115};
constexpr Vec2 kBucketAway{1500, 65};
constexpr Vec2 kHintTo{510, 335};
constexpr Vec2 kFirstHintTo{500, 357};
constexpr int kToolZ = 50;
constexpr Vec2 kSprayTip{-40, 85};
constexpr Vec2 kBottleTip{-110, 40};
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
constexpr float kDirtAreaLeft = 45.f;
constexpr float kDirtAreaScale = 0.3f;

// The places of the water drops, the liquid drops and (higher) their arrows.
constexpr Vec2 kDropAt[ShutterTask::kDrops] = {
    {214, 516}, {682, 198}, {382, 479}, {577, 504}, {800, 519}, {889, 396}, {699, 371}, {474, 362},
    {288, 362}, {136, 324}, {304, 237}, {550, 251}, {804, 269}, {927, 517}, {89, 468},  {143, 169}};
constexpr float kArrowAbove = 35.f;
// Along the top edge, down the left edge, a second row, columns over the
// face from left to right, and the gaps in the middle.
constexpr Vec2 kFoamAt[ShutterTask::kFoam] = {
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
    marker = addScaled("SRTV_PlugDummy.png", {512, 384}, 1.f, 200);
    marker->setVisible(false);
    addScaled("Img_popshutter_whitebg_1.png", {512, 384});
    addScaled("Img_popshutter_shutter.png", {511, 324});
    for (int k = 1; k <= kDirt; ++k)
        dirt[k] =
            addScaled(engine::format("Shutter_popdirt_%d.png", k).c_str(), kDirtRows[k - 1].at);
    for (int k = 1; k <= kDirt; ++k) {
        dirtAreas[k] = addScaled(engine::format("Shutter_popdirt_%d.png", k).c_str(),
                                 kDirtRows[k - 1].at - Vec2(kDirtAreaLeft, 0), kDirtAreaScale);
        dirtAreas[k]->setVisible(false);
    }
    sprayTool = addScaled("Layer_tool_4_1.png", kSprayAway, 0.75f, kToolZ);
    sprayWater = addSprayWater(sprayTool);
    bottle = addScaled("GC_liquid_bottle.png", kBottleAway, 0.8f, kToolZ);
    bucketBack = addScaled("Img_popoil_bucket_1.png", kBottleAway, 1.f, kToolZ);
    sponge = addScaled("GC_Dust_clean_sponge.png", {1500, 95}, 1.f, kToolZ);
    sponge->setVisible(false);
    bucketFront = addScaled("Img_popoil_bucket_1.png", kBucketAway, 1.f, kToolZ);
    for (int k = 1; k <= kDrops; ++k) {
        water[k] = addScaled("shutter_waterdrop.png", kDropAt[k - 1]);
        water[k]->setOpacity(0);
    }
    for (int k = 1; k <= kDrops; ++k) {
        liquid[k] = addScaled("shutter_liquiddrop.png", kDropAt[k - 1], 0.85f);
        liquid[k]->setVisible(false);
        liquidArrows[k] = addScaled("hintArrow.png", kDropAt[k - 1] + Vec2(0, kArrowAbove), 0.5f);
        liquidArrows[k]->setVisible(false);
        levelkit::bob(liquidArrows[k], kArrowBob);
    }
    for (int k = 1; k <= kFoam; ++k) {
        foam[k] = addScaled("foge.png", kFoamAt[k - 1]);
        foam[k]->setOpacity(0);
    }
    wiper = addScaled("FRCTablePop_Wiper.png", {1500, 25}, 0.75f);
    return sprayWater != nullptr && addToolRules();
}

// One row a tool, in step order: the piece the touch takes (the sponge is
// taken from its bucket), the mark it must wear, where it goes back to when
// it is let go and how, and what a move of it does. A tool is taken only
// while its step is due, and never while another is held.
bool ShutterTask::addToolRules() {
    struct ToolRow {
        int step;
        Sprite* piece;
        int mark;
        Vec2 rest;
        levelkit::ReturnMove back;
        void (ShutterTask::*taken)(Vec2);  // as it is picked, the touch at hand
        void (ShutterTask::*work)(Vec2);   // a move of it
        void (ShutterTask::*letGo)();      // a touch end, before it goes back
        void (ShutterTask::*wentBack)();   // a touch end, once it is on its way
    };
    const ToolRow rows[] = {
        {kSpray,
         sprayTool,
         kAvailable,
         kSprayRest,
         {0.f, 0.5f, 0.1f, kAvailable, 0.5f, false},
         &ShutterTask::takeSpray,
         &ShutterTask::spray,
         &ShutterTask::stopWater,
         nullptr},
        {kBottle,
         bottle,
         kAvailable,
         kBottleRest,
         {0.f, 0.5f, 0.1f, kAvailable, 0.5f, false},
         &ShutterTask::takeBottle,
         &ShutterTask::pour,
         &ShutterTask::emptyBottle,
         &ShutterTask::hideDropArrows},
        {kSponge,
         bucketBack,
         kAvailable,
         kBucketRest,
         {0.1f, 0.5f, 0.f, {}, 0.f, true},
         &ShutterTask::takeSponge,
         &ShutterTask::rub,
         nullptr,
         nullptr},
        {kRinse,
         sprayTool,
         kWorkedAgain,
         kSprayRest,
         {0.f, 0.5f, 0.1f, kWorkedAgain, 0.5f, false},
         &ShutterTask::takeSpray,
         &ShutterTask::rinse,
         &ShutterTask::stopWater,
         nullptr},
        {kWiper,
         wiper,
         kAvailable,
         kWiperRest,
         {0.f, 0.4f, 0.f, kAvailable, 0.1f, false},
         &ShutterTask::takeWiper,
         &ShutterTask::wipe,
         nullptr,
         nullptr},
    };
    refuseWhileHeld();
    for (const ToolRow& row : rows) {
        levelkit::StepRule& rule =
            drag(row.step, {row.piece})
                .mark(row.mark)
                .pickSound(levelkit::PickSound::None)
                .backTo(pt(row.rest))
                .back(row.back)
                .pickedAt([this, taken = row.taken](int, Vec2 p) { (this->*taken)(p); })
                .movingAt([this, work = row.work](int, Vec2 p) { (this->*work)(p); });
        if (row.letGo) rule.released([this, letGo = row.letGo](int) { (this->*letGo)(); });
        if (row.wentBack)
            rule.missed([this, wentBack = row.wentBack](int) { (this->*wentBack)(); });
        if (row.piece == bucketBack) rule.carries({sponge});
        if (row.step == kBottle) bottleRule_ = &rule;
        if (row.step == kWiper) rule.placedByMove();
    }
    return true;
}

void ShutterTask::open() {
    handHint(0.5f, pt(kSprayRest), pt(kFirstHintTo));
    step = kSpray;
    runAction(act::seq(act::wait(0.2f),
                       act::call([] { levelkit::playOnce("lets-clean-the-garage.mp3"); }),
                       act::backIn(act::scaleTo(0.5f, 1.f))));
    sprayTool->runAction(
        act::seq(act::wait(0.4f), act::backIn(act::moveTo(0.5f, pt(kSprayRest))),
                 act::call([this] { voiceLater(0.5f, "Apply Water spray.mp3"); })));
}

void ShutterTask::bringIn(int n, Sprite* tool, Vec2 rest, const char* voice) {
    voiceLater(0.5f, voice);
    step = n;
    tool->runAction(act::moveTo(0.5f, pt(rest)));
    handHint(0.6f, pt(rest), pt(kHintTo));
}

void ShutterTask::func_popshutter_liquidbtl() {
    sprayWater->stopSystem();
    bringIn(kBottle, bottle, kBottleRest, "Apply Some liquid Drops.mp3");
}

void ShutterTask::func_popshutter_bucket() {
    bringIn(kSponge, bucketFront, kBucketRest, "Rub Sponge on the shutter.mp3");
    bucketBack->runAction(act::moveTo(0.5f, pt(kBucketRest)));
    sponge->runAction(act::moveTo(0.5f, pt(kBucketRest)));
}

void ShutterTask::func_popshutter_waterspray() {
    sprayTool->setOpacity(kWorkedAgain);
    bringIn(kRinse, sprayTool, kSprayRest, "Wash Shutter.mp3");
}

void ShutterTask::func_popshutter_wiper() {
    sprayWater->stopSystem();
    bringIn(kWiper, wiper, kWiperRest, "Wipe Water Drops.mp3");
}

void ShutterTask::takeSpray(Vec2) {
    sprayTool->stopAllActions();
    sprayTool->setOpacity(kTakenOrDone);
    sprayWater->resetSystem();
}

void ShutterTask::takeBottle(Vec2) {
    bottle->stopAllActions();
    for (Sprite* arrow : liquidArrows) arrow->setVisible(true);
    bottle->setTexture("Layer_tool_3_1.png");
    bottle->setOpacity(kTakenOrDone);
}

void ShutterTask::takeSponge(Vec2 p) {
    sponge->stopAllActions();
    sponge->setVisible(true);
    sponge->setPosition(p);
}

void ShutterTask::takeWiper(Vec2) {
    wiper->stopAllActions();
}

void ShutterTask::stopWater() {
    sprayWater->stopSystem();
}

void ShutterTask::emptyBottle() {
    bottle->stopAllActions();
    bottle->setTexture("GC_liquid_bottle.png");
}

void ShutterTask::hideDropArrows() {
    for (Sprite* arrow : liquidArrows) arrow->setVisible(false);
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
        sprayFrames(sprayTool);
        s->runAction(act::fadeTo(0.2f, static_cast<std::uint8_t>(to)));
    }
    return allAt(group, to);
}

void ShutterTask::sprayLeaves(bool parks, void (ShutterTask::*next)()) {
    level().resetSndLater(0.1f);
    std::vector<engine::FiniteTimeAction*> away{act::moveTo(0.5f, pt(kSprayRest)), act::wait(0.1f),
                                                act::moveTo(0.5f, pt(kSprayAway)), act::wait(0.3f)};
    if (parks) away.push_back(act::place(levelkit::kParkPosition));
    away.push_back(act::call([this, next] { (this->*next)(); }));
    sprayTool->runAction(act::seq(std::move(away)));
    endStep();
}

void ShutterTask::spray(Vec2 p) {
    if (sprayPass(p, water, kSpraySound, 255))
        sprayLeaves(false, &ShutterTask::func_popshutter_liquidbtl);
}

void ShutterTask::pour(Vec2 p) {
    placeOff(marker, p, kBottleTip);
    for (int k = 1; k <= kDrops; ++k) {
        Sprite* drop = liquid[k];
        if (!levelkit::boxesMeet(drop, marker) || drop->getOpacity() != kAvailable) continue;
        held.release();
        GarageTask::pour(drop, liquidArrows[k], bottle, 0.5f, 0.f, [this] {
            if (step == kBottle) held.take(bottle, 1, bottleRule_);
        });
    }
    if (!allAt(liquid, kUsed)) return;
    endStep();
    bottle->setTexture("GC_liquid_bottle.png");
    level().resetSndLater(0.1f);
    bottle->runAction(act::seq(act::wait(0.2f), act::moveTo(0.5f, pt(kBottleRest)), act::wait(0.3f),
                               act::moveTo(0.5f, pt(kBottleAway)), act::wait(0.5f),
                               act::call([this] { func_popshutter_bucket(); })));
}

void ShutterTask::rub(Vec2) {
    for (Sprite* drop : liquid) {
        if (!levelkit::boxesMeet(drop, sponge)) continue;
        level().playWorkSound(kSpongeScrubSound);
        drop->setScale(0.f);
    }
    for (Sprite* patch : foam) {
        if (!levelkit::boxesMeet(patch, sponge)) continue;
        const int o = patch->getOpacity();
        patch->setOpacity(static_cast<std::uint8_t>(o <= 219 ? o + 44 : 255));
    }
    if (!allAt(foam, 255)) return;
    endStep();
    bucketBack->setOpacity(kTakenOrDone);
    bucketFront->setOpacity(kTakenOrDone);
    level().resetSndLater(0.1f);
    sponge->runAction(act::seq(act::moveTo(0.5f, pt(kBucketRest)), act::hide(), act::call([this] {
                                   bucketBack->runAction(act::moveTo(0.5f, pt(kBucketAway)));
                                   bucketFront->runAction(act::moveTo(0.5f, pt(kBucketAway)));
                                   scheduleOnce(&ShutterTask::func_popshutter_waterspray, 0.4f);
                               })));
}

void ShutterTask::rinse(Vec2 p) {
    if (sprayPass(p, foam, kRinseSound, 0)) sprayLeaves(true, &ShutterTask::func_popshutter_wiper);
}

// The wiper slides along a patch once it is on it; only the lowest-numbered
// patch under it is worked in a move.
void ShutterTask::wipe(Vec2 p) {
    if (wiper->getOpacity() == kAvailable)
        wiper->setPosition(p);
    else
        wiper->setPositionY(p.y);
    for (Sprite* drop : water)
        if (levelkit::boxesMeet(drop, wiper)) drop->setScale(0.f);
    for (int k = 1; k <= kDirt; ++k) {
        if (!levelkit::boxesMeet(wiper, dirtAreas[k]) || dirt[k]->getOpacity() == 0 ||
            wiper->getOpacity() <= 251)
            continue;
        wiper->setOpacity(kTakenOrDone);
        level().playWorkSound(kWiperSound);
        const int o = dirt[k]->getOpacity();
        if (o > 5)
            dirt[k]->setOpacity(static_cast<std::uint8_t>(o - 5));
        else
            dirtFinished(k);
        break;
    }
    bool clean = true;
    for (Sprite* patch : dirt) clean = clean && patch->getOpacity() == 0;
    if (!clean) return;
    endStep();
    wiper->setOpacity(kTakenOrDone);
    for (Sprite* drop : water) drop->setScale(0.f);
    scheduleOnce(&ShutterTask::func_shutter_done, 0.1f);
}

void ShutterTask::dirtFinished(int k) {
    level().resetSndLater(0.1f);
    wiper->stopAllActions();
    wiper->setOpacity(kUsed);
    held.release();
    dirt[k]->runAction(
        act::seq(act::fadeTo(0.5f, 0), act::wait(0.5f), act::place(levelkit::kParkPosition)));
    wiper->runAction(act::seq(act::moveTo(0.5f, pt(kWiperRest)),
                              act::wait(kDirtRows[k - 1].wiperRest),
                              act::fadeTo(0.5f, kAvailable)));
    Sprite* area = dirtAreas[k];
    area->runAction(act::seq(act::wait(0.2f), act::place(levelkit::kParkPosition)));
}

void ShutterTask::func_shutter_done() {
    finish(kEnd, [this] {
        button()->setOpacity(kTakenOrDone);
        button()->setTexture("GC_button_shutter_2.png");
        arrow()->setScale(0.f);
        arrow()->setVisible(false);
    });
}

}  // namespace garage_cleaning
