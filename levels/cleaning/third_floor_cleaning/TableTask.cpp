#include "levels/cleaning/third_floor_cleaning/TableTask.h"

#include <utility>
#include <vector>

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "services/Hint.h"

namespace third_floor_cleaning {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBackground{"TFC_Lyr_Table_Bg.png", {512, 384}};
constexpr const char* kDrawer = "TFC_Lyr_Table_Bot.png";
constexpr Vec2 kDrawerShut{325, 529};
constexpr Vec2 kDrawerOpen{325, 309};
constexpr float kDrawerTravel = kDrawerShut.y - kDrawerOpen.y;
constexpr float kDrawerSeconds = 0.5f;
constexpr levelkit::PictureAt kTop{"TFC_Lyr_Table_Top.png", {325, 573}};
constexpr int kDrawerZ = 1;
constexpr int kTopZ = 3;
constexpr int kInDrawerZ = 2;  // under the table top
constexpr int kArmed = 1;
constexpr int kDisarmed = 0;
constexpr int kPlacedTag = -1;

struct ObjectRow {
    Vec2 start;
    Vec2 slot;
};
constexpr ObjectRow kObjectRows[TableTask::kObjects] = {
    {{755, 566}, {479, 309}}, {{903, 532}, {433, 299}}, {{716, 419}, {397, 309}},
    {{914, 333}, {358, 301}}, {{746, 293}, {285, 299}}, {{899, 133}, {205, 301}},
    {{750, 110}, {159, 318}},
};
constexpr int kTurnRange = 360;  // each object lies at -360 to 360 degrees
constexpr float kDropSoundAfter = 0.3f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f, 1.f);
constexpr float kOpenTaskUntil = 2.f;

void stopEffects() {
    engine::Audio::instance().stopAllEffects();
}

}  // namespace

bool TableTask::build() {
    setVoices("Tap to open the drawer.mp3");
    add(kBackground);
    drawer = add(kDrawer, kDrawerShut, kDrawerZ);
    top = add(kTop, kTopZ);
    top->setTag(kArmed);
    for (int k = 1; k <= kObjects; ++k) {
        objects[k] = add(engine::format("TFC_Lyr_Table_Obj_%d.png", k), kObjectRows[k - 1].start);
        objects[k]->setTag(k);
        objects[k]->setRotation(static_cast<float>(engine::randomInt(-kTurnRange, kTurnRange)));
    }
    addRules();
    return true;
}

// A tap on the armed drawer opens it, or shuts it; the objects are taken
// only while it is open, also by the touch that has just opened it. An
// object let go over the drawer goes into its own slot, else home. Once
// every object is in, each touch end arms the drawer again: armed only
// while the drawer is open and the task goes on, a shut drawer of a
// finished table never opens again.
void TableTask::addRules() {
    tap(0, {drawer})
        .idle()
        .when([this](int) { return top->getTag() == kArmed; })
        .passOn()
        .picked([this](int) {
            if (drawerOpen)
                closeDrawer();
            else
                openDrawer();
        });
    std::vector<engine::Node*> items(objects.begin(), objects.end());
    drag(0, std::move(items))
        .idle()
        .when([this](int k) { return drawerOpen && isLoose(k); })
        .pickSound(levelkit::PickSound::None)
        .keepHint()
        .picked([this](int k) { pick(k); })
        .onto(drawer)
        .dropOnRelease()
        .hit([this](int k, int) { place(k); })
        .stays()
        .missed([this](int k) { sendHome(k); });
    lift(0).picked([this](int) {
        if (!allPlaced() || !drawerOpen) return;
        pressHint(0.2f, drawer->getPosition());
        top->setTag(kArmed);
    });
}

// The hand presses on the drawer once the popup has scaled up.
void TableTask::showOpeningHint() {
    runAction(act::seq(act::wait(opening().duration),
                       act::call([this] { pressHint(0.1f, drawer->getPosition()); })));
}

bool TableTask::isLoose(int k) const {
    return objects[k]->getTag() != kPlacedTag;
}

bool TableTask::allPlaced() const {
    for (int k = 1; k <= kObjects; ++k)
        if (isLoose(k)) return false;
    return true;
}

void TableTask::objectArrows() const {
    terrace().itemArrows(
        kObjects, [this](int k) { return isLoose(k); },
        [this](int k) { return objects[k]->getPosition(); });
}

void TableTask::openDrawer() {
    hint().HideHandHint();
    drawerOpen = true;
    stopEffects();
    levelkit::playOnce("CUPBOARD opening.MP3");
    top->setTag(kDisarmed);
    drawer->runAction(act::moveTo(kDrawerSeconds, pt(kDrawerOpen)));
    levelkit::playOnce("put all the stationeries in drawer.mp3");
    objectArrows();
}

void TableTask::pick(int k) {
    pickItem(objects[k], drawer);
    selected = k;
}

// Any drop over the drawer's box puts the object in its own slot.
void TableTask::place(int k) {
    ThirdFloorCleaning& room = terrace();
    levelkit::playLater(room.background, kDropSoundAfter, "object place in cuoboard.MP3");
    Sprite* object = objects[k];
    object->setLocalZOrder(kInDrawerZ);
    object->runAction(
        act::together(act::moveTo(0.3f, pt(kObjectRows[k - 1].slot)), act::rotateTo(0.3f, 0.f)));
    object->setTag(kPlacedTag);
    selected = 0;
    placed = 0;
    for (int j = 1; j <= kObjects; ++j) placed += isLoose(j) ? 0 : 1;
    if (placed == kObjects) levelkit::playOnce("Tap to Close the drawer.mp3");
    hint().HideHandHint();
    objectArrows();
}

void TableTask::sendHome(int k) {
    objects[k]->setLocalZOrder(kInDrawerZ);
    sendItemHome(objects[k], pt(kObjectRows[k - 1].start), selected, [this] { objectArrows(); });
    selected = 0;
}

// The objects ride in the drawer as it shuts, under the table top.
void TableTask::closeDrawer() {
    ThirdFloorCleaning& room = terrace();
    hint().HideHandHint();
    levelkit::playOnce("CUPBOARD opening.MP3");
    level().tapSound();
    room.hideAllArrows();
    drawerOpen = false;
    top->setTag(kDisarmed);
    drawer->runAction(act::moveTo(kDrawerSeconds, pt(kDrawerShut)));
    for (Sprite* object : objects)
        object->runAction(act::moveBy(kDrawerSeconds, {0, kDrawerTravel * level().board().sy}));
    roomObjects->setVisible(false);
    finish(kEnd, kOpenTaskUntil);
}

}  // namespace third_floor_cleaning
