#include "levels/cleaning/third_floor_cleaning/GlassTask.h"

#include "engine/Act.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "levels/kit/Picking.h"
#include "levels/kit/SprayPuff.h"
#include "services/Hint.h"

namespace third_floor_cleaning {
namespace {

using engine::Vec2;
using Room = ThirdFloorCleaning;

// The spray's working tip stands this far from the bottle (layer units).
constexpr Vec2 kMarkerFromSpray{-15, 85};
// A spray fades in six drops, the last of them again with the next spray:
// four sprays reveal drops 1-6, 6-11, 11-16 and 16-21.
constexpr int kDropsASpray = 5;
constexpr float kDropFade = 1.f;
constexpr int kClothStep = 3;
constexpr float kBarStep = 1.f;

constexpr const char* kDrop = "Layer_WaterDrop.png";
constexpr int kDropZ = 2;

constexpr levelkit::WorkSoundRow kClothSound{"HAND_CLEANING.mp3", kRubSoundSeconds, true};
constexpr levelkit::WorkSoundRow kWiperSound{"DUSTER.mp3", kRubSoundSeconds, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f, 1.f);
constexpr float kOpenTaskUntil = 2.f;

}  // namespace

// --- building ------------------------------------------------------------

void GlassTask::addDrops(const DropArea& area) {
    dropOpacity = area.opacity;
    for (int i = 1; i <= kDrops; ++i) {
        const bool mirrored = engine::randomInt(1, 2) == 2;
        Sprite* drop = add(kDrop, {0, 0}, kDropZ);
        drop->setOpacity(0);
        const int x = engine::randomInt(area.left, area.right);
        const int y = engine::randomInt(area.bottom, area.top);
        drop->setPosition(pt(static_cast<float>(x), static_cast<float>(y)));
        drop->setFlippedX(mirrored);
        drops[i] = drop;
    }
}

engine::ProgressTimer* GlassTask::addDirtBar(const char* picture, Vec2 at) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(100.f);
    bar->setPosition(pt(at));
    bar->setScale(level().board().sx, level().board().sy);
    addChild(bar, 0);
    return bar;
}

// --- the tools -----------------------------------------------------------

// The spray bottle first, then the cloth, then the wiper: the first one
// under the finger that is not on its way takes the touch. The spray sits
// at the finger with its tip above it, the cloth at the finger, the wiper
// hangs below it.
void GlassTask::addToolRules() {
    drag(levelkit::kAnyStep, {tool(Room::kSpray)})
        .idle()
        .movingAt([this](int, Vec2 p) {
            tool(Room::kSprayMarker)->setPosition(p + kMarkerFromSpray);
            sprayMove();
        })
        .stays()
        .missed([this](int) {
            tool(Room::kSprayMarker)->setPosition(levelkit::kParkPosition);
            toolBack(Room::kSpray, sprayTarget);
        });
    drag(levelkit::kAnyStep, {tool(Room::kDuster)})
        .idle()
        .when([this](int) { return hasCloth; })
        .moving([this](int) { clothMove(); })
        .stays()
        .missed([this](int) { toolBack(Room::kDuster, clothTarget); });
    drag(levelkit::kAnyStep, {tool(Room::kWiper)})
        .idle()
        .placedByMove()
        .movingAt([this](int, Vec2 p) {
            Sprite* w = tool(Room::kWiper);
            w->setPosition({p.x, p.y - w->getContentSize().height * 0.75f / 2});
            wipeMove();
        })
        .stays()
        .missed([this](int) { toolBack(Room::kWiper, wipeBar); });
}

void GlassTask::toolBack(Tool t, engine::Node* target) {
    Sprite* sprite = tool(t);
    tools().slide(t, tools().work(), 0.f, 0.5f, [this, sprite, target] {
        handHint(kHintDelay, sprite->getPosition(), target->getPosition());
    });
}

// The spray bottle comes in after 1 s and the hand shows it the dirt.
void GlassTask::showOpeningHint() {
    sprayDrops = 1;
    tools().slide(Room::kSpray, tools().work(), 1.f, 0.5f, [this] {
        handHint(kHintDelay, tool(Room::kSpray)->getPosition(), sprayTarget->getPosition());
    });
}

void GlassTask::wiperComesIn(float wait) {
    tools().slide(Room::kWiper, tools().work(), wait, 1.f, [this] {
        handHint(kHintDelay, tool(Room::kWiper)->getPosition(), wipeBar->getPosition());
        levelkit::playOnce("Drag and move wiper.mp3");
    });
}

// --- the steps -----------------------------------------------------------

// At most one spray a second: the tip is busy while a press runs.
void GlassTask::sprayMove() {
    Room& room = terrace();
    Sprite* marker = tool(Room::kSprayMarker);
    if (step != kSpraying || !levelkit::isIdle(marker) || !levelkit::boxesMeet(marker, sprayTarget))
        return;
    marker->runAction(levelkit::sprayPress(tool(Room::kSpray), 2.f * room.openScale()));
    int& n = sprayDrops;
    if (n >= 1 && n + kDropsASpray <= kDrops) {
        for (int i = n; i <= n + kDropsASpray; ++i)
            drops[i]->runAction(act::fadeTo(kDropFade, static_cast<std::uint8_t>(dropOpacity)));
        n += kDropsASpray;
    }
    if (n != kDrops) return;
    room.resetSnd();
    held.release();
    marker->setPosition(levelkit::kParkPosition);
    tools().slide(Room::kSpray, tools().rest(), 0.5f, 1.f);
    step = hasCloth ? kRubbing : kWiping;
    sprayingDone();
}

void GlassTask::clothMove() {
    Room& room = terrace();
    if (step != kRubbing) return;
    room.playWorkSound(kClothSound);
    Sprite* cloth = tool(Room::kDuster);
    if (!levelkit::boxesMeet(cloth, clothTarget)) return;
    if (clothTarget->getOpacity() != 0) {
        rub(clothTarget, kClothStep);
        fadeDrops(kClothStep);
    }
    if (clothTarget->getOpacity() != 0) return;
    room.resetSnd();
    held.release();
    step = kWiping;
    clothDone();
}

// The end comes on the first wiping move after the bar has reached 0.
void GlassTask::wipeMove() {
    if (step != kWiping) return;
    terrace().playWorkSound(kWiperSound);
    Sprite* w = tool(Room::kWiper);
    if (!levelkit::boxesMeet(w, wipeTarget)) return;
    if (wipeBar->getPercentage() > 0.f) {
        wipeBar->setPercentage(wipeBar->getPercentage() - kBarStep);
        wiped();
        return;
    }
    endTask();
}

void GlassTask::fadeDrops(int by) {
    for (Sprite* drop : drops) rub(drop, by);
}

void GlassTask::endTask() {
    Room& room = terrace();
    room.resetSnd();
    showClean();
    tools().slide(Room::kWiper, tools().rest(), 0.5f, 1.f);
    finish(kEnd, kOpenTaskUntil);
}

}  // namespace third_floor_cleaning
