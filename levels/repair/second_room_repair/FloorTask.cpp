/*
 * Runs the popup in which a broken floor strip is carried off, a saw cuts the board and a new
 * strip is laid. build() makes the sprites from one table and sets up three drags, one for each
 * value of `step`. A drop that hits starts a method that plays timed animations; both changes of
 * `step` come at the end of a saw animation, and the last drop ends the task. Nothing but delays
 * keeps the separate sprites in time with one another, so a changed duration must be checked
 * against the others.
 */
#include "levels/repair/second_room_repair/FloorTask.h"

#include "engine/Act.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace second_room_repair {
namespace {

using engine::Vec2;

// The values also pick rows of kHints, so both lists must keep the same order.
enum Step : int { kStripOut, kSawCuts, kNewStrip };

// The popup's pictures, in drawing order.
enum Node {
    kBackgroundNode,
    kGapStripNode,
    kStripPartNode,
    kBrokenStripNode,
    kSawNode,
    kHalfStripNode,
    kCutHintNode,
    kPlateNode,
    kTrayStripNode,
    kStripSlotNode,
    kNewStripNode,
};
// A row with `shown` false is still created at the start, because a later step uses it as a drop
// target or swaps it in.
struct NodeRow {
    levelkit::PictureAt picture;
    int z;
    bool shown;
};
// Row i belongs to Node value i: build() looks the sprites up by those values, so a row added or
// moved here needs the same change in the enum.
constexpr NodeRow kNodes[] = {
    {{"SRFloor_BG.png", {512, 384}}, 0, true},
    {{"SRFloor_BrownStrip.png", {459, 383}}, 0, false},
    {{"SRFloor_StripPart1.png", {458, 204}}, 0, true},
    {{"SRFloor_StripPart2.png", {454, 427}}, 1, true},
    {{"SRFloor_Cutter.png", {1195, 348}}, 0, true},  // beyond the right edge
    {{"SRFloor_NewStripHalf.png", {453, 570}}, 0, true},
    {{"SRFloor_CutHint.png", {453, 570}}, 0, false},
    {{"WashingPop_Plate.png", {781, 133}}, 0, true},
    {{"SRFloor_TrayStrip.png", {697, 164}}, 0, false},
    {{"SRFloor_NewStrip.png", {458, 379}}, 0, false},  // only its box is used
    {{"SRFloor_NewStrip.png", {1352, 322}}, 0, true},  // beyond the right edge
};
constexpr int kNodeCount = static_cast<int>(sizeof kNodes / sizeof kNodes[0]);

constexpr Vec2 kSawRest{795, 348};
// The saw's path over the board: down to the first line and along it, then
// mirrored along the second; it shakes by kShake all the while.
constexpr Vec2 kCutStart1{343, 662}, kCutEnd1{320, 392};
constexpr Vec2 kCutStart2{607, 662}, kCutEnd2{607, 392};
// Two lines take 16 s; with 0.3 s to reach the first and 1 s to fade out, the saw is done 17.3 s
// after the drop.
constexpr float kCutLine = 8.f;  // seconds a line
constexpr Vec2 kShake{10, 0};    // unscaled, 0.3 s each way
// Counted from the same drop as the cuts, so it must stay above their 17.3 s. With kCutLine at 9
// the saw would end at 19.3 s, after the board has already changed.
constexpr float kNewStripAfter = 18.f;
constexpr Vec2 kNewStripRest{752, 322};

constexpr levelkit::WorkSoundRow kSawSound{"wood_saw_cut.mp3", 8.f};

// The hand hints of the three steps, shown again after a missed drop.
using levelkit::HintPath;
constexpr HintPath kHints[] = {
    {{479, 452}, {800, 144}},
    {{842, 289}, {496, 461}},
    {{800, 283}, {509, 276}},
};
constexpr float kMissHintDelay = 0.3f;

// The closing: a sentence 1 s after the new strip is laid, the shrink 3 s
// later; the board is hidden in the room after it.
constexpr const char* kWellDone = "well done! the floor is fixed!.mp3";
constexpr float kWellDoneAfter = 1.f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(4.f).burst(0.3f);

}  // namespace

// The null picture means the room's board is hidden once the task is done. The opening hint takes
// the first row of kHints, so it shows the same path as a missed strip.
FloorTask::FloorTask(Sprite* floorBoard)
    : LivingRoomTask(floorBoard, nullptr, {"fix the broken floor.mp3", 0.f, nullptr},
                     {0.6f, kHints[kStripOut].from, kHints[kStripOut].to}) {}

bool FloorTask::build() {
    Sprite* nodes[kNodeCount] = {};
    for (int i = 0; i < kNodeCount; ++i) {
        nodes[i] = add(kNodes[i].picture, kNodes[i].z);
        nodes[i]->setVisible(kNodes[i].shown);
    }
    gapStrip = nodes[kGapStripNode];
    stripPart = nodes[kStripPartNode];
    brokenStrip = nodes[kBrokenStripNode];
    saw = nodes[kSawNode];
    halfStrip = nodes[kHalfStripNode];
    cutHint = nodes[kCutHintNode];
    plate = nodes[kPlateNode];
    trayStrip = nodes[kTrayStripNode];
    stripSlot = nodes[kStripSlotNode];
    newStrip = nodes[kNewStripNode];

    // The drags below capture this helper by value, because the local is gone by the time a drop
    // is missed.
    const auto missHint = [this](Step s) { handHint(kMissHintDelay, kHints[s]); };
    drag(kStripOut, {brokenStrip})
        .idle()
        .onto(trayStrip)
        .hit([this](int, int) { stripOnPlate(); })
        .missed([missHint](int) { missHint(kStripOut); });
    // The cut lines show while the saw is held: picking it up shows them, and either a miss or
    // cut() hides them.
    drag(kSawCuts, {saw})
        .idle()
        .picked([this](int) { cutHint->setVisible(true); })
        .onto(halfStrip)
        .hit([this](int, int) { cut(); })
        .missed([this, missHint](int) {
            cutHint->setVisible(false);
            missHint(kSawCuts);
        });
    drag(kNewStrip, {newStrip})
        .idle()
        .onto(stripSlot)
        .hit([this](int, int) { layNewStrip(); })
        .missed([missHint](int) { missHint(kNewStrip); });
    return true;
}

// The strip glides to the tray picture's place and shrinks to nothing at 0.3 s, just as the tray
// picture appears there. That picture then rides off with the plate: both wait 0.3 s and move by
// kOffBoard in 1 s, and unequal values would pull them apart.
void FloorTask::stripOnPlate() {
    levelkit::playLater(room().background, 0.3f, "wood_put_on_plate.mp3");
    brokenStrip->runAction(
        act::seq(act::moveTo(0.3f, trayStrip->getPosition()), act::scaleTo(0.f, 0.f)));
    // The plate leaves with the strip and does not come back.
    trayStrip->runAction(act::seq(act::wait(0.3f), act::show(),
                                  act::moveTo(1.f, trayStrip->getPosition() + Vec2(kOffBoard, 0))));
    plate->runAction(
        act::seq(act::wait(0.3f), act::moveTo(1.f, plate->getPosition() + Vec2(kOffBoard, 0))));
    // The saw comes to rest at 0.5 + 1 = 1.5 s, which opens the cutting step; the hint follows at
    // 1.6 s.
    saw->runAction(act::seq(act::wait(0.5f), act::backIn(act::moveTo(1.f, pt(kSawRest))),
                            act::call([this] { step = kSawCuts; })));
    handHint(1.6f, kHints[kSawCuts]);
}

void FloorTask::cut() {
    cutHint->setVisible(false);
    saw->runAction(act::forever(act::moveBy(0.3f, kShake), act::moveBy(0.3f, -kShake)));
    // The delay equals the saw's glide to the first line, so the sound begins when the cutting
    // does.
    room().background->runAction(
        act::seq(act::wait(0.3f), act::call([this] { level().playWorkSound(kSawSound); })));
    saw->runAction(act::seq(act::moveTo(0.3f, pt(kCutStart1)), act::moveTo(kCutLine, pt(kCutEnd1)),
                            act::place(pt(kCutStart2)), act::flipX(true),
                            act::moveTo(kCutLine, pt(kCutEnd2)), act::fadeOut(1.f),
                            act::scaleTo(0.f, 0.f), act::call([this] {
                                level().resetSnd();
                                // The shake repeats forever, so the saw would keep an action
                                // running if it were not stopped here.
                                saw->stopAllActions();  // the shake ends
                                step = kNewStrip;
                            })));
    // At 18 s the gap picture replaces the two old pieces, then the strip slides in until 19 s,
    // when its hint is due. The step opens earlier, at 17.3 s, but the strip is still busy with
    // this sequence and its drag asks for an idle one.
    newStrip->runAction(act::seq(act::wait(kNewStripAfter), act::call([this] {
                                     gapStrip->setVisible(true);
                                     stripPart->setVisible(false);
                                     halfStrip->setVisible(false);
                                 }),
                                 act::moveTo(1.f, pt(kNewStripRest)), act::call([] {
                                     levelkit::playOnce("attach the new flooring.mp3");
                                 })));
    handHint(kNewStripAfter + 1.f, kHints[kNewStrip]);
}

// The strip shrinks away on the hidden slot at 0.3 s, as the gap picture hides too, which leaves
// the background showing at that place.
void FloorTask::layNewStrip() {
    newStrip->runAction(
        act::seq(act::moveTo(0.3f, stripSlot->getPosition()), act::scaleTo(0.f, 0.f)));
    gapStrip->runAction(act::seq(act::wait(0.3f), act::hide()));
    levelkit::playLater(this, kWellDoneAfter, kWellDone);
    end(kEnd);
}

}  // namespace second_room_repair
