/*
 * Runs the sofa popup in two steps over the same two webs: dry() fades each web part of the way
 * and tags it dried, then brush() fades dried webs to nothing. Each tool's drag belongs to one
 * value of step, and the second dried web moves step on and brings in the brush. webCount runs on
 * through both steps, so it also tells when the task is over.
 */
#include "levels/cleaning/first_room_cleaning/SofaTask.h"

#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"

namespace first_room_cleaning {
namespace {

// Both tools are first made of the brush's picture.
enum Tool { kDryer = 1, kBrush };
const levelkit::ToolRow kTools[] = {
    {"FRCFramePop_Tool1.png", "FRCSofaPop_Dryer.png", {731, 131}, 1.f},
    {"FRCFramePop_Tool1.png", nullptr, {579, 122}, 0.6f},
};
constexpr engine::Vec2 kWebSpots[] = {{709, 400}, {218, 335}};
constexpr int kDried = 1, kRemoved = 2;  // tags of a web
constexpr levelkit::WorkSoundRow kDryerSound{"dryer.mp3", 3.71f, true};
constexpr levelkit::WorkSoundRow kBrushSound{"Sponge Rub.mp3", 1.f, true};
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(4.f).burst(1.f).stopSound(1.f);

}  // namespace

bool SofaTask::build() {
    setOpening({"remove spider webs from sofa.mp3", 2.f, "drag and rub the machine.mp3"});
    setDonePicture("FRClean_Sofa2.png");
    add("FRCSofaPop_Bg.png", {512, 384});
    for (int i = 1; i <= 2; ++i) {
        webs[i] = add(engine::format("FRCSofaPop_Web%d.png", i), kWebSpots[i - 1]);
        webs[i]->setOpacity(255);
    }
    for (int i = 1; i <= 2; ++i) arrows[i] = addHintArrow(kWebSpots[i - 1]);
    for (int n = kDryer; n <= kBrush; ++n)
        if (tools.add(*this, n, kTools[n - 1], kToolsWaiting) == nullptr) return false;
    // Each tool only in its own step: the fading dryer is not taken again.
    drag(0, {tools.tool(kDryer)}).keepHint().moving([this](int) { dry(); });
    drag(1, {tools.tool(kBrush)}).keepHint().moving([this](int) { brush(); });
    return true;
}

void SofaTask::showArrows() {
    for (Sprite* arrow : arrows) arrow->setVisible(true);
}

// The first web under the dryer is worked, whatever its state.
void SofaTask::dry() {
    level().playWorkSound(kDryerSound);
    const engine::Rect box = tools.tool(kDryer)->getBoundingBox();
    for (int i = 1; i <= 2; ++i) {
        Sprite* web = webs[i];
        if (!web->getBoundingBox().intersectsRect(box)) continue;
        // One unit a move: 100 moves take a web from 255 to 155, and the next tags it and sets it
        // to 150, where the brush takes over.
        if (web->getOpacity() > 155) {
            web->setOpacity(web->getOpacity() - 1);
            return;
        }
        if (web->getTag() == kDried) return;
        web->setTag(kDried);
        web->setOpacity(150);
        arrows[i]->setVisible(false);
        if (++webCount != 2) return;
        // Letting go and stopping the dryer's sound come with the change of step, so neither
        // carries over into the brush's turn.
        held.release();
        level().resetSnd();
        step = 1;
        levelkit::vanish(tools.tool(kDryer), 1.f);
        // The arrows come back from the same callback as the spoken instruction, not at once when
        // the dryer is done.
        tools.bringIn(
            kBrush,
            [this] {
                levelkit::playOnce("Drag and rub the brush.mp3");
                showArrows();
            },
            0.f, 1.f);
        return;
    }
}

// The first dried web under the brush is worked.
void SofaTask::brush() {
    level().playWorkSound(kBrushSound);
    const engine::Rect box = tools.tool(kBrush)->getBoundingBox();
    for (int i = 1; i <= 2; ++i) {
        Sprite* web = webs[i];
        if (web->getTag() != kDried || !web->getBoundingBox().intersectsRect(box)) continue;
        // From 150, 150 moves bring the web to 0 and one more move over it removes and counts it.
        if (web->getOpacity() != 0) {
            web->setOpacity(web->getOpacity() - 1);
            return;
        }
        arrows[i]->setVisible(false);
        // The new tag takes the web out of the test above, so it is not counted twice and no
        // longer keeps the brush from the other web.
        web->setTag(kRemoved);
        // Four is the two webs dried plus the two removed, as the count is not reset between the
        // steps.
        if (++webCount != 4) return;
        level().resetSnd();
        levelkit::vanish(tools.tool(kBrush), 1.f);
        end(kEnd);
        return;
    }
}

}  // namespace first_room_cleaning
