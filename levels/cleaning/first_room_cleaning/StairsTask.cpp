/*
 * Runs the stairs as four steps, where step s - 1 belongs to tool slot s. One shared sprite,
 * stairsTool, plays every tool: taking a slot hides its icon and changes the sprite's picture, and
 * toolHome flies it back and parks it. The bottle and the spray act on a patch they are dropped on
 * and are then taken up again until all three patches are done; the brush and the wiper work a
 * little at every move. stepEnd closes the first three steps, finishStairs the last. Progress is
 * kept in the sprites' opacity, tag and scale, and in foamCount.
 */
#include "levels/cleaning/first_room_cleaning/StairsTask.h"

#include <algorithm>
#include <vector>

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"
#include "levels/kit/ToolLine.h"

namespace first_room_cleaning {
namespace {

using engine::Vec2;

// The tables count from 0 and the sprites from 1, so patch i reads entry i - 1. Patch 2 has its
// dirt at (258, 336); the bottle goes to (381, 343) and the drop falls from (259, 378) to (255,
// 350).
constexpr Vec2 kDirtSpots[StairsTask::kPatches] = {{233, 126}, {258, 336}, {265, 519}};
constexpr Vec2 kDropSpots[StairsTask::kPatches] = {{215, 177}, {259, 378}, {266, 559}};
constexpr Vec2 kPourSpots[StairsTask::kPatches] = {{337, 140}, {381, 343}, {388, 524}};
constexpr Vec2 kDropTargets[StairsTask::kPatches] = {{213, 154}, {255, 350}, {267, 534}};
constexpr Vec2 kWaterDropSpots[StairsTask::kWaterDrops] = {
    {190, 159}, {225, 145}, {191, 131}, {185, 345}, {217, 338}, {256, 345}, {293, 339},
    {335, 344}, {172, 533}, {220, 520}, {268, 532}, {308, 523}, {347, 531}};
constexpr Vec2 kFoamSpots[StairsTask::kFoams] = {
    {192, 154}, {234, 156}, {221, 131}, {188, 114}, {170, 341}, {204, 343},
    {236, 344}, {267, 337}, {307, 349}, {337, 340}, {170, 533}, {208, 520},
    {227, 536}, {257, 523}, {289, 531}, {314, 524}, {347, 532}, {375, 531}};
// The water drops and foam of patch 1, 2, 3: [first, last].
constexpr int kWaterGroups[StairsTask::kPatches][2] = {{1, 3}, {4, 8}, {9, 13}};
// Both ends are included and the groups leave no gap: 4 + 6 + 8 foams make 18. The ranges depend
// on the order of kFoamSpots, so the two must change together.
constexpr int kFoamGroups[StairsTask::kPatches][2] = {{1, 4}, {5, 10}, {11, 18}};

// Opacity marks of a liquid drop.
constexpr int kNotPoured = 255, kPoured = 250, kSprayed = 251;

constexpr Vec2 kSprayAt{80, -100};  // from the patch, layer units
constexpr int kRaised = 1;          // tag of a foam the brush has raised
constexpr int kCleaned = 1;         // tag of a clean patch

bool raised(const engine::Sprite* f) {
    return f->getTag() == kRaised;
}
// Read from the scale, because a foam keeps its raised tag from the brush step.
bool wiped(const engine::Sprite* f) {
    return f->getScaleX() == 0.f;
}

constexpr levelkit::WorkSoundRow kBrushSound{"GREEN BRUSH.mp3", 3.32f, true};
constexpr levelkit::WorkSoundRow kWiperSound{"DUSTER.mp3", 5.f, true};
// The wiper ends the task on the last foam or on the last clean patch.
constexpr auto kEndByFoam = levelkit::TaskEnd::beforeShrink(2.f).burst(0.8f).stopSound(0.8f);
constexpr auto kEndByPatches = levelkit::TaskEnd::beforeShrink(1.3f).burst(0.f).stopSound(0.f);

}  // namespace

// The tool of each step, in its slot of the box: the slot's icon and spot,
// what the dragged tool shows, and what it does. The bottle and the spray
// work on a patch whose drop wears the row's mark (a drop onto the patch);
// the brush and the wiper work at every move.
struct StairsTask::ToolRow {
    const char* icon;
    Vec2 spot;
    const char* tool;
    void (StairsTask::*onPatch)(int patch);
    // The opacity a patch's drop must have before the tool works there. It goes from 255 to 250
    // when poured and to 251 when sprayed, so a patch takes each of the two tools once.
    int dueMark;
    // Null for the bottle and the spray. addToolRule chooses by this field alone, so a row without
    // it needs onPatch.
    void (StairsTask::*onMove)();
};

// The slot runs from 1 to 4 and is the current step plus one.
const StairsTask::ToolRow& StairsTask::toolRow(int slot) {
    using S = StairsTask;
    static const ToolRow kRows[kSlots] = {
        {"Layer_Tools_Box_3.png", {702, 158}, "Layer_tool_3_1.png", &S::pour, kNotPoured, nullptr},
        {"Layer_Tools_Box_4.png", {771, 155}, "Layer_tool_4_1.png", &S::spray, kPoured, nullptr},
        {"Layer_Tools_Box_1.png", {848, 147}, "Layer_Tool_01.png", nullptr, 0, &S::brush},
        {"Layer_Tools_Box_2.png", {913, 136}, "Layer_Tool_02.png", nullptr, 0, &S::wipe},
    };
    return kRows[slot - 1];
}

// Drops, water and foam are all made here and kept out of sight, so later steps reveal them
// instead of adding sprites. The liquid drops are hidden by visibility because their opacity
// carries the pour mark; the foam starts at opacity 0 because the brush counts up from there.
bool StairsTask::build() {
    setOpening({"Stairs looks so messy. Let's clean it.mp3", 2.5f, "Add Some Liquid Drops.mp3"});
    setDonePicture("FRClean_Stairs2.png");
    add("FRCStairPop_Bg.png", {512, 384});
    for (int i = 1; i <= kPatches; ++i) {
        dirt[i] = add(engine::format("FRCStairPopDirt_%d.png", i), kDirtSpots[i - 1]);
        dirt[i]->setOpacity(255);
        dirt[i]->setTag(0);
        drops[i] = add("LiquidDrop.png", kDropSpots[i - 1]);
        drops[i]->setVisible(false);
        drops[i]->setOpacity(kNotPoured);
    }
    for (int i = 1; i <= kPatches; ++i) arrows[i] = addHintArrow(kDirtSpots[i - 1]);
    for (int w = 1; w <= kWaterDrops; ++w) {
        waterDrops[w] = add("WaterDrop.png", kWaterDropSpots[w - 1]);
        waterDrops[w]->setVisible(false);
    }
    for (int n = 1; n <= kFoams; ++n) {
        foam[n] = add("Layer_Fog.png", kFoamSpots[n - 1]);
        foam[n]->setOpacity(0);
        foam[n]->setTag(0);
    }
    add("ToolBox_1.png", {798, 126});
    add("ToolBox_2.png", {800, 126}, 2);
    for (int s = 1; s <= kSlots; ++s) slots[s] = add(toolRow(s).icon, toolRow(s).spot);
    stairsTool = add("Layer_tool_4_1.png", {512, 384}, 5);
    stairsTool->setPosition(levelkit::kParkPosition);
    refuseWhileHeld();
    for (int s = 1; s <= kSlots; ++s) addToolRule(s);
    return true;
}

// The tool of step s - 1 is taken from slot s only while it is at home in
// the box: not while it still pours, sprays or returns. It follows the
// finger; a release sends it home.
void StairsTask::addToolRule(int s) {
    const ToolRow& row = toolRow(s);
    // The finger picks the slot's icon, but stairsTool is what travels, so the hit box is the
    // tool's and not the icon's.
    levelkit::StepRule& rule =
        drag(s - 1, {slots[s]})
            .carries({stairsTool})
            .when([this, s](int) { return slots[s]->isVisible() && levelkit::isIdle(stairsTool); })
            .keepHint()
            .picked([this, s](int) { takeTool(s); })
            .hitBox([this] { return stairsTool->getBoundingBox(); })
            .stays()
            .missed([this](int) {
                // The icon comes back when the tool has landed. Step is 4 once the stairs are
                // finished, and there is no slot 5 to show, hence the test.
                toolHome([this] {
                    if (step <= 3) slots[step + 1]->setVisible(true);
                });
            });
    // Kept for hold, which needs the rule of the running step to give the tool back to the finger.
    toolRules[s] = &rule;
    // The brush and the wiper have no drop target; their handlers look for what lies under the
    // tool themselves.
    if (row.onMove != nullptr) {
        rule.moving([this, onMove = row.onMove](int) { (this->*onMove)(); });
        return;
    }
    rule.onto(std::vector<engine::Node*>(dirt.begin(), dirt.end()),
              [this, mark = row.dueMark](int, int patch) {
                  return drops[patch]->getOpacity() == mark;
              })
        .hit([this, onPatch = row.onPatch](int, int patch) { (this->*onPatch)(patch); });
}

void StairsTask::showOpeningHint() {
    pulse(1);
}

void StairsTask::pulse(int slot) {
    const float sx = level().board().sx, sy = level().board().sy;
    levelkit::pulse(slots[slot], 0.5f, {sx, sy}, {0.8f * sx, 0.8f * sy});
}

// Passed to toolHome as its last action, so the step changes after the tool is parked. The order
// counts: from step 0 it shows slot 1 again, goes to step 1 and pulses slot 2. Raising step first
// would leave the used slot empty.
void StairsTask::stepEnd(const char* nextVoice) {
    slots[step + 1]->setVisible(true);
    step += 1;
    pulse(step + 1);
    for (Sprite* arrow : arrows) arrow->setVisible(true);
    levelkit::playOnce(nextVoice);
}

void StairsTask::takeTool(int s) {
    // toolHome flies to this spot, so it has to be set at each taking.
    held.setStart(slots[s]->getPosition());
    slots[s]->setVisible(false);
    slots[s]->stopAllActions();
    // The pulse may have been stopped halfway, so the icon gets its full board scale back.
    slots[s]->setScale(level().board().sx, level().board().sy);
    stairsTool->setTexture(toolRow(s).tool);
}

// The tool takes up the finger again after a pour or a spray.
void StairsTask::hold() {
    if (!hasEnded()) held.takeUpAgain(stairsTool, 1, toolRules[step + 1]);
}

void StairsTask::toolHome(std::function<void()> then, float delay) {
    std::vector<engine::FiniteTimeAction*> moves;
    if (delay > 0.f) moves.push_back(act::wait(delay));
    moves.push_back(act::moveTo(0.3f, held.start()));
    moves.push_back(act::place(levelkit::kParkPosition));
    // Runs last, when the tool is parked and its slot can be shown again.
    moves.push_back(act::call(std::move(then)));
    stairsTool->runAction(act::seq(std::move(moves)));
}

bool StairsTask::groupDone(int patch, bool (*done)(const Sprite*)) const {
    for (int n = kFoamGroups[patch - 1][0]; n <= kFoamGroups[patch - 1][1]; ++n)
        if (!done(foam[n])) return false;
    return true;
}

void StairsTask::pour(int i) {
    // Marked before the animation starts, so the patch refuses a second pour meanwhile and the
    // check for all patches below already counts it.
    drops[i]->setOpacity(kPoured);
    arrows[i]->setVisible(false);
    levelkit::playLater(room().background, 0.7f, "LiquidDrop.mp3");
    stairsTool->runAction(
        act::seq(act::moveTo(0.3f, pt(kPourSpots[i - 1])),
                 act::frames({"Layer_tool_3_2.png", "Layer_tool_3_1.png"}, 0.2f, 1)));
    const bool all = std::all_of(drops.begin(), drops.end(),
                                 [](const Sprite* d) { return d->getOpacity() == kPoured; });
    // The drop shows at 0.7 s and lands at 1.0 s; the bottle goes back to the finger at 1.2 s,
    // unless this was the last patch.
    drops[i]->runAction(act::seq(act::wait(0.7f), act::show(),
                                 act::moveTo(0.3f, pt(kDropTargets[i - 1])), act::wait(0.2f),
                                 act::call([this, all] {
                                     if (!all) hold();
                                 })));
    // The 1 s wait keeps the flight home clear of the 0.3 s move to the pour spot, which runs on
    // the same sprite.
    if (all) toolHome([this] { stepEnd("Drag Water Spray.mp3"); }, 1.f);
}

void StairsTask::spray(int i) {
    drops[i]->setOpacity(kSprayed);
    stairsTool->setPosition(dirt[i]->getPosition() + kSprayAt);
    arrows[i]->setVisible(false);
    levelkit::sprayPuffs(stairsTool, 2.f * level().board().mean(), [this] {
        const bool all = std::all_of(drops.begin(), drops.end(),
                                     [](const Sprite* d) { return d->getOpacity() == kSprayed; });
        if (all)
            toolHome([this] { stepEnd("Rub brush on liquid drops.mp3"); });
        else
            hold();
    });
    // The patch's own water shows after 2 s; for patch 2 these are drops 4 to 8.
    for (int w = kWaterGroups[i - 1][0]; w <= kWaterGroups[i - 1][1]; ++w)
        waterDrops[w]->runAction(act::seq(act::wait(2.f), act::show()));
}

void StairsTask::brush() {
    level().playWorkSound(kBrushSound);
    const engine::Rect box = stairsTool->getBoundingBox();
    for (Sprite* f : foam) {
        if (raised(f) || !f->getBoundingBox().intersectsRect(box)) continue;
        // At most one foam gains opacity per move. It climbs from 0 to 250 in five moves, and the
        // sixth marks it raised at 255.
        if (f->getOpacity() > 249) {
            ++foamCount;
            f->setTag(kRaised);
            f->setOpacity(255);
        } else {
            f->setOpacity(f->getOpacity() + 50);
        }
        break;
    }
    for (int i = 1; i <= kPatches; ++i)
        if (arrows[i]->isVisible() && groupDone(i, raised)) arrows[i]->setVisible(false);
    // The count is not reset afterwards; the wiper carries on from 18.
    if (foamCount != kFoams) return;
    level().resetSnd();
    for (Sprite* d : drops) d->setScale(0.f);
    for (Sprite* w : waterDrops) w->setScale(0.f);
    // The brush is let go at once, so that no later move ends the step again.
    held.release();
    toolHome([this] { stepEnd("Drag and Move Wiper on Bubbles.mp3"); });
}

void StairsTask::wipe() {
    level().playWorkSound(kWiperSound);
    const engine::Rect box = stairsTool->getBoundingBox();
    int p = 0;
    for (int i = 1; i <= kPatches && p == 0; ++i)
        if (dirt[i]->getTag() != kCleaned && dirt[i]->getBoundingBox().intersectsRect(box)) p = i;
    // Off the patches that are still dirty the wiper does nothing, even over foam.
    if (p == 0) return;
    for (Sprite* f : foam) {
        if (!f->getBoundingBox().intersectsRect(box)) continue;
        // Five moves take a foam from 255 down to 5, and the sixth shrinks it to nothing.
        if (f->getOpacity() > 5) {
            f->setOpacity(std::max(0, f->getOpacity() - 50));
        } else {
            // A foam that is already shrunk must not be counted twice.
            if (!wiped(f)) ++foamCount;
            f->setOpacity(0);
            f->setScale(0.f);
        }
        for (int i = 1; i <= kPatches; ++i)
            if (arrows[i]->isVisible() && groupDone(i, wiped)) arrows[i]->setVisible(false);
        // The brush left the count at 18, so 36 means that all foam is wiped as well.
        if (foamCount == 2 * kFoams) finishStairs(true);
        break;
    }
    Sprite* patch = dirt[p];
    // The dirt loses 5 per move: 50 moves bring it from 255 to 5, and the next one cleans the
    // patch.
    if (patch->getOpacity() > 5) {
        patch->setOpacity(patch->getOpacity() - 5);
        return;
    }
    patch->setTag(kCleaned);
    patch->setOpacity(0);
    if (std::all_of(dirt.begin(), dirt.end(),
                    [](const Sprite* d) { return d->getTag() == kCleaned; }))
        finishStairs(false);
    // Foam left on a clean patch goes with it and is not added to foamCount; the ending by patches
    // reads the tags alone.
    for (int n = kFoamGroups[p - 1][0]; n <= kFoamGroups[p - 1][1]; ++n) {
        foam[n]->setOpacity(0);
        foam[n]->setScale(0.f);
    }
}

// The first ending takes effect; the other never runs after it.
void StairsTask::finishStairs(bool byFoam) {
    // One move can reach both endings, since wipe goes on to the patch after its foam check.
    if (hasEnded()) return;
    if (!byFoam) level().resetSnd();
    held.release();
    toolHome([this] {
        slots[kSlots]->setVisible(true);
        // No rule is built for step 4, so no tool can be taken from the box any more.
        step = 4;
    });
    for (Sprite* arrow : arrows) arrow->setVisible(false);
    end(byFoam ? kEndByFoam : kEndByPatches);
}

}  // namespace first_room_cleaning
