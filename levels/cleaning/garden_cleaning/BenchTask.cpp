/*
 * Runs the bench popup as four tool steps, with `step` choosing the drag rule that answers: oil
 * cleaner at 0, spray at 1, brush at 2, wiper at 3. Moves of the held tool lead to pour, spray,
 * brush or wipe; once a step's work is complete its tool is retired, the next one is brought in
 * and `step` advances. Progress is kept in the sprites themselves: opacity, tag and scale double
 * as state, so changing one for looks can stall a step. The two stains are the touch targets for
 * pouring and spraying, and wiping both away ends the task.
 */
#include "levels/cleaning/garden_cleaning/BenchTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

// Every tool is first made of the oil cleaner's picture.
enum Tool { kOilCleaner = 1, kSpray, kBrush, kWiper };
// build() reads row n - 1 for tool n, so the rows have to stay in the order of the enum.
const levelkit::ToolRow kTools[] = {
    {"GC_BenchPop_Tool1.png", nullptr, {892, 87}, 1.f},
    {"GC_BenchPop_Tool1.png", "Layer_tool_4_2.png", {894, 139}, 0.6f},
    {"GC_BenchPop_Tool1.png", "GC_BenchPop_Tool4.png", {860, 57}, 1.f},
    {"GC_BenchPop_Tool1.png", "Layer_Tools_Box_2.png", {938, 97}, 1.f},
};
constexpr float kToolsWaiting = 1000.f;  // layer units beyond the rest points
constexpr levelkit::WorkSoundRow kBrushSound{"Sponge Rub.mp3", 1.f};
constexpr levelkit::WorkSoundRow kWiperSound{"DUSTER.mp3", 2.f};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(3.f).burst(1.1f).stopSound(1.1f);

constexpr engine::Rect kTapArea{78, 435, 237, 60};
constexpr Vec2 kStainSpots[] = {{283, 362}, {699, 359}};
constexpr Vec2 kWaterSpots[] = {{322, 354}, {700, 367}};
constexpr float kWaterScaleX = 1.3f, kWaterScaleY = 1.2f;
constexpr Vec2 kOilMarkSpots[] = {{312, 359}, {593, 360}};
constexpr Vec2 kPourSpots[] = {{432, 330}, {721, 373}};
// Added after pt() has converted the pour spot, so this offset is not converted with it.
constexpr Vec2 kDropFromPour{-108, 47};  // layer units
constexpr Vec2 kSprayAt{80, -100};       // from the stain, layer units
constexpr Vec2 kFoamLeftSpots[BenchTask::kFoams] = {{243, 352}, {292, 371}, {317, 387}, {339, 347},
                                                    {290, 318}, {330, 299}, {311, 341}, {265, 352},
                                                    {209, 342}, {344, 431}, {254, 399}, {249, 302}};
constexpr Vec2 kFoamRightSpots[BenchTask::kFoams] = {
    {553, 360}, {590, 361}, {627, 375}, {632, 353}, {670, 381}, {677, 351},
    {712, 376}, {729, 354}, {760, 372}, {785, 345}, {801, 373}, {834, 346}};
constexpr int kRaised = 1;                      // tag of a foam sprite the brush has raised
constexpr int kWiped = 2;                       // tag of a foam sprite the wiper has wiped
constexpr int kSideDone = 13;                   // a side's count once all its foam is raised
// The mark is hidden while it reads 255, so the value serves purely as a flag; by the time the
// mark shows, it already reads 250.
constexpr int kNotPoured = 255, kPoured = 250;  // an oil mark's opacity

}  // namespace

bool BenchTask::build() {
    setOpening({"Let's clean the dirt of the bench.mp3", 2.f,
                "Drag and Drop Oil Cleaner to Oil Stains.mp3"});
    setTapArea(kTapArea);
    setDonePicture("GC_Bench2.png");
    add("GC_BenchPop_BG.png", {512, 384});
    // The slots count from 1 and the spot tables from 0, hence the i - 1 here and in the loops
    // below.
    for (int i = 1; i <= 2; ++i) {
        stains[i] = add(engine::format("GC_BenchPop_Dirt%d.png", i), kStainSpots[i - 1]);
        stains[i]->setOpacity(255);
    }
    oilDrop = add("GC_BenchPop_Drop.png", {512, 384});
    oilDrop->setPosition(levelkit::kParkPosition);
    const float sx = level().board().sx, sy = level().board().sy;
    for (int i = 1; i <= 2; ++i) {
        water[i] = add("GC_FountainPopup_Drops.png", kWaterSpots[i - 1]);
        water[i]->setScale(kWaterScaleX * sx, kWaterScaleY * sy);
        // Opacity 0 stands for "not sprayed yet"; the spray's drag rule looks for exactly this
        // value.
        water[i]->setOpacity(0);
        oilMarks[i] = add("GC_BenchPop_Drop.png", kOilMarkSpots[i - 1]);
        oilMarks[i]->setVisible(false);
        oilMarks[i]->setOpacity(kNotPoured);
    }
    for (int i = 1; i <= kFoams; ++i) {
        foamLeft[i] = add("Layer_Fog.png", kFoamLeftSpots[i - 1]);
        foamLeft[i]->setOpacity(0);
        foamRight[i] = add("Layer_Fog.png", kFoamRightSpots[i - 1]);
        foamRight[i]->setOpacity(0);
    }
    for (int n = kOilCleaner; n <= kWiper; ++n)
        if (tools.add(*this, n, kTools[n - 1], kToolsWaiting) == nullptr) return false;
    // Each tool is taken only in its own step, and only while it runs no
    // action; a release sends it back to where it was picked.
    drag(0, {tools.tool(kOilCleaner)}).idle().moving([this](int) {
        if (const int i = stainUnder(kOilCleaner, oilMarks, kNotPoured)) pour(i);
    });
    drag(1, {tools.tool(kSpray)}).idle().moving([this](int) {
        if (const int i = stainUnder(kSpray, water, 0)) spray(i);
    });
    drag(2, {tools.tool(kBrush)}).idle().moving([this](int) { brush(); });
    drag(3, {tools.tool(kWiper)}).idle().moving([this](int) { wipe(); });
    return true;
}

void BenchTask::showOpeningHint() {
    handHint(0.5f, tools.tool(kOilCleaner), stains[1]);
}

int BenchTask::stainUnder(int n, const levelkit::Slots<Sprite*, 2>& marks, int due) const {
    // The comparison is exact, so a mark must leave its `due` value the moment its stain is
    // handled. If both stains qualify, stain 1 wins.
    for (int i = 1; i <= 2; ++i)
        if (levelkit::boxesMeet(tools.tool(n), stains[i]) && marks[i]->getOpacity() == due)
            return i;
    return 0;
}

void BenchTask::pour(int i) {
    held.release();
    // Set before any animation starts, so that later moves over this stain find 250 instead of 255
    // and pour nothing.
    oilMarks[i]->setOpacity(kPoured);
    tools.tool(kOilCleaner)->runAction(act::moveTo(0.3f, pt(kPourSpots[i - 1])));
    Sprite* mark = oilMarks[i];
    // The drop waits 0.3 s for the tool to arrive and then travels for 0.5 s. The mark, the sound
    // and the tool change below all use the sum, 0.8 s, so these times have to change together.
    oilDrop->runAction(act::seq(act::wait(0.3f), act::place(pt(kPourSpots[i - 1]) + kDropFromPour),
                                act::show(), act::moveTo(0.5f, mark->getPosition()), act::hide()));
    mark->runAction(act::seq(act::wait(0.8f), act::show()));
    levelkit::playLater(room().background, 0.8f, "drop-liquid-from-jug.mp3");
    if (oilMarks[1]->getOpacity() == kPoured && oilMarks[2]->getOpacity() == kPoured) {
        step = 1;
        tools.retireHeld(held, kOilCleaner, {}, 0.8f);
        tools.bringIn(
            kSpray,
            [this] {
                handHint(0.f, tools.tool(kSpray), stains[1]);
                levelkit::playOnce("Drag Water Spray.mp3");
            },
            0.8f);
        return;
    }
    // Exactly one mark is still unpoured here, so if it is not the first it is the second.
    const int other = oilMarks[1]->getOpacity() == kNotPoured ? 1 : 2;
    handHint(0.5f, tools.tool(kOilCleaner), stains[other]);
}

void BenchTask::spray(int i) {
    held.release();
    ++sprayCount;
    // Going from 0 to 1 takes the stain out of stainUnder's search at once, without waiting for
    // the fade to make its first change.
    water[i]->setOpacity(1);
    water[i]->runAction(act::fadeIn(1.f));
    Sprite* spray = tools.tool(kSpray);
    spray->setPosition(stains[i]->getPosition() + kSprayAt);
    levelkit::sprayPuffs(spray, 2.f * level().board().mean(), [this, spray] {
        // The count is of stains sprayed: it is 1 after the first, and the tool is handed back; it
        // is 2 after the second, and the step closes.
        if (sprayCount != 2) {
            // Still held: it follows the next touch wherever it begins.
            held.takeUpAgain(spray, 1, held.rule());
            return;
        }
        sprayCount = 3;
        tools.retireHeld(held, kSpray, [this] {
            // The step changes only in this callback, so the brush cannot be taken before the
            // spray is retired. The hint starts from the brush's rest point because the brush has
            // only just been sent for.
            step = 2;
            level().resetSndLater(0.1f);
            tools.bringIn(kBrush, [] { levelkit::playOnce("Rub Brush on oil stains.mp3"); });
            handHint(0.5f, levelkit::HandPoint::onPiece(tools.rest(kBrush)), stains[1]);
        });
    });
}

// Each touching move adds 1 to the opacity, so a sprite that starts at 0 takes 255 moves to become
// opaque and a 256th to be tagged and counted. False means that the brush misses it or it is
// already raised, which lets brush() try the right side.
bool BenchTask::raiseFoam(Sprite* foam, int& count) {
    if (!levelkit::boxesMeet(foam, tools.tool(kBrush)) || foam->getTag() == kRaised) return false;
    if (foam->getOpacity() == 255) {
        foam->setTag(kRaised);
        // The twelfth sprite takes the count from 11 to 12 and at once to 13. All of the side is
        // tagged by then, so nothing raises the count further and the equality test in brush()
        // keeps holding while the other side catches up.
        if (++count == kFoams) count = kSideDone;
    } else {
        foam->setOpacity(foam->getOpacity() + 1);
    }
    return true;
}

void BenchTask::brush() {
    level().playWorkSound(kBrushSound);
    for (int i = 1; i <= kFoams; ++i) {
        // The right sprite of an index gets its turn only when the left one was not worked, so one
        // move changes at most 12 of the 24 sprites.
        if (!raiseFoam(foamLeft[i], leftFoamCount)) raiseFoam(foamRight[i], rightFoamCount);
        if (leftFoamCount != kSideDone || rightFoamCount != kSideDone) continue;
        level().resetSnd();
        leftFoamCount = rightFoamCount = 0;
        step = 3;
        tools.retireHeld(held, kBrush, {}, 0.8f);
        tools.bringIn(
            kWiper,
            [this] {
                handHint(0.5f, tools.tool(kWiper), stains[1]);
                levelkit::playOnce("Wipe Bubbles with the wiper.mp3");
            },
            0.8f);
        for (int w = 1; w <= 2; ++w) {
            water[w]->setOpacity(0);
            oilMarks[w]->setVisible(false);
        }
        return;
    }
}

void BenchTask::wipe() {
    level().playWorkSound(kWiperSound);
    const engine::Rect wiper = tools.tool(kWiper)->getBoundingBox();
    // The reverse of raiseFoam: 255 touching moves take a sprite from 255 to 0 and one more tags
    // it. Sprites arrive here tagged kRaised, so kWiped must be a different value.
    const auto wipeFoam = [this, &wiper](Sprite* foam) {
        if (!foam->getBoundingBox().intersectsRect(wiper) || foam->getTag() == kWiped) return false;
        if (foam->getOpacity() > 0) {
            foam->setOpacity(foam->getOpacity() - 1);
        } else {
            level().resetSnd();
            foam->setTag(kWiped);
        }
        return true;
    };
    for (int i = 1; i <= kFoams; ++i)
        if (!wipeFoam(foamLeft[i])) wipeFoam(foamRight[i]);
    for (int i = 1; i <= 2; ++i) {
        Sprite* stain = stains[i];
        // A horizontal scale of 0 is the sign of a finished stain, both for this skip and for the
        // end test below.
        if (!stain->getBoundingBox().intersectsRect(wiper) || stain->getScaleX() == 0.f) continue;
        if (stain->getOpacity() > 0) {
            stain->setOpacity(stain->getOpacity() - 1);
            continue;
        }
        stain->setScale(0.f);
        // A finished stain takes all the foam of its side with it, however much of that has been
        // wiped.
        for (Sprite* foam : i == 1 ? foamLeft : foamRight) foam->setOpacity(0);
    }
    // Only the stains decide the end; the foam's tags are not consulted.
    if (stains[1]->getScaleX() != 0.f || stains[2]->getScaleX() != 0.f) return;
    level().resetSnd();
    for (int i = 1; i <= kFoams; ++i) {
        foamLeft[i]->setOpacity(0);
        foamRight[i]->setOpacity(0);
    }
    tools.retireHeld(held, kWiper, {}, 0.8f);
    end(kEnd);
}

}  // namespace garden_cleaning
