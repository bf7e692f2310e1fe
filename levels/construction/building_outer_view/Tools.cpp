#include "levels/construction/building_outer_view/Tools.h"

#include "engine/Act.h"
#include "engine/Actions.h"
#include "levels/construction/BuildingOuterView.h"
#include "levels/construction/HousePanels.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"
#include "panel/setting_penal.h"
#include "services/Particle.h"

namespace building_outer_view {

namespace {

using levelkit::kAvailable;
using levelkit::kTranslucent;

constexpr const char* kPutWood = "put_wood.mp3";
constexpr float kPutWoodDelay = 0.5f;
constexpr const char* kWindowsVoice = "frame the doors and windows.mp3";
constexpr float kWindowsVoiceDelay = 0.5f;
// The cut sound loops until the cut ends, which stops it itself; the
// paint sound loops and stops after the paint's 10 s.
constexpr levelkit::WorkSoundRow kCutSound{"wood_top_roof_cut.mp3",
                                           levelkit::WorkSound::kUntilStopped, true};
constexpr float kPaintTime = 10.f;
constexpr levelkit::WorkSoundRow kPaintSound{"paint_wall.mp3", kPaintTime, true};
constexpr const char* kPutPiece = "put_pick_items.mp3";
constexpr float kPutPieceDelay = 0.3f;

// The jumping tools: the picture that flies and where it lands.
constexpr float kJump = 0.5f;
constexpr float kJumpHeight = 100.f;
constexpr float kLandWait = 0.5f;

// The cutter and the brush slide in from the right to their rest point.
constexpr float kSlideWait = 0.5f;
constexpr float kSlideFrom = 600.f;
constexpr float kSlide = 0.5f;
constexpr float kRestHintDelay = 1.f;

constexpr float kCutTick = 0.5f;
constexpr float kVibrate = 0.01f;
constexpr float kSquash = 0.98f;
constexpr int kLoopPoints = 5;  // storeys 1 and 2: a loop of five points per opening
constexpr int kLastLoopRow = 3;
constexpr int kRoundPoints = 7;  // storey 3: one loop of seven points
constexpr float kExitNear = 500.f, kExitFar = 1500.f;
constexpr float kExitWait = 0.5f, kExitMove = 0.5f;
constexpr float kPanelBackAfterCut = 1.f;

constexpr float kColourWait = 0.1f;
constexpr float kSwingTurn = 1.f;
constexpr float kToSweep = 0.1f;
constexpr float kSweepAway = 500.f;
constexpr float kAwayTime = 1.f;

constexpr float kPieceFlight = 0.3f;
constexpr float kPieceBack = 0.3f;
constexpr float kToolBack = 0.5f;
constexpr float kWindowPanelLeaves = 0.3f;
constexpr float kNextStoreyDelay = 1.5f;

constexpr Vec2 kBurstAt{512, 384};
constexpr float kBurstDelay = 0.5f;

Vec2 inSpaceOf(const engine::Node* space, const engine::Node* node) {
    return space->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace

void Tools::picked(int tool, Vec2 p) {
    OuterHouse& h = level_.house;
    switch (tool) {
        case kWoodSheet:
        case kRoof:
        case kPipe:
        case kGrass:
            jump(tool, p);
            break;
        case kCutter:
            level_.exitToolPanel();
            bringIn(h.cutter, h.cutterRest[h.storey]);
            break;
        case kBrush:
            level_.exitToolPanel();
            bringIn(h.brush, h.brushRest[h.storey]);
            break;
        default:
            break;
    }
}

void Tools::jump(int tool, Vec2 p) {
    OuterHouse& h = level_.house;
    engine::Sprite* target = nullptr;
    if (tool == kWoodSheet) target = h.woodSheets[h.storey];
    if (tool == kRoof && h.windowStorey()) target = h.roofs[h.storey];
    if (tool == kPipe) target = h.pipe;
    if (tool == kGrass) target = h.grass;
    if (target == nullptr) return;
    h.panelTools[tool]->setOpacity(kTranslucent);
    h.flyingTool->setTexture("BBOuterView_PnlObj" + std::to_string(tool) + ".png");
    if (tool == kWoodSheet) level_.later(kPutWoodDelay, [] { levelkit::playOnce(kPutWood); });
    h.flyingTool->runAction(act::seq(act::place(p),
                                     act::jumpTo(kJump, inSpaceOf(&level_, target), kJumpHeight, 1),
                                     act::place(levelkit::kParkPosition)));
    target->runAction(
        act::seq(act::wait(kLandWait), act::show(), act::call([this, tool] { landed(tool); })));
}

void Tools::landed(int tool) {
    OuterHouse& h = level_.house;
    switch (tool) {
        case kWoodSheet:
            for (int i = 1; i <= h.windowCounts[h.storey]; ++i)
                h.windowHints[h.storey][i]->setVisible(true);
            ++h.nextTool;
            level_.showToolHint(kCutter);
            h.panelTools[kCutter]->setOpacity(kAvailable);
            break;
        case kRoof:
            ++h.nextTool;
            level_.exitToolPanel();
            level_.entryWindowPanel();
            level_.later(kWindowsVoiceDelay, [] { levelkit::playOnce(kWindowsVoice); });
            break;
        case kPipe:
            ++h.nextTool;
            level_.showToolHint(kGrass);
            h.panelTools[kGrass]->setOpacity(kAvailable);
            break;
        case kGrass:
            complete();
            break;
        default:
            break;
    }
}

void Tools::bringIn(engine::Sprite* tool, Vec2 rest) {
    OuterHouse& h = level_.house;
    const Vec2 firstCut = h.cutPaths[h.storey][1][1];
    tool->runAction(act::seq(
        act::wait(kSlideWait), act::place({rest.x + kSlideFrom, rest.y}), act::moveTo(kSlide, rest),
        act::call([this, rest, firstCut] { level_.handHint(kRestHintDelay, rest, firstCut); })));
}

void Tools::drag(Vec2 levelPoint, Vec2 contentPoint) {
    OuterHouse& h = level_.house;
    if (h.windowPanelSlide.standsIn()) {
        if (h.selectedPiece == 0 || !h.windowStorey()) return;
        engine::Sprite* piece = h.windowPieces[h.storey][h.selectedPiece];
        engine::Sprite* window = h.windows[h.storey][h.selectedPiece];
        piece->setPosition(levelPoint);
        if (window->getOpacity() != kAvailable &&
            piece->getBoundingBox().containsPoint(inSpaceOf(h.windowPanel, window)))
            placeWindow(h.selectedPiece);
        return;
    }
    engine::Sprite* firstHint = h.windowHints[h.storey][1];
    if (h.selectedTool == kCutter) {
        h.cutter->setPosition(contentPoint);
        if (levelkit::boxesMeet(h.cutter, firstHint)) dropCutter();
    } else if (h.selectedTool == kBrush) {
        h.brush->setPosition(contentPoint);
        if (levelkit::boxesMeet(h.brush, firstHint)) dropBrush();
    }
}

void Tools::dropCutter() {
    OuterHouse& h = level_.house;
    h.isDragging = false;
    h.cutPoint = 0;
    h.cutRow = 1;
    const float sx = level_.board().sx, sy = level_.board().sy;
    h.cutter->runAction(act::forever(act::scaleTo(kVibrate, sx, kSquash * sy),
                                     act::scaleTo(kVibrate, kSquash * sx, sy)));
    level_.schedule(&BuildingOuterView::cutterEffect, kCutTick);
}

void Tools::cutStep() {
    OuterHouse& h = level_.house;
    level_.playWorkSound(kCutSound);
    const Vec2 from = h.cutter->getPosition();
    const int s = h.storey;
    if (h.windowStorey()) {
        if (h.cutPoint == kLoopPoints) {
            h.cutPoint = 0;
            ++h.cutRow;
        }
        ++h.cutPoint;
        if (!h.cutPaths[s].holds(h.cutRow) || !h.cutPaths[s][h.cutRow].holds(h.cutPoint)) return;
        h.cutter->runAction(act::moveTo(kCutTick, h.cutPaths[s][h.cutRow][h.cutPoint]));
        if (h.cutRow == kLastLoopRow && h.cutPoint == kLoopPoints) endCut(kExitNear, from);
    } else if (h.validStorey()) {
        if (h.cutPoint < kRoundPoints) {
            ++h.cutPoint;
            h.cutter->runAction(act::moveTo(kCutTick, h.cutPaths[s][h.cutRow][h.cutPoint]));
        }
        if (h.cutPoint == kRoundPoints) endCut(kExitFar, from);
    }
}

void Tools::endCut(float exitDistance, Vec2 from) {
    level_.resetSnd();
    level_.unschedule(&BuildingOuterView::cutterEffect);
    level_.house.cutter->runAction(act::seq(act::wait(kExitWait),
                                            act::moveTo(kExitMove, {from.x + exitDistance, from.y}),
                                            act::call([this] { cutDone(); })));
    level_.scheduleOnce(&BuildingOuterView::entryToolPanel, kPanelBackAfterCut);
}

void Tools::cutDone() {
    OuterHouse& h = level_.house;
    const int s = h.storey;
    h.cutter->stopAllActions();
    h.cutter->setScale(level_.board().sx, level_.board().sy);
    ++h.nextTool;
    level_.showToolHint(kBrush);
    h.panelTools[kCutter]->setOpacity(kTranslucent);
    h.panelTools[kBrush]->setOpacity(kAvailable);
    h.woodSheets[s]->setVisible(false);
    h.cutWood[s]->setVisible(true);
    if (h.windowStorey()) h.doorFrame->setVisible(true);
    for (int i = 1; i <= h.windowCounts[s]; ++i) h.windowHints[s][i]->setVisible(false);
}

void Tools::dropBrush() {
    OuterHouse& h = level_.house;
    const int s = h.storey;
    h.isDragging = false;
    level_.playWorkSound(kPaintSound);
    h.wallColours[s]->runAction(act::seq(act::wait(kColourWait), act::progressTo(kPaintTime, 100)));
    engine::OrbitCamera* turn = act::orbit(kSwingTurn, 1, 0, 0, -200, 90, 0);
    h.brush->runAction(act::forever(act::wait(0), turn, turn->reverse()));
    const Vec2 end = h.sweepEnd[s];
    h.brush->runAction(act::seq(
        act::moveTo(kToSweep, h.sweepStart[s]), act::moveTo(kPaintTime, end),
        act::moveTo(kAwayTime, {end.x + kSweepAway, end.y}), act::call([this] { paintDone(); })));
}

void Tools::paintDone() {
    OuterHouse& h = level_.house;
    h.brush->stopAllActions();
    h.brush->setRotation(0);
    const int next = h.windowStorey() ? kRoof : kPipe;
    h.nextTool = next;
    level_.showToolHint(next);
    h.panelTools[kBrush]->setOpacity(kTranslucent);
    h.panelTools[next]->setOpacity(kAvailable);
    level_.entryToolPanel();
}

void Tools::placeWindow(int i) {
    OuterHouse& h = level_.house;
    const int s = h.storey;
    engine::Sprite* piece = h.windowPieces[s][i];
    engine::Sprite* window = h.windows[s][i];
    h.isDragging = false;
    ++h.placedWindows;
    level_.later(kPutPieceDelay, [] { levelkit::playOnce(kPutPiece); });
    const float sx = level_.board().sx, sy = level_.board().sy;
    piece->runAction(act::seq(act::moveTo(kPieceFlight, inSpaceOf(h.windowPanel, window)),
                              act::place(h.dragStart), act::call([piece, window, sx, sy] {
                                  window->setOpacity(kAvailable);
                                  piece->setOpacity(kTranslucent);
                                  house::addTick(piece, sx, sy);
                              })));
    if (h.placedWindows == h.windowCounts[s]) {
        level_.scheduleOnce(&BuildingOuterView::exitWindowPanel, kWindowPanelLeaves);
        level_.scheduleOnce(&BuildingOuterView::nextStoreyLater, kNextStoreyDelay);
    }
}

void Tools::missed() {
    OuterHouse& h = level_.house;
    if (h.windowPanelSlide.standsIn()) {
        if (h.selectedPiece == 0 || !h.windowStorey()) return;
        h.windowPieces[h.storey][h.selectedPiece]->runAction(act::moveTo(kPieceBack, h.dragStart));
        h.windows[h.storey][h.selectedPiece]->setVisible(false);
    } else if (h.selectedTool == kCutter) {
        h.cutter->runAction(act::moveTo(kToolBack, h.dragStart));
    } else if (h.selectedTool == kBrush) {
        h.brush->runAction(act::moveTo(kToolBack, h.dragStart));
    }
}

void Tools::complete() {
    OuterHouse& h = level_.house;
    ++h.nextTool;
    level_.exitToolPanel();
    level_.panel->level_btn_effect();
    level_.panel->Setting_btn_effect_Open();
    level_.particle->showParticle(level_.pt(kBurstAt), true, kBurstDelay);
}

}  // namespace building_outer_view
