/*
 * Runs the ladder popup as a small state machine kept in the tags of the dirt sprites, which move
 * from water to soap, brush, wiper and clean. The four tool handlers change a patch's opacities,
 * set its next tag when the tool has done its work there, and then call stepFunc(). stepFunc()
 * compares the tags with the one the current tool works on, updates the hints, and hands over to
 * the next tool or ends the task once no patch waits. A handler must therefore set the tag before
 * it calls stepFunc().
 */
#include "levels/cleaning/store_room_cleaning/LadderTask.h"

#include <algorithm>

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Opening kOpening{"stairs looks so muddy. Let's clean it.mp3", 2.f,
                           "Drag Water Spray.mp3"};

constexpr Vec2 kPatchSpots[LadderTask::kPatches] = {{301, 149}, {299, 272}, {306, 397}};
constexpr Vec2 kFoamSpots[LadderTask::kFoam] = {
    {254, 425}, {288, 425}, {320, 427}, {350, 427}, {259, 384}, {297, 398}, {297, 293}, {295, 262},
    {190, 152}, {229, 147}, {267, 147}, {301, 152}, {346, 149}, {386, 154}, {426, 150}};
// The foam each patch raises: patch 1 (the bottom one) foam 9 to 15, patch 2
// foam 7 and 8, patch 3 (the top one) foam 1 to 6.
struct FoamGroup {
    int first, last;
};
// Both ends are inclusive and count from 1, and the three ranges cover 1 to kFoam without overlap,
// so a foam sprite belongs to one patch only.
constexpr FoamGroup kFoamOf[LadderTask::kPatches] = {{9, 15}, {7, 8}, {1, 6}};

// Where each tool works, from the touch point or the spray (design units).
constexpr Vec2 kNozzleFromSpray{-15, 85};
constexpr Vec2 kBottleTip{-104, 45};
constexpr Vec2 kBrushTip{-70, -20};

constexpr int kRub = 3;         // opacity a brush or wiper move takes or gives
// Three sprays take the water from 0 through 85 and 170 to exactly 255, the value spray() tests
// for. The tag moves on at the next contact after that, not at the third spray.
constexpr int kSprayStep = 85;  // water a spray adds
constexpr float kSprayFade = 0.5f;
constexpr float kSoapFade = 1.f;
constexpr float kNextVoice = 2.f;   // after the last patch changes its tag
constexpr float kToolBack = 1.f;    // a tool whose step is over waits, then goes back
constexpr float kCloseAfter = 3.f;  // the popup, after the last wipe
constexpr Vec2 kCleanLadder{78, 477};

// The subtraction is done in int and clamped before the callers cast to 8 bits: 2 less 3 gives 0,
// where a plain cast would wrap to 255.
int lessBy(int opacity, int by) {
    return std::max(0, opacity - by);
}

}  // namespace

LadderTask::LadderTask(Frame& frame, Sprite* roomLadder) : ToolTask(frame, kOpening, roomLadder) {}

int LadderTask::expectedTag(int t) {
    // By tool number: the brush, the wiper, the liquid bottle, the spray.
    static constexpr int kWants[ToolBox::kTools] = {kWantsBrush, kWantsWiper, kWantsSoap,
                                                    kWantsWater};
    // Tools count from 1 and the table from 0. The 0 for an unknown tool equals no step tag, so it
    // matches no patch.
    return ToolBox::holds(t) ? kWants[t - 1] : 0;
}

bool LadderTask::build() {
    add("StoreRoomCleaning_Layer_Pop_Bg.png", {512, 384});
    add("Layer_Ladder_Cleaning.png", {317, 384});
    for (int i = 1; i <= kPatches; ++i) {
        dirt[i] = add(engine::format("Layer_Dirt_%d.png", i), kPatchSpots[i - 1]);
        dirt[i]->setTag(kWantsWater);
    }
    for (int i = 1; i <= kPatches; ++i) {
        water[i] = add(engine::format("Layer_Dirt_Water_%d.png", i), kPatchSpots[i - 1]);
        soapLayer[i] = add("LiquidDrop.png", kPatchSpots[i - 1]);
        for (Sprite* s : {water[i], soapLayer[i]}) {
            s->setOpacity(0);
            // These tags are plain slot numbers. Progress is read from the tags of the dirt
            // sprites alone.
            s->setTag(i);
        }
    }
    for (int k = 1; k <= kFoam; ++k) {
        foam[k] = add("Layer_Fog.png", kFoamSpots[k - 1]);
        foam[k]->setOpacity(0);
        foam[k]->setTag(k);
    }
    return true;
}

// The match is exact, so a patch that is already a step further also makes this false. The
// handlers use it to notice the moment the last patch reaches a step.
bool LadderTask::allTagged(int tag) const {
    for (const Sprite* d : dirt)
        if (d->getTag() != tag) return false;
    return true;
}

// The brush passes a positive delta and the wiper a negative one. The sum is an int, so 255 + 3 is
// clamped to 255 before the cast.
void LadderTask::foamBy(int patch, int delta) {
    const FoamGroup g = kFoamOf[patch - 1];
    for (int k = g.first; k <= g.last; ++k)
        foam[k]->setOpacity(
            static_cast<std::uint8_t>(std::clamp(foam[k]->getOpacity() + delta, 0, 255)));
}

// LadderCleanFunc: the arrows on the patches that wait for the held tool, or
// the hand on the icon of the tool that is due; a step ends when no patch
// waits for its tool any more.
void LadderTask::stepFunc() {
    if (hasEnded()) return;
    const int t = currentTool();
    if (!ToolBox::holds(t)) return;
    const int tag = expectedTag(t);
    if (toolHeld()) {
        for (int i = 1; i <= kPatches; ++i) {
            const bool waits = dirt[i]->getTag() == tag;
            // stepFunc() runs on every brush or wiper move that works on a patch, so an arrow is
            // shown or hidden only when its state has to change.
            if (waits && !arrows().isShowing(i)) {
                const float halfWidth = dirt[i]->getContentSize().width * dirt[i]->getScaleX() / 2;
                arrows().show(i, dirt[i]->getPosition() - Vec2(halfWidth, 0), 0.2f,
                              levelkit::NumberedArrows::Pointing::FromLeft);
            } else if (!waits && arrows().isShowing(i)) {
                arrows().hide(i);
            }
        }
    } else {
        pressOnDueIcon();
    }
    // One waiting patch keeps the step open. Tags only move forward, so once none waits for this
    // tool, none will again.
    for (const Sprite* d : dirt)
        if (d->getTag() == tag) return;

    letGoOfTool();
    const int next = toolAfter(t);
    if (next != ToolBox::kNone) {
        // The next tool is set before the old one travels back, because the callback's stepFunc()
        // reads currentTool. It runs after 1 s of waiting and 0.3 s of travel, and then hints at
        // the new tool.
        box().currentTool = next;
        box().putBack(t, kToolBack, [this] { stepFunc(); });
        return;
    }
    // The wiper's step was the last: the task's end.
    box().armedFor = 0;
    // No follow-up step is passed here. boxAfterLastTool() goes in as the other callback, which
    // putBack() runs on arrival just before it shows the icon again.
    box().putBack(t, kToolBack, {}, [this] { boxAfterLastTool(); });
    hint().HideHandHint();
    finish(kCloseAfter, [this] {
        Sprite* ladder = roomObject();
        ladder->setTexture("Clean_ladder.png");
        ladder->setPosition(level().pt(kCleanLadder));
    });
}

void LadderTask::toolTaken(int) {
    stepFunc();
}

void LadderTask::spray(Vec2) {
    Sprite* spray = tool(ToolBox::kSpray);
    Sprite* nozzle = box().nozzle();
    nozzle->setPosition(spray->getPosition() + level().board().at(kNozzleFromSpray));
    for (int i = 1; i <= kPatches; ++i) {
        // A patch whose water is still fading is skipped for that half second. Otherwise the next
        // 85 would be added to a halfway opacity and the steps would miss 85, 170, 255.
        if (dirt[i]->getTag() != kWantsWater || water[i]->getNumberOfRunningActions() != 0 ||
            !levelkit::boxesMeet(nozzle, dirt[i]))
            continue;
        if (water[i]->getOpacity() == 255)
            dirt[i]->setTag(kWantsSoap);
        else
            water[i]->runAction(act::fadeTo(
                kSprayFade,
                static_cast<std::uint8_t>(std::min(255, water[i]->getOpacity() + kSprayStep))));
        // This holds only in the call that moves the last patch's tag, since a patch that was
        // merely sprayed still carries kWantsWater. The voice is thus queued once.
        if (allTagged(kWantsSoap))
            levelkit::playLater(frame().hiddenBackground, kNextVoice, "Add Some liquid drops.mp3");
        sprayPuff(0.4f);
        stepFunc();
        return;
    }
}

void LadderTask::squeeze(Vec2 p) {
    Sprite* marker = frame().hitMarker;
    marker->setPosition(p + level().board().at(kBottleTip));
    for (int i = 1; i <= kPatches; ++i) {
        if (dirt[i]->getTag() != kWantsSoap || !levelkit::boxesMeet(marker, dirt[i])) continue;
        // One drop is enough for a patch: the tag moves on at once, while the soap takes a second
        // to appear.
        soapLayer[i]->runAction(act::fadeTo(kSoapFade, 255));
        dirt[i]->setTag(kWantsBrush);
        levelkit::playOnce("oil_drop.mp3");
        stepFunc();
        if (allTagged(kWantsBrush))
            levelkit::playLater(frame().hiddenBackground, kNextVoice,
                                "Rub brush on liquid drops.mp3");
        return;
    }
}

void LadderTask::brush(Vec2 p) {
    Sprite* marker = frame().hitMarker;
    marker->setPosition(p + level().board().at(kBrushTip));
    // The sound plays on every brush move, even when no patch is touched, unlike the wiper's.
    level().playWorkSound(kBrushSound);
    for (int i = 1; i <= kPatches; ++i) {
        if (dirt[i]->getTag() != kWantsBrush || !levelkit::boxesMeet(marker, dirt[i])) continue;
        soapLayer[i]->setOpacity(
            static_cast<std::uint8_t>(lessBy(soapLayer[i]->getOpacity(), kRub)));
        water[i]->setOpacity(static_cast<std::uint8_t>(lessBy(water[i]->getOpacity(), kRub)));
        foamBy(i, kRub);
        // Both layers must be gone. From 255 at 3 a move that takes 85 moves, which also bring the
        // patch's foam from 0 to 255.
        if (soapLayer[i]->getOpacity() == 0 && water[i]->getOpacity() == 0) {
            dirt[i]->setTag(kWantsWiper);
            if (allTagged(kWantsWiper))
                levelkit::playLater(frame().hiddenBackground, kNextVoice,
                                    "Drag and Move Wiper on Bubbles.mp3");
        }
        stepFunc();
        return;
    }
}

void LadderTask::wipe(Vec2) {
    const Sprite* wiper = tool(ToolBox::kWiper);
    // There is no return in this loop, so one move can wipe every waiting patch the wiper touches,
    // while the other tools stop at the first.
    for (int i = 1; i <= kPatches; ++i) {
        if (dirt[i]->getTag() != kWantsWiper || !levelkit::boxesMeet(wiper, dirt[i])) continue;
        dirt[i]->setOpacity(static_cast<std::uint8_t>(lessBy(dirt[i]->getOpacity(), kRub)));
        level().playWorkSound(kWiperSound);
        foamBy(i, -kRub);
        // The water reached 0 before the tag became kWantsWiper, so in practice the dirt's opacity
        // decides.
        if (dirt[i]->getOpacity() == 0 && water[i]->getOpacity() == 0) dirt[i]->setTag(kClean);
        stepFunc();
    }
}

}  // namespace store_room_cleaning
