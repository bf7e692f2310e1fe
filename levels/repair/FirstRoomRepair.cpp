#include "levels/repair/FirstRoomRepair.h"

#include "app/Globals.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/Act.h"
#include "levels/InputLock.h"
#include "levels/LevelSetup.h"
#include "levels/TaskArrow.h"
#include "levels/TaskPopup.h"
#include "panel/setting_penal.h"
#include "services/Hint.h"
#include "services/Particle.h"

using engine::Vec2;
using levelkit::Completion;

namespace {

struct Placed {
    const char* picture;
    Vec2 spot;
};

// The room, in drawing order.
constexpr Placed kRoom[] = {
    {"FirstRoomRepair_Bg.png", {512, 384}},    {"FRRepair_MiscObj1.png", {74, 491}},
    {"FRRepair_MiscObj2.png", {900, 443}},     {"FRRepair_Frame1.png", {515, 576}},
    {"FRRepair_Chair1.png", {845, 153}},       {"FRRepair_Table1.png", {511, 106}},
    {"FRRepair_Sofa1.png", {539, 330}},        {"FRRepair_Light1.png", {264, 573}},
    {"FRRepair_WoodenChair0.png", {181, 155}}, {"FRRepair_WoodenChair1.png", {288, 24}},
};

// Task arrows 1 to 6: the lamp's and the frames' point left and bob
// sideways, the others point down and bob vertically.
constexpr levelkit::TaskArrowSpot kArrows[] = {
    {{348, 585}, 90, {-10, 0}}, {{647, 579}, 90, {-10, 0}}, {{516, 334}, 0, {0, -10}},
    {{812, 188}, 0, {0, -10}},  {{204, 188}, 0, {0, -10}},  {{520, 211}, 0, {0, -10}},
};

// What a popup says as it opens: the first voice when it has grown, the
// second after the gap.
constexpr levelkit::PopupOpening kOpenings[] = {
    {"fix the broken lamp.mp3", 1.39f, "remove the broken lamp.mp3"},
    {"fix the photo frame properly.mp3", 2.5f, "remove the frames.mp3"},
    {"fix the sofa.mp3", 1.f, "tap on thread reel.mp3"},
    {"fix the chair.mp3", 1.f, "tap on thread reel.mp3"},
    {"fix the leg of the chair.mp3", 2.f, "drag and drop the glue gun.mp3"},
    {"fix the glass of the table.mp3", 2.f, "remove the broken glass.mp3"},
};

// The first hand hint of each popup; the frames' and the table's run between
// nodes of the popup and are shown in code.
struct OpeningHint {
    bool press;  // pressHint at `from`, else OneWayHint from `from` to `to`
    float delay;
    Vec2 from, to;
};
constexpr OpeningHint kOpeningHints[] = {
    {true, 0.5f, {494, 183}, {}},          {false, 0.6f, {}, {}},
    {true, 0.6f, {789, 82}, {}},           {true, 0.6f, {884, 90}, {}},
    {false, 0.6f, {841, 416}, {727, 169}}, {false, 0.6f, {}, {}},
};

// How each task ends, counted from the drop that finishes it.
struct TaskEnd {
    levelkit::PopupClosing closing;
    float burstAfter;
    float resetSndAfter;
};
constexpr TaskEnd kTaskEnds[] = {
    {{Completion::AfterClose, 2.5f, 0.5f}, 0.8f, 0.8f},
    {{Completion::BeforeClose, 1.5f, 0.5f}, 0.2f, 0.2f},
    {{Completion::AfterClose, 5.5f, 0.5f}, 5.f, 5.f},
    {{Completion::AfterClose, 5.5f, 0.5f}, 5.f, 5.f},
    {{Completion::AfterClose, 1.f, 0.3f}, 0.3f, 0.3f},
    {{Completion::AfterClose, 1.f, 0.3f}, 0.3f, 0.3f},
};

constexpr float kRoomTapLock = 0.5f;
constexpr float kPutSoundDelay = 0.3f;

}  // namespace

engine::Scene* FirstRoomRepair::createScene() {
    return level::createScene<FirstRoomRepair>();
}

FirstRoomRepair* FirstRoomRepair::create() {
    return level::create<FirstRoomRepair>();
}

bool FirstRoomRepair::init() {
    if (!engine::Layer::init()) return false;
    level::begin(*this);

    const Board board = Board::current();
    sx = board.sx;
    sy = board.sy;

    level::LevelServices services;
    if (!level::addServices(*this, level::serviceLayoutOf(5), services)) return false;
    panel = services.panel;
    particle = services.particle;
    hint = services.hint;

    buildRoom();
    lampPopup = popups[kLamp] = levelkit::addTaskPopup(this);
    buildLampPopup();
    framesPopup = popups[kFrames] = levelkit::addTaskPopup(this);
    buildFramesPopup();
    sofa.task = kSofa;
    sofa.popup = popups[kSofa] = levelkit::addTaskPopup(this);
    buildSewingPopup(sofa);
    armchair.task = kArmchair;
    armchair.popup = popups[kArmchair] = levelkit::addTaskPopup(this);
    buildSewingPopup(armchair);
    woodenChairPopup = popups[kWoodenChair] = levelkit::addTaskPopup(this);
    buildWoodenChairPopup();
    tablePopup = popups[kTable] = levelkit::addTaskPopup(this);
    buildTablePopup();

    level::finish(*this);
    return true;
}

FirstRoomRepair::Sprite* FirstRoomRepair::addSprite(engine::Node* parent, const char* picture,
                                                    Vec2 design) {
    return addBoardSprite(*parent, picture, design, Board::scaled(sx, sy));
}

void FirstRoomRepair::buildRoom() {
    Sprite** const nodes[] = {
        &background,  &miscObjects[1], &miscObjects[2], &framesObject,        &armchairObject,
        &tableObject, &sofaObject,     &lampObject,     &woodenChairParts[0], &woodenChairParts[1]};
    static_assert(sizeof nodes / sizeof nodes[0] == sizeof kRoom / sizeof kRoom[0]);
    for (std::size_t i = 0; i < sizeof kRoom / sizeof kRoom[0]; ++i)
        *nodes[i] = addSprite(this, kRoom[i].picture, kRoom[i].spot);

    const Board board = Board::scaled(sx, sy);
    for (int i = 1; i <= kTasks; ++i) {
        arrowSpots[i] = pt(kArrows[i - 1].spot);
        taskArrows[i] = levelkit::addTaskArrow(this, kArrows[i - 1], board);
    }
}

void FirstRoomRepair::update(float) {}

// --- touch routing ----------------------------------------------------------

void FirstRoomRepair::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p) || isExitShow) return;
    const int task = levelkit::openPopupIndex(popups);
    if (task == 0)
        roomTap(p);
    else
        popupBegan(task, p);
}

void FirstRoomRepair::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p) || isExitShow || !isDragging) return;
    if (const int task = levelkit::openPopupIndex(popups)) popupMoved(task, p);
}

void FirstRoomRepair::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p)) return;
    engine::log("FirstRoomRepair touch ended %.1f %.1f", p.x, p.y);
    if (isExitShow || !isDragging) return;
    isDragging = false;
    if (const int task = levelkit::openPopupIndex(popups)) popupEnded(task);
}

// A popup whose task has been counted (the frames popup stays up for 2 s
// after it) takes no more touches, so no step of a finished task runs again.
void FirstRoomRepair::popupBegan(int task, Vec2 p) {
    if (finishedTasks.isFinished(task)) return;
    switch (task) {
        case kLamp:
            return lampBegan(p);
        case kFrames:
            return framesBegan(p);
        case kSofa:
            return sewingBegan(sofa, p);
        case kArmchair:
            return sewingBegan(armchair, p);
        case kWoodenChair:
            return woodenChairBegan(p);
        case kTable:
            return tableBegan(p);
    }
}

void FirstRoomRepair::popupMoved(int task, Vec2 p) {
    if (finishedTasks.isFinished(task)) return;
    switch (task) {
        case kLamp:
            return lampMoved(p);
        case kFrames:
            return framesMoved(p);
        case kSofa:
            return sewingMoved(sofa, p);
        case kArmchair:
            return sewingMoved(armchair, p);
        case kWoodenChair:
            return woodenChairMoved(p);
        case kTable:
            return tableMoved(p);
    }
}

void FirstRoomRepair::popupEnded(int task) {
    if (finishedTasks.isFinished(task)) return;
    switch (task) {
        case kLamp:
            return lampEnded();
        case kFrames:
            return framesEnded();
        case kSofa:
            return sewingEnded(sofa);
        case kArmchair:
            return sewingEnded(armchair);
        case kWoodenChair:
            return woodenChairEnded();
        case kTable:
            return tableEnded();
    }
}

// --- room tap ----------------------------------------------------------------

bool FirstRoomRepair::roomObjectHit(int task, Vec2 p) const {
    const auto holds = [p](const Sprite* s) { return s->getBoundingBox().containsPoint(p); };
    switch (task) {
        case kLamp:
            return holds(lampObject);
        case kFrames:
            return holds(framesObject);
        case kSofa:
            return holds(sofaObject);
        case kArmchair:
            return holds(armchairObject);
        case kWoodenChair:
            return holds(woodenChairParts[0]) || holds(woodenChairParts[1]);
        case kTable:
            return holds(tableObject);
    }
    return false;
}

// Refused while any popup is still opening, open or closing: a popup that is
// shrinking has not yet run its completion, and reopening it would count its
// task twice or strand the room behind a popup with nothing left to do.
void FirstRoomRepair::roomTap(Vec2 p) {
    if (!levelkit::allPopupsShut(popups) || levelkit::isInputHeld(background)) return;
    for (int task = 1; task <= kTasks; ++task) {
        if (!roomObjectHit(task, p) || !taskArrows[task]->isVisible()) continue;
        taskStep = 0;
        isDragging = false;  // nothing of an earlier popup is still in hand
        tapSound();
        levelkit::holdInput(background, kRoomTapLock);
        levelkit::openPopup(popups[task], kOpenings[task - 1]);
        showOpeningHint(task);
        return;
    }
}

void FirstRoomRepair::showOpeningHint(int task) {
    const OpeningHint& h = kOpeningHints[task - 1];
    if (task == kFrames)
        hint->OneWayHint(h.delay, pictureFrames[1]->getPosition(), framesPlate->getPosition());
    else if (task == kTable)
        hint->OneWayHint(h.delay, glassPieces[1]->getPosition(), tablePlate->getPosition());
    else if (h.press)
        hint->pressHint(h.delay, pt(h.from));
    else
        hint->OneWayHint(h.delay, pt(h.from), pt(h.to));
}

// --- picks and task end ------------------------------------------------------

void FirstRoomRepair::startDrag() {
    tapSound();
    hint->HideHandHint();
    isDragging = true;
}

void FirstRoomRepair::pickPiece(engine::Node* piece, int index, bool raise) {
    startDrag();
    dragStart = piece->getPosition();
    if (index != 0) pickedIndex = index;
    if (raise) piece->setLocalZOrder(10);
}

void FirstRoomRepair::endTask(int task, std::function<void()> beforeShrink) {
    const TaskEnd& end = kTaskEnds[task - 1];
    scheduleOnce(&FirstRoomRepair::resetSnd, end.resetSndAfter);
    particle->showParticle(background->getPosition(), false, end.burstAfter);
    levelkit::closePopup(
        popups[task], end.closing, [this, task] { completeTask(task); }, std::move(beforeShrink));
}

void FirstRoomRepair::completeTask(int task) {
    if (task == kFrames) framesObject->setTexture("FRRepair_Frame2.png");
    taskStep = 0;
    taskArrows[task]->setVisible(false);
    checkViewCmplt(task);
}

void FirstRoomRepair::checkViewCmplt(int task) {
    if (!finishedTasks.finish(task)) return;
    panel->Setting_btn_effect_Open();
    panel->level_btn_effect();
}

// --- sounds and input --------------------------------------------------------

void FirstRoomRepair::tapSound() {
    levelkit::playOnce("tap.mp3");
}

void FirstRoomRepair::putSound() {
    levelkit::playOnce("put.mp3");
}

void FirstRoomRepair::putSoundLater() {
    scheduleOnce(&FirstRoomRepair::putSound, kPutSoundDelay);
}

void FirstRoomRepair::resetSnd() {
    workSound.stop();
}

void FirstRoomRepair::TouchOn() {
    level::TouchOn();
}

void FirstRoomRepair::onKeyReleased(engine::KeyCode, engine::Event*) {}
