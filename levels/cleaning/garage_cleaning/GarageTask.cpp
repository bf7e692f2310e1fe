/*
 * Builds the sprites and tool rules that the garage popups share, and runs the pouring, leaving
 * and ending of a task. addToolRule turns a tool's ToolCare into callbacks for letting go and for
 * a miss, while takeTool applies the same care when the tool is picked. pourAt pairs drops with
 * arrows by index, so both lists have to be filled in the same order. A pour ends the hold and
 * reports back through a callback, which is where the bottle can be held again. finish does
 * nothing once the task has ended, and finishButton adds the change to the room button.
 */
#include "levels/cleaning/garage_cleaning/GarageTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

constexpr Vec2 kBurstSpot{512, 384};
constexpr int kBurstZ = 100;
// Where the spray's water leaves the nozzle, in the spray's own space.
constexpr Vec2 kNozzle{180, 320};
// Shared by the spray's and the bottle's picture pairs, so a change here alters both.
constexpr float kFrameSeconds = 0.2f;

}  // namespace

bool GarageTask::roomHit(Vec2 p) const {
    // A button that finishButton has marked kTakenOrDone no longer matches, so a tap on a finished
    // task's button is not taken.
    return levelkit::canPick(button_, p, {levelkit::kAvailable});
}

float GarageTask::mean() const {
    return level().board().mean();
}

engine::Sprite* GarageTask::addScaled(const char* picture, Vec2 design, float scale, int z) {
    Sprite* s = add(picture, design, z);
    // The board's mean factor goes in here, so callers pass the bare design scale: 0.5 on a board
    // with a mean of 1.2 gives 0.6.
    s->setScale(scale * mean());
    return s;
}

engine::Sprite* GarageTask::addHidden(const char* picture, Vec2 design, float scale, int z) {
    Sprite* s = addScaled(picture, design, scale, z);
    s->setVisible(false);
    return s;
}

void GarageTask::addMarker(Vec2 design, float scale, int z) {
    marker = addHidden("SRTV_PlugDummy.png", design, scale, z);
}

// Each drop needs an arrow added at the same place in the order, because pourAt reads dropArrows_
// with the drop's index.
void GarageTask::addPourDrop(const char* picture, Vec2 design, float scale) {
    pourDrops.push_back(addHidden(picture, design, scale));
}

void GarageTask::addDropArrow(Vec2 design, float scale) {
    Sprite* arrow = addHidden("hintArrow.png", design, scale);
    levelkit::bob(arrow, kArrowBob);
    dropArrows_.push_back(arrow);
}

void GarageTask::showDropArrows(bool shown) {
    for (Sprite* arrow : dropArrows_) arrow->setVisible(shown);
}

engine::ParticleSystem* GarageTask::addSprayWater(Sprite* spray) {
    engine::ParticleSystem* water = engine::ParticleSystem::create("WaterSpary.plist");
    // A null result can go straight into ToolCare::water, where null means a tool without water.
    if (water == nullptr) return nullptr;
    water->setPosition(kNozzle);
    water->setScale(2.f * mean());
    water->setDuration(-1.f);
    spray->addChild(water, 1);
    // Stopped at once so that the water waits until takeTool restarts it with resetSystem.
    water->stopSystem();
    return water;
}

levelkit::StepRule& GarageTask::addToolRule(int onStep, Sprite* touched, Sprite* carried, int mark,
                                            Vec2 rest, const levelkit::ReturnMove& back,
                                            const ToolCare& care) {
    // The callbacks below run after this call has returned, so they capture single values out of
    // `care` and not the reference.
    const int does = care.does;
    const bool firstDue = (does & kFirstDue) != 0;
    levelkit::StepRule& rule = drag(firstDue ? levelkit::kAnyStep : onStep, {touched})
                                   .mark(mark)
                                   .pickSound(levelkit::PickSound::None)
                                   .backTo(pt(rest))
                                   .back(back);
    // The rule was registered for kAnyStep in this case, so this test is what ties the tool to its
    // step.
    if (firstDue) rule.whenFirst([this, onStep](int) { return step == onStep; });
    if ((does & kKeepsHint) != 0) rule.keepHint();
    if (carried != nullptr) rule.carries({carried});
    if ((does & kPlacedByMove) != 0) rule.placedByMove();
    Sprite* piece = carried != nullptr ? carried : touched;
    engine::ParticleSystem* water = care.water;
    const bool rests = (does & kRestsOnMiss) != 0;
    const char* restLook = care.restLook;
    // The callback is set only when it has work to do. A new touch-end flag must be added both to
    // this condition and inside the lambda, or a tool with no other end work will ignore it.
    if ((water != nullptr && !rests) || restLook != nullptr ||
        (does & (kStopsAtEnd | kHidesArrows | kAvailableAtEnd)) != 0)
        rule.released([this, touched, piece, water, rests, restLook, does](int) {
            if (water != nullptr && !rests) water->stopSystem();
            // The actions stop before the texture is set, since a picture sequence still running,
            // such as sprayFrames, would put its own picture over restLook.
            if (restLook != nullptr || (does & kStopsAtEnd) != 0) piece->stopAllActions();
            if (restLook != nullptr) piece->setTexture(restLook);
            if ((does & kHidesArrows) != 0) showDropArrows(false);
            if ((does & kAvailableAtEnd) != 0) touched->setOpacity(kAvailable);
        });
    if ((does & (kHidesArrowsOnMiss | kRestsOnMiss)) != 0)
        rule.missed([this, touched, water, rests, does](int) {
            if ((does & kHidesArrowsOnMiss) != 0) showDropArrows(false);
            if (!rests) return;
            touched->setOpacity(kAvailable);
            // The released callback leaves the water running for a kRestsOnMiss tool, so a miss
            // has to stop it here.
            if (water != nullptr) water->stopSystem();
        });
    return rule;
}

// Runs from addTool's pick callback before the row's own `taken`, which can therefore build on the
// mark, look and position set here. Actions are stopped first so that a move or picture sequence
// left over from earlier does not work against the hold.
void GarageTask::takeTool(Sprite* touched, Sprite* carried, const ToolCare& care, Vec2 p) {
    Sprite* piece = carried != nullptr ? carried : touched;
    ((care.does & kStopsTouched) != 0 ? touched : piece)->stopAllActions();
    if ((care.does & kSpends) != 0) touched->setOpacity(kTakenOrDone);
    if ((care.does & kHidesHint) != 0) hint().HideHandHint();
    if (care.water != nullptr) care.water->resetSystem();
    if (care.heldLook != nullptr) piece->setTexture(care.heldLook);
    if ((care.does & kShowsArrows) != 0) showDropArrows(true);
    // Without kAtFinger the piece keeps its place and visibility, so a carried sprite that starts
    // hidden has to be shown by other means.
    if ((care.does & kAtFinger) == 0) return;
    piece->setPosition(p);
    piece->setVisible(true);
}

// The room picture serves as the timer: stopping its actions drops a voice still waiting, so of
// two waiting requests only the later one plays. It also ends any other action on that sprite.
void GarageTask::voiceLater(float delay, const char* voice) {
    engine::Node* clock = room().background;
    clock->stopAllActions();
    levelkit::playLater(clock, delay, voice);
}

void GarageTask::sprayFrames(Sprite* spray) {
    spray->runAction(act::frames({"Layer_tool_4_1.png", "Layer_tool_4_2.png"}, kFrameSeconds, 1));
}

void GarageTask::placeOff(Sprite* s, Vec2 touch, Vec2 offset) const {
    const Board& b = level().board();
    // With sx and sy both 2, a touch at (500, 300) and kBottleTip (-110, 40) give (280, 380).
    s->setPosition(touch + Vec2(offset.x * b.sx, offset.y * b.sy));
}

void GarageTask::pourAt(Vec2 touch, Sprite* bottle, float fade, float settle,
                        const std::function<void()>& settled) {
    placeOff(marker, touch, kBottleTip);
    for (std::size_t i = 0; i < pourDrops.size(); ++i) {
        Sprite* drop = pourDrops[i];
        if (!levelkit::boxesMeet(drop, marker) || drop->getOpacity() != kAvailable) continue;
        // The hold ends before the pour because the drop keeps kAvailable until its fade starts
        // 0.7 s later; another pourAt over it in that time would pour it again.
        held.release();
        pour(drop, dropArrows_[i], bottle, fade, settle, settled);
    }
}

void GarageTask::leave(Sprite* tool, const ToolPlace& place, const Leaving& how,
                       std::function<void()> next) {
    // With `before` and `after` at 0 the sequence has four actions: to the rest, the pause, off
    // the board, then `next`. As `next` is the last action, stopping the tool's actions on the way
    // means it does not run.
    std::vector<engine::FiniteTimeAction*> way;
    if (how.before > 0.f) way.push_back(act::wait(how.before));
    way.push_back(act::moveTo(how.toRest, pt(place.rest)));
    way.push_back(act::wait(how.pause));
    way.push_back(act::moveTo(how.off, pt(place.away)));
    if (how.after > 0.f) way.push_back(act::wait(how.after));
    way.push_back(act::call(std::move(next)));
    tool->runAction(act::seq(std::move(way)));
}

void GarageTask::pour(Sprite* drop, Sprite* arrow, Sprite* bottle, float fade, float settle,
                      std::function<void()> then) {
    // The bobbing stops first, or it would go on moving the parked arrow. showDropArrows still
    // makes this arrow visible along with the others, so the zero scale and the park position are
    // what keep it out of sight.
    arrow->stopAllActions();
    arrow->setScale(0.f);
    arrow->setPosition(levelkit::kParkPosition);
    bottle->runAction(act::frames({"Layer_tool_3_2.png", "Layer_tool_3_1.png"}, kFrameSeconds, 1));
    // The fade to kUsed is also the record that this spot is poured, which pourAt checks. With a
    // fade of 0.5 and a settle of 0, `then` runs 1.2 s after the pour begins.
    drop->runAction(act::seq(
        act::wait(0.7f), act::call([] { levelkit::playOnce("LiquidDrop.mp3"); }), act::show(),
        act::fadeTo(fade, levelkit::kUsed), act::wait(settle), act::call(std::move(then))));
}

void GarageTask::finish(const levelkit::TaskEnd& row, std::function<void()> roomChange,
                        std::function<void()> beforeShrink) {
    if (hasEnded()) return;
    levelkit::playOnce("particle_final.mp3");
    // A burst that cannot be created is skipped, and the task still ends.
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("comicsSparkle.plist")) {
        burst->setPosition(pt(kBurstSpot));
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kBurstZ);
    }
    if (roomChange) roomChange();
    end(row, std::move(beforeShrink));
}

void GarageTask::finishButton(const levelkit::TaskEnd& row, const char* donePicture,
                              bool hidesArrow) {
    // finish calls this lambda before it returns, and not at all when the task has already ended.
    finish(row, [this, donePicture, hidesArrow] {
        button_->setOpacity(kTakenOrDone);
        if (donePicture != nullptr) button_->setTexture(donePicture);
        arrow()->setScale(0.f);
        if (hidesArrow) arrow()->setVisible(false);
    });
}

}  // namespace garage_cleaning
