#include "levels/repair/third_room_repair/WindowTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace third_room_repair {
namespace {

using engine::Vec2;

constexpr int kInFrame = levelkit::kAvailable;  // a broken piece in the frame, the new pane waiting
constexpr int kDone = levelkit::kUsed;          // a piece on the plate, the new pane in the frame

enum Step : int { kPiecesOut, kNewPane };

constexpr Vec2 kCloudStart{-100, 422}, kCloudEnd{1174, 422};
constexpr Vec2 kPlaneEnd{1043, 339}, kPlaneRestart{174, 275};
constexpr float kFlight = 10.f;
constexpr Vec2 kPaneSpot{531, 368};
constexpr Vec2 kPieceSpots[] = {{419, 484}, {646, 484}, {654, 266}, {468, 244}, {393, 340}};
constexpr Vec2 kShardSpots[] = {{789, 101}, {677, 96}, {735, 96}, {807, 91}, {705, 67}};
constexpr float kShardScale = 0.7f;  // times sx, sy
constexpr Vec2 kFrameSpot{527, 369};
constexpr Vec2 kPlateSpot{779, 61};
constexpr Vec2 kNewPaneRest{747, 154};
constexpr float kNewPaneScale = 0.5f;  // times sx, sy
constexpr Vec2 kPaneHintOffset{50, 0};
constexpr int kRaised = 10;
// From the new pane's drop no touch is taken; the step burst comes 0.3 s
// later, the close 1.5 s later (the completion as it starts to shrink).
constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(0.3f).closingLater(1.5f);

}  // namespace

WindowTask::WindowTask(Sprite* window)
    : TerraceTask(window, "TR_Window2.png",
                  {"fix the window.mp3", 1.3f, "remove the broken pieces.mp3"}) {}

bool WindowTask::build() {
    const Board& board = level().board();
    add("TR_WindowSky.png", {512, 384});
    Sprite* cloud = add("TR_WindowCloud.png", kCloudStart);
    Sprite* plane = add("TR_WindowPlane.png", {512, 384});
    add("TR_WindowBG.png", {512, 384});
    pane = add("TR_WindowGlass.png", kPaneSpot);
    pane->setVisible(false);
    std::vector<engine::Node*> inFrame;
    for (int k = 1; k <= kPieces; ++k) {
        pieces[k] = add(engine::format("TR_WindowGlassPart%d.png", k), kPieceSpots[k - 1]);
        shards[k] = add(engine::format("TR_WindowGlassPart%d.png", k), kShardSpots[k - 1], 1);
        shards[k]->setScale(kShardScale * board.sx, kShardScale * board.sy);
        shards[k]->setVisible(false);
        inFrame.push_back(pieces[k]);
    }
    add("TR_WindowFrame.png", kFrameSpot);
    plate = add("WashingPop_Plate.png", kPlateSpot);
    newPane = add("TR_WindowGlass.png", kNewPaneRest);
    newPane->setScale(kNewPaneScale * board.sx, kNewPaneScale * board.sy);
    newPane->setPosition(pt(kNewPaneRest) + Vec2(kPlateTrip, 0));

    // The sky moves for the whole level, the popup open or not; the plane's
    // first flight starts from the middle of the board.
    cloud->runAction(
        act::forever(act::moveTo(kFlight, pt(kCloudEnd)), act::place(pt(kCloudStart))));
    plane->runAction(
        act::forever(act::moveTo(kFlight, pt(kPlaneEnd)), act::place(pt(kPlaneRestart))));

    drag(kPiecesOut, inFrame)
        .mark(kInFrame)
        .raise(kRaised)
        .lowerOnMiss()
        .onto(plate)
        .hit([this](int k, int) { pieceOnPlate(k); })
        .missed([this](int) { pieceHint(0.3f); });
    // The new pane is taken once: dropped in the frame it is spent. Taken
    // while it glides back after a miss, it stops there.
    drag(kNewPane, {newPane})
        .mark(kInFrame)
        .picked([this](int) { newPane->stopAllActions(); })
        .onto(pane)
        .hit([this](int, int) { fitPane(); })
        .missed([this](int) { paneHint(0.6f, held.start()); });
    return true;
}

void WindowTask::showOpeningHint() {
    handHint(0.6f, pieces[1]->getPosition(), plate->getPosition());
}

void WindowTask::pieceHint(float delay) {
    for (int k = 1; k <= kPieces; ++k)
        if (pieces[k]->getOpacity() == kInFrame) {
            handHint(delay, pieces[k]->getPosition(), plate->getPosition());
            return;
        }
}

void WindowTask::paneHint(float delay, Vec2 from) {
    handHint(delay, from, pane->getPosition() + kPaneHintOffset);
}

void WindowTask::pieceOnPlate(int k) {
    Sprite* piece = pieces[k];
    piece->setOpacity(kDone);
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    piece->runAction(act::seq(act::moveTo(0.3f, shards[k]->getPosition()), act::scaleTo(0.f, 0.f)));
    shards[k]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (++onPlate_ != kPieces) {
        pieceHint(0.6f);
        return;
    }
    plateTrip(plate, kPlateSpot, 0.3f,
              [this] {
                  step = kNewPane;
                  paneHint(0.6f, pt(kNewPaneRest));
              },
              {shards[1], shards[2], shards[3], shards[4], shards[5]});
    newPane->runAction(act::seq(act::wait(2.3f), act::moveTo(1.f, pt(kNewPaneRest)), act::call([] {
                                    levelkit::playOnce("attach the glass back on the window.mp3");
                                })));
}

void WindowTask::fitPane() {
    newPane->setOpacity(kDone);
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    newPane->runAction(act::seq(act::moveTo(0.3f, pane->getPosition()), act::scaleTo(0.f, 0.f)));
    pane->runAction(act::seq(act::wait(0.3f), act::show()));
    end(kEnd);
}

}  // namespace third_room_repair
