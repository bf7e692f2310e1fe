/*
 * Takes the table through four steps: the cup into the bin, then bottle, brush and wiper, whose
 * numbers in Tool are also their step numbers. Each handler moves step on as soon as its work is
 * done, clears away what was used and has the tool line bring in the next tool; the arrow and the
 * voice follow from the callback. The brush step ends by counting foam patches, but the wiper step
 * ends when the stain is clean, whatever foam is left.
 */
#include "levels/cleaning/first_room_cleaning/TableTask.h"

#include "engine/Act.h"
#include "engine/Actions.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace first_room_cleaning {
namespace {

using engine::Vec2;

// Every tool is first made of the bottle's picture.
enum Tool { kBottle = 1, kBrush, kWiper };
// In the order of Tool: tool n reads row n - 1.
const levelkit::ToolRow kTools[] = {
    {"Layer_tool_3_1.png", nullptr, {868, 389}, 0.7f},
    {"Layer_tool_3_1.png", "Layer_Tool_01.png", {879, 379}, 0.7f},
    {"Layer_tool_3_1.png", "Layer_Tool_02.png", {885, 377}, 0.7f},
};
constexpr Vec2 kFoamSpots[TableTask::kFoams] = {
    {469, 502}, {552, 496}, {493, 427}, {408, 468}, {352, 395}, {443, 371},
    {615, 476}, {653, 404}, {566, 399}, {522, 326}, {627, 312}, {346, 334},
    {384, 264}, {461, 280}, {450, 224}, {523, 209}, {589, 247}};
constexpr float kFoamScale = 2.5f;
constexpr int kRaised = 1, kWiped = 2;  // tags of a foam patch
constexpr int kClean = 1;               // tag of the stain
constexpr levelkit::WorkSoundRow kBrushSound{"GREEN BRUSH.mp3", 3.32f, true};
constexpr levelkit::WorkSoundRow kWiperSound{"Rub.mp3", 5.8f, true};
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f).burst(0.8f).stopSound(0.8f);

}  // namespace

bool TableTask::build() {
    setOpening({"clean the spoil table.mp3", 1.f, "drag and drop the glass in bin.mp3"});
    setDonePicture("FRClean_Table2.png");
    add("FRTable_BG.png", {512, 384});
    add("FRTable_BackGlass.png", {499, 366});
    add("FRTable_Table.png", {491, 366});
    add("FRTable_FrontGlass.png", {489, 350});
    glassDust = add("FRCTablePop_GlassDust.png", {494, 352});
    stain = add("FRCTablePop_Coffee.png", {510, 378});
    stain->setOpacity(255);
    liquid = add("LiquidDrop.png", {523, 392});
    liquid->setVisible(false);
    bin = add("FRCTablePop_Bin.png", {859, 133});
    cup = add("FRCTablePop_Cup.png", {418, 217});
    const float sx = level().board().sx, sy = level().board().sy;
    // The foam is in place from the start at opacity 0, and the brush makes it visible bit by bit.
    for (int i = 1; i <= kFoams; ++i) {
        foam[i] = add("Layer_Fog.png", kFoamSpots[i - 1]);
        foam[i]->setScale(kFoamScale * sx, kFoamScale * sy);
        foam[i]->setOpacity(0);
    }
    // A tool that cannot be made fails the whole build.
    for (int n = kBottle; n <= kWiper; ++n)
        if (tools.add(*this, n, kTools[n - 1], kToolsWaiting) == nullptr) return false;
    arrow = add("hintArrow.png", {495, 348});
    arrow->setScale(0.5f * sx, 0.5f * sy);
    arrow->setVisible(false);
    // The arrow bobs from the start, even while hidden, so later steps just switch its visibility.
    arrow->runAction(
        act::forever(act::moveTo(0.5f, pt(495, 338)), act::moveTo(0.5f, pt(495, 348))));

    // Step 0, the cup into the bin; a miss shows the hand again.
    drag(0, {cup}).onto(bin).hit([this](int, int) { binCup(); }).missedWhenBack([this](int) {
        cupHint(0.5f);
    });
    // The tools, each only in its own step: a fading tool is not taken again.
    drag(1, {tools.tool(kBottle)}).keepHint().onto(stain).hit([this](int, int) { pour(); });
    // Brush and wiper have no target; they work at every move on whatever their box touches.
    drag(2, {tools.tool(kBrush)}).keepHint().moving([this](int) { brush(); });
    drag(3, {tools.tool(kWiper)}).keepHint().moving([this](int) { wipe(); });
    return true;
}

void TableTask::showOpeningHint() {
    cupHint(0.5f);
}

void TableTask::cupHint(float delay) {
    handHint(delay, cup, bin);
}

void TableTask::binCup() {
    // Set at once, while the cup is still flying, so the rule of step 0 no longer applies to it.
    step = 1;
    levelkit::playLater(room().background, 0.5f, "trash_garbage.mp3");
    cup->runAction(act::seq(act::jumpTo(0.5f, pt(866, 142), 100.f, 1), act::fadeOut(1.f),
                            act::scaleTo(0.f, 0.f)));
    levelkit::vanish(bin, 1.f, 0.5f);
    Sprite* mark = arrow;
    tools.bringIn(
        kBottle,
        [mark] {
            mark->setVisible(true);
            levelkit::playOnce("Add Some Liquid Drops.mp3");
        },
        1.5f, 1.f);
}

void TableTask::pour() {
    step = 2;
    arrow->setVisible(false);
    levelkit::playLater(room().background, 0.5f, "oil_drop.mp3");
    // The bottle arrives after 0.5 s, just as the liquid shows. The liquid lands at 1.0 s, when
    // the bottle starts to fade.
    tools.tool(kBottle)->runAction(act::seq(act::moveTo(0.5f, pt(608, 370)), act::wait(0.5f),
                                            act::fadeOut(1.f), act::scaleTo(0.f, 0.f)));
    liquid->runAction(act::seq(act::wait(0.5f), act::show(), act::moveTo(0.5f, pt(504, 306))));
    Sprite* mark = arrow;
    tools.bringIn(
        kBrush,
        [mark] {
            mark->setVisible(true);
            levelkit::playOnce("Drag and rub the brush.mp3");
        },
        1.f, 1.f);
}

// One patch a move: the first under the brush that is not yet raised.
void TableTask::brush() {
    level().playWorkSound(kBrushSound);
    const engine::Rect box = tools.tool(kBrush)->getBoundingBox();
    for (Sprite* f : foam) {
        if (f->getTag() == kRaised || !f->getBoundingBox().intersectsRect(box)) continue;
        // A patch goes from 0 to 250 in five strokes; the sixth finds it above 249 and counts it,
        // so foamCount rises once per patch.
        if (f->getOpacity() <= 249) {
            f->setOpacity(f->getOpacity() + 50);
        } else {
            ++foamCount;
            f->setTag(kRaised);
            f->setOpacity(255);
        }
        break;
    }
    if (foamCount != kFoams) return;
    level().resetSnd();
    arrow->setVisible(false);
    // The brush must be let go here: foamCount stays at 17, so each further move would run this
    // ending again.
    held.release();
    step = 3;
    // The dust on the glass and the liquid disappear together now that foam covers the table.
    glassDust->setVisible(false);
    liquid->setVisible(false);
    levelkit::vanish(tools.tool(kBrush), 1.f);
    Sprite* mark = arrow;
    tools.bringIn(
        kWiper,
        [mark] {
            mark->setVisible(true);
            levelkit::playOnce("Drag and Move Wiper on Bubbles.mp3");
        },
        0.f, 1.f);
}

void TableTask::wipe() {
    level().playWorkSound(kWiperSound);
    const engine::Rect box = tools.tool(kWiper)->getBoundingBox();
    // Foam too is wiped only while the wiper's box meets the stain's.
    if (!stain->getBoundingBox().intersectsRect(box)) return;
    // The stain loses 10 per move: 25 moves bring it from 255 to 5, and the next one cleans it and
    // ends the task. After that hasEnded keeps the ending from running twice.
    if (stain->getOpacity() > 5) {
        stain->setOpacity(stain->getOpacity() - 10);
    } else if (!hasEnded()) {
        // All remaining foam vanishes with the stain, so nobody has to hunt for the last patches.
        if (stain->getTag() != kClean)
            for (Sprite* f : foam) f->setOpacity(0);
        stain->setTag(kClean);
        stain->setOpacity(0);
        level().resetSnd();
        arrow->setVisible(false);
        levelkit::vanish(tools.tool(kWiper), 1.f);
        end(kEnd);
    }
    // One foam patch per move is thinned along with the stain, the first under the wiper that is
    // not yet wiped. The tag changes from raised to wiped, so finished patches are passed over.
    for (Sprite* f : foam) {
        if (f->getTag() == kWiped || !f->getBoundingBox().intersectsRect(box)) continue;
        if (f->getOpacity() > 5) {
            f->setOpacity(f->getOpacity() - 10);
        } else {
            f->setTag(kWiped);
            f->setOpacity(0);
        }
        break;
    }
}

}  // namespace first_room_cleaning
