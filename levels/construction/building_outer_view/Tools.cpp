/*
 * Carries out each tool's work on the current storey and hands the turn to the next tool. Most
 * tools jump from the panel onto a picture of the house and then run a landing step; the cutter
 * and the brush slide in, are dragged to the storey's first opening and then work by themselves.
 * On storeys 1 and 2 the roof brings in the window panel, and the last piece placed schedules the
 * next storey. On storey 3 the pipe and the grass follow the paint and end the level. The steps
 * share their state through level_.house.
 */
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
constexpr float kLandSoundDelay = 0.5f;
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
// Equal to kJump, so that the picture on the house appears just as the flying tool arrives;
// kLandSoundDelay is the same 0.5 s. Change the three together.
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
// The sum of kExitWait and kExitMove, so the tool panel returns when the cutter has left and
// cutDone() lights the brush.
constexpr float kPanelBackAfterCut = 1.f;

// Equal to kToSweep, so the colour starts to spread when the brush reaches the start of its sweep;
// both then take kPaintTime.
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

// A node's position counts in its parent's space, so it goes through world space into `space`. The
// house pictures belong to the scrolling content, while the flying tool and the window pieces do
// not. `node` must have a parent.
Vec2 inSpaceOf(const engine::Node* space, const engine::Node* node) {
    return space->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace

// A jumping tool lands on a picture of the house and then does its
// landing step; a slide-in tool comes in to its rest point and does its
// drop step once dragged onto the storey's first opening.
struct Tools::Row {
    engine::Sprite* (*landsOn)(OuterHouse&);  // null while there is nothing to land on
    const char* landSound;                    // played kLandSoundDelay after the jump
    void (Tools::*landed)();
    // Null for a tool that jumps: picked(), dragged() and drag() tell the two kinds apart by this
    // field. Where it is set, rest and dropped must be set too.
    engine::Sprite* OuterHouse::*slides;
    Slots<Vec2, kStoreys> OuterHouse::*rest;
    void (Tools::*dropped)();
};

const Tools::Row* Tools::rowOf(int tool) {
    // Must stay in the order of the Tool enum, as a row is found by its number: kRoof = 4 gives
    // kRows[3].
    static constexpr Row kRows[kTools] = {
        // kWoodSheet
        {[](OuterHouse& h) -> engine::Sprite* { return h.woodSheets[h.storey]; }, kPutWood,
         &Tools::woodLanded, nullptr, nullptr, nullptr},
        // kCutter
        {nullptr, nullptr, nullptr, &OuterHouse::cutter, &OuterHouse::cutterRest,
         &Tools::dropCutter},
        // kBrush
        {nullptr, nullptr, nullptr, &OuterHouse::brush, &OuterHouse::brushRest, &Tools::dropBrush},
        // kRoof
        {[](OuterHouse& h) -> engine::Sprite* {
             return h.windowStorey() ? h.roofs[h.storey] : nullptr;
         },
         nullptr, &Tools::roofLanded, nullptr, nullptr, nullptr},
        // kPipe
        {[](OuterHouse& h) -> engine::Sprite* { return h.pipe; }, nullptr, &Tools::pipeLanded,
         nullptr, nullptr, nullptr},
        // kGrass
        {[](OuterHouse& h) -> engine::Sprite* { return h.grass; }, nullptr, &Tools::complete,
         nullptr, nullptr, nullptr},
    };
    if (tool < kWoodSheet || tool > kTools) return nullptr;
    return &kRows[tool - kWoodSheet];
}

engine::Sprite* Tools::dragged(int tool) const {
    const Row* row = rowOf(tool);
    if (row == nullptr || row->slides == nullptr) return nullptr;
    return level_.house.*row->slides;
}

void Tools::picked(int tool, Vec2 p) {
    const Row* row = rowOf(tool);
    if (row == nullptr) return;
    if (row->slides == nullptr) {
        jump(*row, tool, p);
        return;
    }
    OuterHouse& h = level_.house;
    level_.exitToolPanel();
    bringIn(h.*row->slides, (h.*row->rest)[h.storey]);
}

void Tools::jump(const Row& row, int tool, Vec2 p) {
    OuterHouse& h = level_.house;
    engine::Sprite* target = row.landsOn(h);
    if (target == nullptr) return;
    h.panelTools[tool]->setOpacity(kTranslucent);
    h.flyingTool->setTexture("BBOuterView_PnlObj" + std::to_string(tool) + ".png");
    if (row.landSound != nullptr)
        level_.later(kLandSoundDelay, [sound = row.landSound] { levelkit::playOnce(sound); });
    h.flyingTool->runAction(act::seq(act::place(p),
                                     act::jumpTo(kJump, inSpaceOf(&level_, target), kJumpHeight, 1),
                                     act::place(levelkit::kParkPosition)));
    target->runAction(act::seq(act::wait(kLandWait), act::show(),
                               act::call([this, landed = row.landed] { (this->*landed)(); })));
}

void Tools::woodLanded() {
    OuterHouse& h = level_.house;
    for (int i = 1; i <= h.windowCounts[h.storey]; ++i)
        h.windowHints[h.storey][i]->setVisible(true);
    ++h.nextTool;
    level_.showToolHint(kCutter);
    h.panelTools[kCutter]->setOpacity(kAvailable);
}

void Tools::roofLanded() {
    OuterHouse& h = level_.house;
    ++h.nextTool;
    level_.exitToolPanel();
    level_.entryWindowPanel();
    level_.later(kWindowsVoiceDelay, [] { levelkit::playOnce(kWindowsVoice); });
}

void Tools::pipeLanded() {
    OuterHouse& h = level_.house;
    ++h.nextTool;
    level_.showToolHint(kGrass);
    h.panelTools[kGrass]->setOpacity(kAvailable);
}

void Tools::bringIn(engine::Sprite* tool, Vec2 rest) {
    OuterHouse& h = level_.house;
    const Vec2 firstCut = h.cutPaths[h.storey][1][1];
    // The tool starts 600 to the right of its rest point, at the same height, and slides left. The
    // hand hint is asked for only once the tool is at rest, and leads from there to the first cut
    // point.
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
        // The window belongs to the content, so its position is converted to the panel's space,
        // where the piece's box lies. Opacity kAvailable marks an opening that is already filled,
        // which must not be counted again.
        if (window->getOpacity() != kAvailable &&
            piece->getBoundingBox().containsPoint(inSpaceOf(h.windowPanel, window)))
            placeWindow(h.selectedPiece);
        return;
    }
    engine::Sprite* firstHint = h.windowHints[h.storey][1];
    const Row* row = rowOf(h.selectedTool);
    if (row == nullptr || row->slides == nullptr) return;
    engine::Sprite* tool = h.*row->slides;
    // The cutter, the brush and the hint are all children of the content, so the content point is
    // the right one here. The brush is tested on the same first hint, although cutDone() has
    // hidden it by then.
    tool->setPosition(contentPoint);
    if (levelkit::boxesMeet(tool, firstHint)) (this->*row->dropped)();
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
    // Taken before this call starts its move. endCut() measures the exit from it, so the cutter
    // leaves at this height and not at that of the last path point.
    const Vec2 from = h.cutter->getPosition();
    const int s = h.storey;
    if (h.windowStorey()) {
        // Each call advances one point. Calls 1 to 5 go round opening 1; call 6 finds cutPoint at
        // 5, resets it and goes to row 2, point 1; call 15 reaches row 3, point 5 and ends the
        // cut. At one call every 0.5 s that is 7.5 s. Storey 3 stays in row 1 and ends on call 7.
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
    // The last path move began in the same call and lasts kCutTick, so waiting the same 0.5 s lets
    // it finish before the exit move starts; otherwise two moves would act on the cutter at once.
    level_.house.cutter->runAction(act::seq(act::wait(kExitWait),
                                            act::moveTo(kExitMove, {from.x + exitDistance, from.y}),
                                            act::call([this] { cutDone(); })));
    level_.scheduleOnce(&BuildingOuterView::entryToolPanel, kPanelBackAfterCut);
}

void Tools::cutDone() {
    OuterHouse& h = level_.house;
    const int s = h.storey;
    // Ends the tremble that dropCutter() started, which has no end of its own and may stop at a
    // squashed size, hence the scale reset.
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
    // Runs beside the endless swing, which paintDone() stops. It takes 0.1 s to the start, 10 s
    // across and 1 s away, so paintDone() comes after 11.1 s, when the wall is already fully
    // coloured.
    h.brush->runAction(act::seq(
        act::moveTo(kToSweep, h.sweepStart[s]), act::moveTo(kPaintTime, end),
        act::moveTo(kAwayTime, {end.x + kSweepAway, end.y}), act::call([this] { paintDone(); })));
}

void Tools::paintDone() {
    OuterHouse& h = level_.house;
    h.brush->stopAllActions();
    h.brush->setRotation(0);
    // Set outright and not counted up, because storey 3 has no roof: nextTool goes from 3 to 4 on
    // storeys 1 and 2, but from 3 to 5 on storey 3.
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
    // Counted at the drop and not when the piece lands.
    ++h.placedWindows;
    level_.later(kPutPieceDelay, [] { levelkit::playOnce(kPutPiece); });
    const float sx = level_.board().sx, sy = level_.board().sy;
    piece->runAction(act::seq(act::moveTo(kPieceFlight, inSpaceOf(h.windowPanel, window)),
                              act::place(h.dragStart), act::call([piece, window, sx, sy] {
                                  window->setOpacity(kAvailable);
                                  piece->setOpacity(kTranslucent);
                                  house::addTick(piece, sx, sy);
                              })));
    // The exact match works only if placedWindows starts the storey at 0. The panel leaves after
    // 0.3 s, as long as the last piece's flight, and the next storey follows 1.5 s after the same
    // drop.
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
    } else if (engine::Sprite* tool = dragged(h.selectedTool)) {
        tool->runAction(act::moveTo(kToolBack, h.dragStart));
    }
}

void Tools::complete() {
    OuterHouse& h = level_.house;
    // Goes from kGrass = 6 to kAllDone = 7, a number without a row, so picked() would do nothing
    // for it.
    ++h.nextTool;
    level_.exitToolPanel();
    level_.panel->level_btn_effect();
    level_.panel->Setting_btn_effect_Open();
    level_.particle->showParticle(level_.pt(kBurstAt), true, kBurstDelay);
}

}  // namespace building_outer_view
