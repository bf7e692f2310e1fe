/*
 * Runs the terrace's roof stage from the house's subStage, which selects a row of kRows; pick,
 * drag and missed act through that row, and release does so for the steps that have roof pieces.
 * The two cut steps share one path: dropping the cutter on the corner starts cut(), whose last
 * action calls firstCutDone or secondCutDone to move the stage on. The roof steps then repeat a
 * cycle in which a load is dropped, placed() reveals the matching piece, and the crane leaves and
 * returns with the next load. dragStart and isDragging in the house are shared by both kinds of
 * drag.
 */
#include "levels/construction/building_basement/Roof.h"

#include <vector>

#include "engine/Act.h"
#include "levels/construction/BuildingBasement.h"
#include "levels/kit/Picking.h"

namespace building_basement {

namespace {

// The cut sound loops and stops after its clip's length, the cutter's
// path round the board.
constexpr levelkit::WorkSoundRow kCutSound{"wood_top_roof_cut.mp3", 17.f, true};
constexpr const char* kPutWood = "put_wood.mp3";

constexpr Vec2 kCutterWaits{582, 1633};
constexpr float kCutterWait = 0.5f, kCutterSlide = 1.f;
// The hand from the cutter to the marked corner, in board points.
constexpr Vec2 kCutHintFrom{606, 179};
constexpr Vec2 kCutHintTo{168, 241};
// Matches the cutter's arrival in start(): 0.5 s of waiting plus 1 s of sliding. After the first
// cut the green wall also needs 1 + 0.5 s.
constexpr float kCutHintDelay = 1.5f;
// The marked corner the cutter is dropped on (content coordinates).
constexpr engine::Rect kCorner{90, 1624, 66, 66};

// The cutter's path round the roof board: 17 s, the cut sound's length.
struct Leg {
    float seconds;
    Vec2 to;
};
// Counts towards the sound's length: 0.5 s here, 16 s for the five legs below and 0.5 s for the
// last leg make 17 s. Changing one duration puts the cutter out of step with kCutSound.
constexpr float kPathWait = 0.5f;
constexpr Leg kCutPath[] = {
    {0.5f, {194, 1712}}, {5.f, {542, 2167}}, {0.5f, {642, 2167}},
    {5.f, {1005, 1709}}, {5.f, {197, 1715}},
};
constexpr float kLastLeg = 0.5f;
constexpr Vec2 kCutterGone{-200, 1715};  // after the second cut, off the board

constexpr const char* kWoodWall = "BB_TStoreyWood.png";
constexpr Vec2 kWoodWallSpot{512, 1895};
constexpr Vec2 kGreenWallIn{545, 2020};
constexpr float kGreenWallWait = 1.f, kGreenWallSlide = 0.5f;
// The outline comes back as the green wall stops, after 1 + 0.5 s.
constexpr float kCutHintAgain = 1.5f;
constexpr const char* kGreenWood = "BB_TStoreyGreenWood.png";
constexpr Vec2 kGreenWoodSpot{517, 1892};

constexpr Vec2 kCraneDown{817, 2467};
constexpr Vec2 kCraneAway{1517, 2467};
constexpr float kCraneDescent = 1.f;

// What the crane does after each roof piece is placed.
struct Delivery {
    // The subStage to enter once the piece is placed; it stays the same while the row still has a
    // piece to come.
    int stepAfter;
    float out, back;         // seconds; a back of 0 leaves the crane away
    const char* nextLoad;    // null: nothing more to carry
    int nextTag, nextPoint;  // the load's tag and its cranePiecePoints entry
    // Equals out plus back, so the hand starts when the load has returned: 1 + 0.5 = 1.5 s, or 0.5
    // + 0.5 = 1 s.
    float hintDelay;
    Vec2 hintFrom, hintTo;
};
// Indexed by the step's deliveries row and the placed piece less one. Lower piece 1 brings lower
// piece 2, lower piece 2 brings upper piece 1 and enters kUpperPieces, upper piece 1 brings upper
// piece 2, and that one ends the stage.
constexpr Delivery kDeliveries[2][kRoofPieces] = {
    {{Roof::kLowerPieces,
      1.f,
      0.5f,
      "BB_TStoreyBottomRoof2.png",
      2,
      2,
      1.5f,
      {890, 385},
      {289, 349}},
     {Roof::kUpperPieces, 1.f, 0.5f, "BB_TStoreyTopRoof1.png", 1, 3, 1.5f, {947, 385}, {853, 353}}},
    {{Roof::kUpperPieces, 0.5f, 0.5f, "BB_TStoreyTopRoof2.png", 2, 4, 1.f, {898, 465}, {206, 322}},
     {Roof::kDone, 0.5f, 0, nullptr, 0, 0, 0, {}, {}}},
};
constexpr Vec2 kFirstLoadHintFrom{947, 385};
constexpr Vec2 kFirstLoadHintTo{876, 258};
constexpr float kFirstLoadHintDelay = 1.f;

constexpr float kReturnTime = 0.5f;

}  // namespace

void Roof::start() {
    House& h = level_.house;
    level_.exitToolPanel();
    h.topFloor->setVisible(true);
    h.topWall->setVisible(true);
    h.cutHint->setVisible(true);
    level_.reach(Moment::RoofBegins);
    h.cutter->runAction(act::seq(act::wait(kCutterWait),
                                 act::backIn(act::moveTo(kCutterSlide, level_.pt(kCutterWaits)))));
    level_.handHint(kCutHintDelay, level_.pt(kCutHintFrom), level_.pt(kCutHintTo));
}

// The two cuts drag the cutter, the two rows of roof pieces the crane's
// load; a load is tested on its row's pieces and the crane's deliveries
// after them.
struct Roof::Row {
    void (Roof::*taken)(Vec2 p);
    void (Roof::*moved)(Vec2 p);
    // Its position is in its parent's space: the content for the cutter, the crane for the load.
    // dragStart is kept in the same space.
    engine::Sprite* House::*carried;
    Slots<engine::Sprite*, kRoofPieces> House::*pieces;  // null for the cuts
    int deliveries;                                      // the row of kDeliveries
};

const Roof::Row* Roof::rowOf(int step) {
    static constexpr Row kRows[] = {
        // kFirstCut
        {&Roof::takeCutter, &Roof::moveCutter, &House::cutter, nullptr, 0},
        // kSecondCut
        {&Roof::takeCutter, &Roof::moveCutter, &House::cutter, nullptr, 0},
        // kLowerPieces
        {&Roof::takeLoad, &Roof::moveLoad, &House::craneLoad, &House::bottomRoofs, 0},
        // kUpperPieces
        {&Roof::takeLoad, &Roof::moveLoad, &House::craneLoad, &House::topRoofs, 1},
    };
    // The rows must stay in Step order. kDone has no row, so input after the last piece does
    // nothing.
    if (step < kFirstCut || step > kUpperPieces) return nullptr;
    return &kRows[step - kFirstCut];
}

void Roof::pick(Vec2 p) {
    if (const Row* row = rowOf(level_.house.subStage)) (this->*row->taken)(p);
}

void Roof::takeCutter(Vec2 p) {
    House& h = level_.house;
    if (!levelkit::canPick(h.cutter, level_.inContent(p), {levelkit::kAnyMark, true})) return;
    level_.tapSound();
    level_.hideHand();
    // Used twice: missed() sends the cutter back here, and the first cut's last leg ends here.
    h.dragStart = h.cutter->getPosition();
    h.isDragging = true;
}

void Roof::takeLoad(Vec2 p) {
    House& h = level_.house;
    // The load hangs from the crane and moves with it, so the touch is converted to the crane's
    // space before the test. A moving crane refuses the pick, which keeps the load from being
    // taken during a delivery.
    const Vec2 inCrane = h.crane->convertToNodeSpace(level_.convertToWorldSpace(p));
    if (!h.craneLoad->isVisible() || !levelkit::isIdle(h.crane) ||
        !levelkit::canPick(h.craneLoad, inCrane))
        return;
    level_.tapSound();
    h.dragStart = h.craneLoad->getPosition();
    h.isDragging = true;
    level_.hideHand();
}

void Roof::drag(Vec2 p) {
    if (const Row* row = rowOf(level_.house.subStage)) (this->*row->moved)(p);
}

void Roof::moveCutter(Vec2 p) {
    House& h = level_.house;
    h.cutter->setPosition(level_.inContent(p));
    // The cutter's box is in scaled content coordinates, so both origin and size are scaled. With
    // sx at 0.5 the corner would span x from 45 to 78 instead of 90 to 156.
    const engine::Rect corner(
        kCorner.origin.x * level_.board().sx, kCorner.origin.y * level_.board().sy,
        kCorner.size.width * level_.board().sx, kCorner.size.height * level_.board().sy);
    if (h.cutter->getBoundingBox().intersectsRect(corner)) cut();
}

void Roof::moveLoad(Vec2 p) {
    House& h = level_.house;
    h.craneLoad->setPosition(h.crane->convertToNodeSpace(level_.convertToWorldSpace(p)));
}

void Roof::cut() {
    House& h = level_.house;
    // Ends the child's drag before the cutter starts along its own path, so that the finger and
    // the path don't both set its position.
    h.isDragging = false;
    level_.playWorkSound(kCutSound);
    // Read now and captured by the callback, because firstCutDone raises subStage at the end of
    // the path.
    const bool first = h.subStage == kFirstCut;
    std::vector<engine::FiniteTimeAction*> path{act::wait(kPathWait)};
    for (const Leg& leg : kCutPath) path.push_back(act::moveTo(leg.seconds, level_.pt(leg.to)));
    // The first cut brings the cutter back to where the child took it, ready for the second; the
    // second sends it off the board. dragStart is already a content position and needs no pt().
    path.push_back(act::moveTo(kLastLeg, first ? h.dragStart : level_.pt(kCutterGone)));
    path.push_back(act::call([this, first] {
        if (first)
            firstCutDone();
        else
            secondCutDone();
    }));
    h.cutter->runAction(act::seq(std::move(path)));
}

void Roof::firstCutDone() {
    House& h = level_.house;
    h.cutHint->setVisible(false);
    h.topWall->setTexture(kWoodWall);
    h.topWall->setPosition(level_.pt(kWoodWallSpot));
    // From here the same drag counts as the second cut, and cut() will finish through
    // secondCutDone.
    ++h.subStage;
    h.greenWall->runAction(
        act::seq(act::wait(kGreenWallWait), act::moveTo(kGreenWallSlide, level_.pt(kGreenWallIn))));
    h.cutHint->runAction(act::seq(act::wait(kCutHintAgain), act::show()));
    level_.handHint(kCutHintDelay, level_.pt(kCutHintFrom), level_.pt(kCutHintTo));
}

void Roof::secondCutDone() {
    House& h = level_.house;
    h.cutHint->setVisible(false);
    h.roofAngles->setVisible(true);
    h.greenWall->setTexture(kGreenWood);
    h.greenWall->setPosition(level_.pt(kGreenWoodSpot));
    // The descent takes 1 s, the same as the delay of the hand hint below.
    h.crane->runAction(act::moveTo(kCraneDescent, level_.pt(kCraneDown)));
    ++h.subStage;
    level_.handHint(kFirstLoadHintDelay, level_.pt(kFirstLoadHintFrom),
                    level_.pt(kFirstLoadHintTo));
}

void Roof::release(Vec2 p) {
    House& h = level_.house;
    const Row* row = rowOf(h.subStage);
    // The cuts have no pieces to test: they begin in moveCutter, while the finger is still down.
    if (row == nullptr || row->pieces == nullptr) return;
    const Slots<engine::Sprite*, kRoofPieces>& pieces = h.*row->pieces;
    const Vec2 at = level_.inContent(p);
    // Pieces are numbered from 1, and the load's tag names the one it fits. A load tagged 1
    // dropped on piece 2 is not accepted; isDragging and subStage then stay as they were.
    for (int i = 1; i <= kRoofPieces; ++i) {
        if (pieces[i]->getBoundingBox().containsPoint(at) && h.craneLoad->getTag() == i) {
            placed(i);
            return;
        }
    }
}

void Roof::placed(int i) {
    House& h = level_.house;
    // Must be read before subStage changes below, since kDone has no row. The caller has already
    // checked that the current step has one; the reference stays valid because the table is
    // static.
    const Row& row = *rowOf(h.subStage);
    const Slots<engine::Sprite*, kRoofPieces>& pieces = h.*row.pieces;
    const Delivery& d = kDeliveries[row.deliveries][i - 1];
    h.craneLoad->setVisible(false);
    pieces[i]->setVisible(true);
    h.isDragging = false;
    levelkit::playOnce(kPutWood);
    h.subStage = d.stepAfter;
    // The last upper piece: the crane leaves for good, the window and light appear, and the
    // furniture stage begins.
    if (d.nextLoad == nullptr) {
        h.crane->runAction(act::moveTo(d.out, level_.pt(kCraneAway)));
        h.topWindow->setVisible(true);
        h.topLight->setVisible(true);
        level_.createHouseHoldObj(h.storey);
        return;
    }
    // Copied into locals because the callback runs after this method has returned.
    engine::Sprite* load = h.craneLoad;
    const Vec2 loadAt = h.cranePiecePoints[d.nextPoint];
    const char* picture = d.nextLoad;
    const int tag = d.nextTag;
    // The load changes picture, tag and place while the crane is away. It was hidden above and
    // shows again just before the return, so the child sees a new piece arrive.
    h.crane->runAction(act::seq(act::moveTo(d.out, level_.pt(kCraneAway)),
                                act::call([load, loadAt, picture, tag] {
                                    load->setTexture(picture);
                                    load->setTag(tag);
                                    load->setPosition(loadAt);
                                    load->setVisible(true);
                                }),
                                act::moveTo(d.back, level_.pt(kCraneDown))));
    level_.handHint(d.hintDelay, level_.pt(d.hintFrom), level_.pt(d.hintTo));
}

void Roof::missed() {
    House& h = level_.house;
    // The carried sprite glides back to dragStart, in the space it was recorded in; subStage is
    // unchanged, so the child can try again.
    if (const Row* row = rowOf(h.subStage))
        (h.*row->carried)->runAction(act::moveTo(kReturnTime, h.dragStart));
}

}  // namespace building_basement
