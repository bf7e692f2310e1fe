/*
 * Runs the oil stain popup from the can through the pump to the end of the task. build() lays out
 * the sprites and registers the rules; dropping the cap on the marker schedules func_popoil_pump,
 * which moves the same marker to the pump and opens the strokes. Each stroke() locks the marker,
 * and its handle animation ends in strokeEnded(), which either invites the next stroke or
 * schedules func_popoil_done. `step` gates the pump's rule, while opacity marks keep the can, the
 * cap and the pump from being taken again too early.
 */
#include "levels/cleaning/garage_cleaning/OilTask.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

constexpr Vec2 kCapHome{877, 245};
constexpr Vec2 kCapTarget{427, 449};
constexpr Vec2 kDropAreaAt{430, 440};
constexpr Vec2 kPressAreaAt{897, 427};
constexpr Vec2 kPumpBodyAt{893, 231};
constexpr Vec2 kHandleAt{897, 378};
constexpr Vec2 kPipeAt{767, 171};
constexpr float kOffBoardX = 1500.f;
// The pump's sprites are built at this x but at their final y, so func_popoil_pump slides them in
// sideways.
constexpr float kParkedX = 1200.f;
constexpr float kStrokeDepth = 70.f;
constexpr Vec2 kFirstCircleAt{892, 420};
constexpr Vec2 kNextCircleAt{892, 430};

// A stroke at the tap: what it adds to the pipe's fill and takes off the
// stain's scale (the last one fills the pipe and takes the stain away).
struct StrokeRow {
    float fillBy;
    float stainBy;
    float stainSeconds;
};
constexpr StrokeRow kStrokeRows[OilTask::kStrokes] = {
    {33.f, 0.25f, 0.5f}, {33.f, 0.25f, 0.5f}, {100.f, 1.f, 0.1f}};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.7f, 0.5f);

}  // namespace

bool OilTask::build() {
    // The cap's drop area, then the pump's press area.
    addMarker(kDropAreaAt);
    addScaled("GC_pop_oil_clean_bg.png", {512, 384});
    can = addScaled("GC_pop_oilcan_1.png", {290, 295});
    cap = addScaled("GC_pop_oilcan_nob.png", kCapHome);
    stain = addScaled("GC_pop_oil.png", {645, 128});
    canArrow = addScaled("hintArrow.png", {279, 531}, 0.5f);
    levelkit::bob(canArrow, kArrowBob);
    pumpBack = addScaled("GC_oil_pump_back.png", {kParkedX, kPumpBodyAt.y});
    pumpHandle = addScaled("GC_oil_pump_handle.png", {kParkedX, kHandleAt.y});
    pumpFront = addScaled("GC_oil_pump_front.png", {kParkedX, kPumpBodyAt.y});
    pumpPipe = addScaled("GC_oil_pump_pipe_1.png", {kParkedX, kPipeAt.y});
    Sprite* fill = Sprite::create("GC_oil_pump_pipe_2.png");
    if (fill == nullptr) return false;
    pipeFill = engine::ProgressTimer::create(fill);
    if (pipeFill == nullptr) return false;
    pipeFill->setType(engine::ProgressTimer::Type::Bar);
    // The bar grows along x only, starting from the left edge set by the midpoint.
    pipeFill->setBarChangeRate({1, 0});
    pipeFill->setMidpoint({0, 0});
    pipeFill->setPercentage(0.f);
    // The fill is a child of the popup and not of the pipe, so it stands at the pipe's final place
    // from the start and shows nothing while at 0 percent.
    pipeFill->setPosition(pt(kPipeAt));
    addChild(pipeFill);

    // The can and the cap answer at any step, so their marks alone prevent a second take: the can
    // stays kTakenOrDone, and the cap gets kAvailable back only after a miss.
    tap(levelkit::kAnyStep, {can}).mark(kAvailable).picked([this](int) { tapCan(); });
    drag(levelkit::kAnyStep, {cap})
        .mark(kAvailable)
        .pickSound(levelkit::PickSound::None)
        .before([] { levelkit::playOnce("tapLow.mp3"); })
        .picked([this](int) {
            cap->setOpacity(kTakenOrDone);
            step = kCapHeld;
        })
        .onto(marker)
        .hit([this](int, int) {
            // The cap keeps kTakenOrDone here, which fixes it on the can while the pump's entrance
            // is pending.
            cap->setPosition(pt(kCapTarget));
            step = kIdle;
            scheduleOnce(&OilTask::func_popoil_pump, 0.5f);
        })
        .backTo(pt(kCapHome))
        .back({0.f, 0.2f, 0.f, {}, 0.f, false})
        .missed([this](int) {
            step = kIdle;
            cap->setOpacity(kAvailable);
        });
    // The marker lies on the cap's target until func_popoil_pump moves it, so requiring kPumping
    // keeps a tap there from counting as a stroke.
    tap(kPumping, {marker}).mark(kAvailable).picked([this](int) { stroke(); });
    return true;
}

void OilTask::open() {
    // The second voice starts 2.45 s after opening: 0.3 s of waiting, 1 s of scaling and 1.15 s
    // more.
    runAction(act::seq(act::wait(0.3f),
                       act::call([] { levelkit::playOnce("clean-the-oil-stains.mp3"); }),
                       act::backIn(act::scaleTo(1.f, 1.f)), act::wait(1.15f),
                       act::call([] { levelkit::playOnce("Tap on oil can.mp3"); })));
}

void OilTask::tapCan() {
    canArrow->setScale(0.f);
    can->setOpacity(kTakenOrDone);
    can->setTexture("GC_pop_oilcan_2.png");
    handHint(0.5f, cap->getPosition(), pt(kCapTarget));
    voiceLater(0.7f, "close-oil-can-with-nob.mp3");
}

void OilTask::func_popoil_pump() {
    levelkit::playOnce("Tap on oil pump.mp3");
    pumpBack->runAction(act::moveTo(0.5f, pt(kPumpBodyAt)));
    pumpFront->runAction(act::moveTo(0.5f, pt(kPumpBodyAt)));
    pumpHandle->runAction(act::moveTo(0.5f, pt(kHandleAt)));
    pumpPipe->runAction(act::moveTo(0.5f, pt(kPipeAt)));
    marker->setPosition(pt(kPressAreaAt));
    step = kPumping;
    hint().ShowRoundHint(0.5f, pt(kFirstCircleAt));
}

// A stroke fills the pipe and shrinks the stain at the tap; the press area
// takes no tap until the handle is back up, 1.7 s later.
void OilTask::stroke() {
    // strokeNo_ counts from 1 and reaches 4 after the last stroke, so this check keeps the table
    // index below within 0 to 2.
    if (strokeNo_ < 1 || strokeNo_ > kStrokes) return;
    marker->setOpacity(kTakenOrDone);
    hint().HideRoundHint();
    levelkit::playOnce("pump_Oil.mp3");
    const Vec2 up = pt(kHandleAt);
    pumpHandle->runAction(act::seq(
        act::moveTo(0.5f, up - Vec2(0, kStrokeDepth * level().board().sy)), act::wait(0.2f),
        act::moveTo(0.5f, up), act::wait(0.5f), act::call([this] { strokeEnded(); })));
    const StrokeRow& row = kStrokeRows[strokeNo_ - 1];
    const float fill = pipeFill->getPercentage() + row.fillBy;
    pipeFill->setPercentage(fill > 100.f ? 100.f : fill);
    // Starting from the stain's present scale works because the 1.7 s lock outlasts the longest
    // shrink, 0.5 s. A lock shorter than the shrink would read a scale still on its way.
    const float scale = stain->getScale() - row.stainBy * mean();
    stain->runAction(act::scaleTo(row.stainSeconds, scale > 0.f ? scale : 0.f));
}

void OilTask::strokeEnded() {
    ++strokeNo_;
    // The mark comes back even after the last stroke; from then on `step` at kIdle is what closes
    // the pump's rule.
    marker->setOpacity(kAvailable);
    if (strokeNo_ <= kStrokes) {
        hint().ShowRoundHint(0.5f, pt(kNextCircleAt));
        return;
    }
    hint().HideRoundHint();
    step = kIdle;
    scheduleOnce(&OilTask::func_popoil_done, 0.f);
}

void OilTask::func_popoil_done() {
    finish(kEnd, [this] {
        hint().HideHandHint();
        hint().HideRoundHint();
        button()->setTexture("");
        roomCan_->setVisible(true);
        roomCap_->setVisible(true);
        arrow()->setVisible(false);
        arrow()->setScale(0.f);
        // Only x is converted from the design, and each part keeps its own y, so the pump leaves
        // sideways. The list names Node* because pipeFill is not a Sprite, and it has to move by
        // itself since it is not attached to the pipe.
        for (engine::Node* part : std::initializer_list<engine::Node*>{
                 pumpFront, pumpBack, pumpHandle, pumpPipe, pipeFill})
            part->runAction(act::moveTo(0.5f, {pt(kOffBoardX, 0).x, part->getPosition().y}));
    });
}

}  // namespace garage_cleaning
