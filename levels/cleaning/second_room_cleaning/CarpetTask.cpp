#include "levels/cleaning/second_room_cleaning/CarpetTask.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskArrow.h"

namespace second_room_cleaning {
namespace {

using engine::Vec2;

constexpr Vec2 kVacuumFromFinger{-50, -160};  // design units
constexpr Vec2 kMarkerFromFinger{300, 20};    // design units
constexpr int kLayerStep = 5;
constexpr levelkit::WorkSoundRow kVacuumSound{"Vaccume Cleaner.mp3", 5.94f, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.5f).stopSound(0.5f);

}  // namespace

bool CarpetTask::build() {
    // Voice 1 only, and no hand hint: the arrow points at the dirt.
    setOpening({"carpet looks spoil! Let's clean it.mp3", 0.f, nullptr});
    setDonePicture("SRCleaning_Carpet2.png");
    add("SRC_CarpetBG.png", {512, 384});
    lower = add("SRC_CarpetDirt2.png", {596, 344});
    lower->setOpacity(255);
    upper = add("SRC_CarpetDirt1.png", {656, 372});
    upper->setOpacity(255);
    arrow = levelkit::addTaskArrow(this, {{656, 372}, 0, {0, -10}}, level().board());
    vacuum = add("SRC_CarpetTool.png", {512, 384});
    const float sx = level().board().sx, sy = level().board().sy;
    if (!marker.create(this, "dot.png", pt(kMarkerFromFinger) - pt(kVacuumFromFinger), sx, 5 * sy))
        return false;
    marker.sprite()->setLocalZOrder(-1);
    marker.sprite()->setPosition(levelkit::kParkPosition);

    drag(0, {vacuum})
        .keepHint()
        .offset(pt(kVacuumFromFinger))
        .moving([this](int) { toolMoved(1); })
        .missed([this](int) {
            level().resetSnd();
            marker.sprite()->setPosition(levelkit::kParkPosition);
        });
    return true;
}

// The vacuum stands at the finger plus its offset; the marker keeps its own
// offset from the finger, so from the vacuum it is their difference.
void CarpetTask::toolMoved(int) {
    marker.follow(vacuum->getPosition());
    level().playWorkSound(kVacuumSound);
    const engine::Rect tip = marker.box();
    if (tip.intersectsRect(upper->getBoundingBox()) && vacuumLayer(upper, lower)) {
        finishCarpet(false);
        return;
    }
    if (tip.intersectsRect(lower->getBoundingBox()) && vacuumLayer(lower, upper))
        finishCarpet(true);
}

bool CarpetTask::vacuumLayer(Sprite* layer, const Sprite* other) {
    if (layer->getOpacity() != 0) {
        layer->setOpacity(std::max(0, layer->getOpacity() - kLayerStep));
        return false;
    }
    return other->getOpacity() == 0;
}

// Once: the arrow goes, the vacuum fades away where it is, the popup closes.
void CarpetTask::finishCarpet(bool resetAtOnce) {
    if (resetAtOnce)
        level().resetSnd();
    else
        level().resetSndLater(0.1f);
    arrow->setVisible(false);
    held.release();
    levelkit::vanish(vacuum, 0.5f);
    end(kEnd);
}

}  // namespace second_room_cleaning
