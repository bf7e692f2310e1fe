#include "levels/cleaning/garage_cleaning/CarTask.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

using engine::Vec2;

constexpr Vec2 kBottleRest{952, 121};
constexpr Vec2 kSprayRest{887, 165};
constexpr Vec2 kBucketRest{937, 65};
constexpr Vec2 kTowelRest{948, 116};
constexpr Vec2 kBottleAway{1500, 121};
constexpr Vec2 kSprayAway{1500, 165};
constexpr Vec2 kBucketAway{1500, 65};
constexpr Vec2 kTowelAway{1500, 116};
constexpr Vec2 kHintTo{565, 399};
constexpr int kToolZ = 10;
constexpr Vec2 kBottleTip{-110, 40};
constexpr Vec2 kSpongeTip{-50, 40};
constexpr Vec2 kSprayTip{-40, 85};

constexpr Vec2 kSoapAt[CarTask::kSoapDrops] = {
    {197, 376}, {342, 299}, {198, 280}, {390, 400}, {531, 337}, {521, 217}, {534, 464}, {662, 417},
    {688, 296}, {824, 380}, {447, 352}, {730, 362}, {781, 302}, {474, 454}, {297, 363}};
constexpr float kSoapArrowAbove = 45.f;
// Foam and water spread over the car body.
constexpr Vec2 kFoamAt[CarTask::kFoam] = {
    {532, 207}, {470, 198}, {451, 243}, {495, 285}, {535, 257}, {105, 230}, {179, 230}, {252, 230},
    {326, 230}, {399, 230}, {473, 230}, {547, 230}, {620, 230}, {694, 230}, {767, 230}, {841, 230},
    {105, 292}, {179, 292}, {252, 292}, {326, 292}, {399, 292}, {473, 292}, {547, 292}, {620, 292},
    {694, 292}, {767, 292}, {841, 292}, {105, 354}, {179, 354}, {252, 354}, {326, 354}, {399, 354},
    {473, 354}, {547, 354}, {620, 354}, {694, 354}, {767, 354}, {841, 354}, {105, 417}, {179, 417},
    {252, 417}, {326, 417}, {399, 417}, {473, 417}, {547, 417}, {620, 417}, {694, 417}, {767, 417},
    {841, 417}, {105, 479}, {179, 479}, {252, 479}, {326, 479}, {399, 479}, {473, 479}, {547, 479},
    {620, 479}, {694, 479}, {767, 479}, {841, 479},
};
constexpr Vec2 kWaterAt[CarTask::kWaterDrops] = {
    {329, 233}, {237, 252}, {158, 290}, {229, 373}, {323, 373}, {158, 240}, {271, 240}, {384, 240},
    {496, 240}, {609, 240}, {722, 240}, {835, 240}, {198, 317}, {311, 317}, {424, 317}, {536, 317},
    {649, 317}, {762, 317}, {835, 317}, {158, 395}, {271, 395}, {384, 395}, {496, 395}, {609, 395},
    {722, 395}, {835, 395}, {198, 472}, {311, 472}, {424, 472}, {536, 472},
};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.1f, 1.f);

}  // namespace

bool CarTask::build() {
    addScaled("GC_pop_car_clean_bg.png", {512, 384});
    marker = addScaled("SRTV_PlugDummy.png", {512, 384});
    marker->setVisible(false);
    bubbles = addScaled("GC_pop_car_withbubble.png", {469, 325});
    sprayTool = addScaled("Layer_tool_4_1.png", {1500, 200}, 0.8f, kToolZ);
    bottle = addScaled("GC_liquid_bottle.png", {1500, 200}, 0.8f, kToolZ);
    bucketBack = addScaled("Bucket_Back.png", kBucketAway, 1.f, kToolZ);
    sponge = addScaled("GC_Dust_clean_sponge.png", kBucketAway, 1.f, kToolZ);
    bucketFront = addScaled("Bucket_Front.png", kBucketAway, 1.f, kToolZ);
    towel = addScaled("GC_Foam_towel.png", kBucketAway, 1.f, kToolZ);
    for (int i = 1; i <= kSoapDrops; ++i) {
        soap[i] = addScaled("LiquidDrop.png", kSoapAt[i - 1]);
        soap[i]->setVisible(false);
        soapArrows[i] =
            addScaled("hintArrow.png", kSoapAt[i - 1] + Vec2(0, kSoapArrowAbove), 0.45f);
        soapArrows[i]->setVisible(false);
        levelkit::bob(soapArrows[i], kArrowBob);
    }
    for (int k = 1; k <= kFoam; ++k) {
        foam[k] = addScaled("foge.png", kFoamAt[k - 1]);
        foam[k]->setOpacity(0);
    }
    for (int i = 1; i <= kWaterDrops; ++i) {
        water[i] = addScaled("WaterDrop.png", kWaterAt[i - 1]);
        water[i]->setOpacity(0);
    }
    sprayWater = addSprayWater(sprayTool);
    return sprayWater != nullptr && addToolRules();
}

// A rule a tool: the touch is tested on what the child takes (the sponge
// comes out of the bucket's front), only while the tool's step is due (a
// ready tool that is not due takes the touch from the later ones), and
// never while another is held.
bool CarTask::addToolRules() {
    struct ToolRow {
        Sprite* touched;
        Sprite* piece;
        engine::ParticleSystem* water;  // started while it is held
        const char* heldLook;           // worn while it is held (stopping its pictures)
        const char* restLook;
        bool marks;        // it wears the spent mark while it is held
        bool showsArrows;  // the soap drops' arrows show while it is held
        bool fromBucket;   // it shows at the finger as it is taken
        Vec2 rest;
        levelkit::ReturnMove back;
        void (CarTask::*work)(Vec2);
    };
    constexpr levelkit::ReturnMove kLater{0.1f, 0.5f, 0.f, {}, 0.f, false};
    const ToolRow rows[] = {
        {bottle,
         bottle,
         nullptr,
         "Layer_tool_3_1.png",
         "GC_liquid_bottle.png",
         true,
         true,
         false,
         kBottleRest,
         {0.f, 0.5f, 0.1f, kAvailable, 0.5f, false},
         &CarTask::pour},
        {bucketFront,
         sponge,
         nullptr,
         nullptr,
         nullptr,
         false,
         false,
         true,
         kBucketRest,
         {0.1f, 0.5f, 0.f, {}, 0.f, true},
         &CarTask::rub},
        {sprayTool, sprayTool, sprayWater, nullptr, nullptr, false, false, false, kSprayRest,
         kLater, &CarTask::spray},
        {towel, towel, nullptr, nullptr, nullptr, false, false, false, kTowelRest, kLater,
         &CarTask::wipe},
    };
    refuseWhileHeld();
    for (int n = kBottle; n <= kTowel; ++n) {
        const ToolRow row = rows[n - 1];
        levelkit::StepRule& rule =
            drag(levelkit::kAnyStep, {row.touched})
                .mark(kAvailable)
                .whenFirst([this, n](int) { return step == n; })
                .pickSound(levelkit::PickSound::None)
                .pickedAt([this, row](int, Vec2 p) {
                    row.piece->stopAllActions();
                    if (row.heldLook != nullptr) row.piece->setTexture(row.heldLook);
                    if (row.marks) row.piece->setOpacity(kTakenOrDone);
                    if (row.showsArrows)
                        for (Sprite* arrow : soapArrows) arrow->setVisible(true);
                    if (row.fromBucket) {
                        row.piece->setPosition(p);
                        row.piece->setVisible(true);
                    }
                    if (row.water != nullptr) row.water->resetSystem();
                })
                .movingAt([this, work = row.work](int, Vec2 p) { (this->*work)(p); })
                .released([row](int) {
                    if (row.water != nullptr) row.water->stopSystem();
                    if (row.restLook == nullptr) return;
                    row.piece->stopAllActions();
                    row.piece->setTexture(row.restLook);
                })
                .backTo(pt(row.rest))
                .back(row.back);
        if (row.piece != row.touched) rule.carries({row.piece});
        if (row.showsArrows) {
            rule.missed([this](int) {
                for (Sprite* arrow : soapArrows) arrow->setVisible(false);
            });
            bottleRule_ = &rule;
        }
    }
    return true;
}

void CarTask::open() {
    runAction(act::seq(act::wait(0.2f),
                       act::call([] { levelkit::playOnce("ohcar-is-looking-so-messy.mp3"); }),
                       act::backIn(act::scaleTo(0.5f, 1.f)), act::wait(0.3f),
                       act::call([this] { func_popcar_liquid_btl(); })));
}

void CarTask::func_popcar_liquid_btl() {
    voiceLater(0.5f, "Apply Some liquid Drops.mp3");
    step = kBottle;
    bottle->runAction(act::moveTo(0.5f, pt(kBottleRest)));
    handHint(0.5f, pt(kBottleRest), pt(kHintTo));
}

void CarTask::func_popcar_sponge() {
    voiceLater(0.5f, "Rub Sponge on the car.mp3");
    step = kSponge;
    bucketBack->runAction(act::moveTo(0.5f, pt(kBucketRest)));
    bucketFront->runAction(act::moveTo(0.5f, pt(kBucketRest)));
    sponge->runAction(act::seq(act::moveTo(0.3f, pt(kBucketRest)), act::hide()));
    handHint(0.5f, pt(kBucketRest), pt(kHintTo));
}

void CarTask::func_popcar_waterspray() {
    voiceLater(0.5f, "Wash Car.mp3");
    step = kSpray;
    handHint(0.6f, pt(kSprayRest), pt(kHintTo));
    sprayTool->runAction(act::moveTo(0.5f, pt(kSprayRest)));
}

void CarTask::func_popcar_towel() {
    voiceLater(0.5f, "Wipe Water Drops.mp3");
    step = kTowel;
    handHint(0.6f, pt(kTowelRest), pt(kHintTo));
    towel->runAction(act::moveTo(0.5f, pt(kTowelRest)));
}

void CarTask::pour(Vec2 p) {
    placeOff(marker, p, kBottleTip);
    for (int i = 1; i <= kSoapDrops; ++i) {
        Sprite* drop = soap[i];
        if (!levelkit::boxesMeet(drop, marker) || drop->getOpacity() != kAvailable) continue;
        held.release();
        GarageTask::pour(drop, soapArrows[i], bottle, 0.5f, 0.f, [this] {
            if (step == kBottle) held.take(bottle, 1, bottleRule_);
        });
    }
    if (!allAt(soap, kUsed)) return;
    endStep();
    level().resetSndLater(0.1f);
    bottle->setTexture("GC_liquid_bottle.png");
    bottle->runAction(act::seq(act::wait(0.2f), act::moveTo(0.5f, pt(kBottleRest)), act::wait(0.3f),
                               act::moveTo(0.5f, pt(kBottleAway)), act::wait(0.5f),
                               act::call([this] { func_popcar_sponge(); })));
}

void CarTask::rub(Vec2 p) {
    placeOff(marker, p, kSpongeTip);
    for (Sprite* drop : soap)
        if (levelkit::boxesMeet(drop, sponge)) drop->setScale(0.f);
    raiseFoam(foam, marker, kSpongeSound, 44, 219);
    if (!allAt(foam, 255)) return;
    endStep();
    bucketFront->setOpacity(kTakenOrDone);
    level().resetSndLater(0.1f);
    sponge->runAction(act::seq(act::moveTo(0.5f, pt(kBucketRest)), act::hide(),
                               act::call([this] { removeBucket(); })));
}

void CarTask::removeBucket() {
    bucketFront->runAction(act::moveTo(0.5f, pt(kBucketAway)));
    bucketBack->runAction(act::moveTo(0.5f, pt(kBucketAway)));
    scheduleOnce(&CarTask::func_popcar_waterspray, 0.4f);
}

void CarTask::spray(Vec2 p) {
    placeOff(marker, p, kSprayTip);
    if (levelkit::boxesMeet(marker, bubbles)) {
        const int o = bubbles->getOpacity();
        bubbles->setOpacity(static_cast<std::uint8_t>(o > 250 ? o - 2 : 0));
    }
    for (Sprite* patch : foam) {
        if (!levelkit::boxesMeet(patch, marker)) continue;
        sprayFrames(sprayTool);
        level().playWorkSound(kSpraySound);
        const int o = patch->getOpacity();
        patch->setOpacity(static_cast<std::uint8_t>(o > 200 ? o - 44 : 0));
    }
    const bool foamGone = allAt(foam, 0);
    for (Sprite* drop : water)
        if (levelkit::boxesMeet(drop, marker)) drop->setOpacity(255);
    if (!foamGone) return;
    endStep();
    sprayTool->setOpacity(kTakenOrDone);
    sprayWater->stopSystem();
    for (Sprite* drop : water) drop->setOpacity(255);
    level().resetSndLater(0.1f);
    sprayTool->runAction(act::seq(act::wait(0.2f), act::moveTo(0.5f, pt(kSprayRest)),
                                  act::wait(0.2f), act::moveTo(0.5f, pt(kSprayAway)),
                                  act::wait(0.3f), act::call([this] { func_popcar_towel(); })));
}

void CarTask::wipe(Vec2) {
    for (Sprite* drop : water) {
        if (!levelkit::boxesMeet(drop, towel)) continue;
        level().playWorkSound(kTowelSound);
        drop->runAction(act::fadeTo(0.2f, 0));
    }
    if (!allAt(water, 0)) return;
    endStep();
    towel->setOpacity(kTakenOrDone);
    level().resetSndLater(0.1f);
    towel->runAction(act::seq(act::wait(0.5f), act::moveTo(0.5f, pt(kTowelAway)), act::wait(0.2f),
                              act::call([this] { func_popcar_clean_done(); })));
}

void CarTask::func_popcar_clean_done() {
    finish(kEnd, [this] {
        button()->setOpacity(kTakenOrDone);
        button()->setTexture("GC_car_button_2.png");
        arrow()->setScale(0.f);
        arrow()->setVisible(false);
    });
}

}  // namespace garage_cleaning
