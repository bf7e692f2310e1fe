#include "levels/cleaning/third_floor_cleaning/ComputerTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace third_floor_cleaning {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBackground{"TFC_PC_Bg.png", {512, 384}};
constexpr levelkit::PictureAt kStandBack{"TFC_PC_PenHoler_2.png", {823.8f, 215}};
constexpr levelkit::PictureAt kStandFront{"TFC_PC_PenHoler_1.png", {825, 164}};
constexpr int kStandBackZ = 1;
constexpr int kStandFrontZ = 3;
constexpr int kPencilZ = 2;  // between the stand's back and front
constexpr float kLyingDown = 90.f;

struct PencilRow {
    const char* picture;
    Vec2 start;
    Vec2 slot;
};
constexpr PencilRow kPencilRows[ComputerTask::kPencils] = {
    {"TFC_PC_Pencil_1.png", {86, 149}, {804, 192}},
    {"TFC_PC_Pencil_2.png", {71, 84}, {842, 192}},
    {"TFC_PC_Pencil_3.png", {814, 84}, {819, 188}},
};
// The monitor's, the keyboard's and the mouse's dust.
constexpr levelkit::PictureAt kDustRows[ComputerTask::kDusts] = {
    {"TFC_PC_moniterDust.png", {391, 372}},
    {"TFC_PC_KeyboardDust.png", {501, 123}},
    {"TFC_PC_mouseDust.png", {193, 111}},
};
constexpr int kRubStep = 3;

constexpr float kDropSoundAfter = 0.3f;

constexpr levelkit::WorkSoundRow kRubSound{"Sponge Rub.mp3", kRubSoundSeconds, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f, 1.f);
constexpr float kOpenTaskUntil = 2.5f;

}  // namespace

bool ComputerTask::build() {
    setVoices("Put all pencils in penstand.mp3");
    add(kBackground);
    standBack = add(kStandBack, kStandBackZ);
    standFront = add(kStandFront, kStandFrontZ);
    for (int n = 1; n <= kPencils; ++n) {
        const PencilRow& row = kPencilRows[n - 1];
        pencils[n] = add(row.picture, row.start, kPencilZ);
        pencils[n]->setRotation(kLyingDown);
        pencils[n]->setTag(n);
        dusts[n] = add(kDustRows[n - 1]);
        dusts[n]->setTag(n);
        dusts[n]->setOpacity(255);
    }
    addRules();
    return true;
}

// A loose pencil is dropped into the stand when it is let go over the
// stand's front, else it goes home; once the third is in, the cloth comes
// in. The cloth rubs the dust; let go, it slides back to its work point.
void ComputerTask::addRules() {
    drag(kPencilStep, {pencils[1], pencils[2], pencils[3]})
        .idle()
        .when([this](int n) { return isLoose(n); })
        .pickSound(levelkit::PickSound::None)
        .keepHint()
        .picked([this](int n) {
            pickItem(pencils[n], standBack);
            selected = n;
        })
        .onto(standFront)
        .dropOnRelease()
        .hit([this](int n, int) { dropPencil(n); })
        .stays()
        .missed([this](int n) {
            sendItemHome(pencils[n], pt(kPencilRows[n - 1].start), selected,
                         [this] { pencilArrows(); });
            selected = 0;
        });
    lift(kPencilStep).picked([this](int) {
        for (int n = 1; n <= kPencils; ++n)
            if (isLoose(n)) return;
        clothComesIn();
    });
    drag(kClothStep, {tool(Room::kDuster)})
        .idle()
        .picked([this](int) {
            tool(Room::kDuster)->setTag(0);
            dustArrows();
        })
        .movingAt([this](int, Vec2 p) { rubbed(p); })
        .stays()
        .missed([this](int) { clothBack(); });
}

void ComputerTask::showOpeningHint() {
    terrace().runAction(act::seq(act::wait(1.5f), act::call([this] { pencilArrows(); })));
}

bool ComputerTask::isLoose(int n) const {
    return pencils[n]->getTag() != -1;
}

void ComputerTask::pencilArrows() const {
    terrace().itemArrows(
        kPencils, [this](int n) { return isLoose(n); },
        [this](int n) { return pencils[n]->getPosition(); });
}

void ComputerTask::dustArrows() const {
    terrace().itemArrows(
        kDusts, [this](int n) { return dusts[n]->getOpacity() != 0; },
        [this](int n) { return dusts[n]->getPosition(); });
}

// Rubbing: every dust under the cloth loses a step; the task ends in the
// move that cleans the last one.
void ComputerTask::rubbed(Vec2 p) {
    Sprite* cloth = tool(Room::kDuster);
    cloth->setPosition(p);
    terrace().playWorkSound(kRubSound);
    bool allClean = true;
    for (Sprite* dust : dusts) {
        const int opacity = dust->getOpacity();
        if (opacity != 0 && levelkit::boxesMeet(cloth, dust)) rub(dust, kRubStep);
        allClean = allClean && dust->getOpacity() == 0;
    }
    dustArrows();
    if (allClean) endTask();
}

void ComputerTask::clothBack() {
    hint().HideHandHint();
    Sprite* cloth = tool(Room::kDuster);
    tools().slide(Room::kDuster, tools().work(), 0.f, 0.8f,
                  [this, cloth] { pressHint(0.1f, cloth->getPosition()); });
}

// The pencil stands up as it goes over its own slot, then slides down into
// the stand, behind its front.
void ComputerTask::dropPencil(int n) {
    ThirdFloorCleaning& room = terrace();
    levelkit::playLater(room.background, kDropSoundAfter, "pencil droping in box.mp3");
    Sprite* pencil = pencils[n];
    const Vec2 slot = pt(kPencilRows[n - 1].slot);
    const Vec2 above{slot.x, slot.y + pencil->getContentSize().height};
    pencil->runAction(act::seq(act::together(act::moveTo(0.3f, above), act::rotateTo(0.3f, 0.f)),
                               act::call([pencil] { pencil->setLocalZOrder(kPencilZ); }),
                               act::moveTo(0.3f, slot)));
    pencil->setTag(-1);
    selected = 0;
    hint().HideHandHint();
    pencilArrows();
}

// The duster turns into the cloth and comes in once the third pencil is in.
void ComputerTask::clothComesIn() {
    step = kClothStep;
    Sprite* cloth = tool(Room::kDuster);
    bringCloth(0.5f, [this, cloth] {
        pressHint(0.1f, cloth->getPosition());
        levelkit::playOnce("rub the cloth to remove dirt.mp3");
    });
}

void ComputerTask::endTask() {
    ThirdFloorCleaning& room = terrace();
    roomObject()->setTexture("TFC_Computer_Clean.png");
    sendClothHome();
    room.hideAllArrows();
    finish(kEnd, kOpenTaskUntil);
}

}  // namespace third_floor_cleaning
