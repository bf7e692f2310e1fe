/*
 * Runs the leaves popup in two steps: a rake carries leaves one by one into a circle, then a broom
 * sweeps them up as one heap and tips it into a bin. rakeMoved alternates between hook() and
 * dropLeaf() until enough leaves are in, which brings in the broom and the bins. broomMoved then
 * sweeps, carries and empties, with broomLetGo handling a release in between. Both steps share
 * `carrying`: first it means a leaf on the rake, later the heap on the broom, so it must be false
 * when the steps change. Opacities of 255 and 250 are state marks.
 */
#include "levels/cleaning/garden_cleaning/LeavesTask.h"

#include "engine/Act.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

enum Tool { kRake = 1, kBroom };
const levelkit::ToolRow kTools[] = {
    {"GC_LeavesPop_Tool1.png", nullptr, {898, 244}, 1.f},
    {"GC_LeavesPop_Tool2.png", nullptr, {902, 96}, 1.1f},
};
constexpr float kBroomWaiting = 1000.f;
constexpr float kBroomRotation = 40.f;
constexpr const char* kRakeEmpty = "GC_LeavesPop_Tool1.png";
constexpr const char* kRakeCarrying = "GC_LeavesPop_Tool1_2.png";
constexpr int kLying = 255, kInCircle = 250;       // leaves
constexpr int kRakeFree = 255, kRakeLoaded = 250;  // the rake

constexpr Vec2 kLeafSpots[LeavesTask::kLeaves] = {
    {81, 181},  {48, 259},  {152, 237}, {484, 194}, {727, 323}, {608, 230}, {794, 206},
    {641, 529}, {837, 477}, {79, 98},   {126, 348}, {272, 156}, {406, 62},  {63, 433},
    {105, 505}, {232, 391}, {310, 297}, {459, 293}, {353, 490}, {489, 521}, {566, 382}};
constexpr Vec2 kDropSpots[] = {{427, 400}, {630, 349}, {540, 299},
                               {389, 286}, {338, 366}, {465, 351}};
constexpr Vec2 kCircleSpot{466, 338};
constexpr float kDropTargetScale = 0.6f;
constexpr Vec2 kBinSpots[] = {{804, 493}, {805, 495}};
constexpr Vec2 kHeapSpot{430, 334};

// With the finger at (300, 300) the rake is placed at (310, 350) and its tip at (210, 150), so the
// tip stays 100 to the left of the rake's position and 200 below it.
constexpr Vec2 kRakeFromFinger{10, 50};    // layer units
constexpr Vec2 kTipFromFinger{-90, -150};  // layer units
constexpr float kTipScaleX = 3.f, kTipScaleY = 0.2f, kTipRotation = 15.f;
constexpr Vec2 kHookFromLeaf{80, 200};    // layer units
constexpr Vec2 kBroomFromFinger{60, 90};  // layer units
constexpr Vec2 kSweptSpot{327, 257};
constexpr Vec2 kHeapFromFinger{120, 150};  // layer units
constexpr engine::Rect kBinMouth{718, 569, 129, 31};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(3.5f).burst(2.5f).stopSound(2.5f);

}  // namespace

bool LeavesTask::build() {
    setOpening({"Drop Leaf in white circle.mp3", 0.f, nullptr});
    setDonePicture(nullptr);
    popupBg = add("GC_LeavesPopBG.png", {512, 384});
    circle = add("GC_LeavesPop_Hint.png", kCircleSpot);
    dropTarget = add("GC_LeavesPop_Hint.png", kCircleSpot);
    const float sx = level().board().sx, sy = level().board().sy;
    // A smaller, hidden copy of the circle serves as the target, so a leaf or the broom has to
    // come well inside the visible ring to count. Being invisible does not affect its bounding
    // box.
    dropTarget->setScale(kDropTargetScale * sx, kDropTargetScale * sy);
    dropTarget->setVisible(false);
    for (int i = 1; i <= kLeaves; ++i) {
        leaves[i] = add("GC_LeavesPop_Dirt1.png", kLeafSpots[i - 1]);
        if (i >= 10) leaves[i]->setTexture("GC_LeavesPop_Dirt2.png");
        if (i >= 6 && i <= 9) leaves[i]->setRotation(-180.f);
        // Leaves 17, 18 and 21 start out marked as in the circle, so the rake ignores them and 18
        // leaves are left to carry.
        leaves[i]->setOpacity(i == 17 || i == 18 || i == 21 ? kInCircle : kLying);
    }
    for (int n = kRake; n <= kBroom; ++n) {
        if (tools.add(*this, n, kTools[n - 1], kBroomWaiting) == nullptr) return false;
        bins[n] = add(engine::format("GC_LeavesPop_Bin%d.png", n), kBinSpots[n - 1]);
        bins[n]->setScale(0.f);
    }
    tools.tool(kRake)->setOpacity(kRakeFree);
    tools.tool(kBroom)->setRotation(kBroomRotation);
    // Above the heap's final order of 1, so that the heap drops behind this bin picture.
    bins[2]->setLocalZOrder(3);
    heap = add("GC_LeavesPop_DirtBunch.png", kHeapSpot);
    heap->setVisible(false);
    // The rake's tip is the level's own child, above the popups.
    if (!rakeTip.create(&level(), "dot.png", kTipFromFinger, sx, sy)) return false;
    rakeTip.sprite()->setLocalZOrder(10);

    // The rake, then the broom; neither needs to be idle. Each places itself.
    // A release sends the rake back where it was picked, carrying or not;
    // the broom too, unless the heap is on it (broomLetGo).
    drag(0, {tools.tool(kRake)}).placedByMove().movingAt([this](int, Vec2 p) { rakeMoved(p); });
    drag(1, {tools.tool(kBroom)})
        .placedByMove()
        .movingAt([this](int, Vec2 p) { broomMoved(p); })
        .stays()
        .missed([this](int) { broomLetGo(); });
    return true;
}

void LeavesTask::showOpeningHint() {
    handHint(0.5f, tools.tool(kRake), leaves[13]);
}

void LeavesTask::rakeMoved(Vec2 p) {
    Sprite* rake = tools.tool(kRake);
    // While hook() or another action moves the rake, the finger must not reposition it, or the two
    // would fight over its place.
    if (rake->getNumberOfRunningActions() == 0) {
        rake->setPosition(p + kRakeFromFinger);
        rakeTip.follow(p);
        rakeTip.sprite()->setScale(kTipScaleX, kTipScaleY);
        rakeTip.sprite()->setRotation(kTipRotation);
    }
    // dropLeaf() puts a 0.5 s wait on the popup's background purely as a lock: until it runs out,
    // no leaf is hooked or dropped.
    const bool lockFree = popupBg->getNumberOfRunningActions() == 0;
    if (!carrying) {
        if (rake->getOpacity() != kRakeFree || !lockFree) return;
        for (int i = 1; i <= kLeaves; ++i) {
            // Leaves already in the circle read 250 and are passed over. The first lying leaf in
            // slot order is taken, so one move hooks at most one.
            if (leaves[i]->getOpacity() == kLying &&
                leaves[i]->getBoundingBox().intersectsRect(rakeTip.box()))
                return hook(i);
        }
        return;
    }
    if (rake->getOpacity() == kRakeLoaded && lockFree &&
        rakeTip.box().intersectsRect(dropTarget->getBoundingBox()))
        dropLeaf();
}

void LeavesTask::hook(int i) {
    carrying = true;
    carriedLeaf = i;
    Sprite* leaf = leaves[i];
    Sprite* rake = tools.tool(kRake);
    levelkit::playLater(room().background, 0.5f, "Object 2 Put In Drawer.mp3");
    // The rake takes 1 s to reach the leaf, where leaf and empty rake are swapped for the picture
    // of a loaded rake, and rests another 0.5 s. For those 1.5 s rakeMoved leaves its position
    // alone.
    rake->runAction(act::seq(act::backInOut(act::moveTo(1.f, leaf->getPosition() + kHookFromLeaf)),
                             act::call([leaf, rake] {
                                 leaf->setVisible(false);
                                 rake->setTexture(kRakeCarrying);
                             }),
                             act::wait(0.5f)));
    rakeTip.sprite()->setPosition(leaf->getPosition());
    rake->setOpacity(kRakeLoaded);
    // The pulse repeats practically without end, so a second one must not be started on top of it;
    // dropLeaf() is what stops it.
    if (circle->getNumberOfRunningActions() == 0) {
        const float sx = level().board().sx, sy = level().board().sy;
        circle->runAction(
            act::seq(act::wait(1.f), act::repeat(act::seq(act::scaleTo(0.8f, 1.1f * sx, 1.1f * sy),
                                                          act::scaleTo(0.8f, sx, sy)),
                                                 4294967295u)));
    }
}

void LeavesTask::dropLeaf() {
    carrying = false;
    ++leavesCarried;
    circle->stopAllActions();
    // Stopping can catch the pulse anywhere up to 1.1 times the normal size, so the scale is put
    // back by hand.
    circle->setScale(level().board().sx, level().board().sy);
    Sprite* leaf = leaves[carriedLeaf];
    leaf->setOpacity(kInCircle);
    // The leaf has been hidden at its old place since it was hooked; it has to be moved to the tip
    // before it is shown again.
    leaf->setPosition(rakeTip.sprite()->getPosition());
    leaf->setVisible(true);
    // randomInt gives 1 to 6 and the table is indexed 0 to 5, so the range has to follow the
    // number of drop spots.
    const int r = engine::randomInt(1, 6);
    leaf->runAction(act::moveTo(0.5f, pt(kDropSpots[r - 1])));
    Sprite* rake = tools.tool(kRake);
    rake->setOpacity(kRakeFree);
    rake->setTexture(kRakeEmpty);
    levelkit::playLater(room().background, 0.5f, "Put Sound.mp3");
    popupBg->runAction(act::wait(0.5f));
    // `carrying` is already false here, which the broom needs in order to start by sweeping.
    if (leavesCarried < kToCarry) return;
    held.release();
    step = 1;
    for (Sprite* bin : bins)
        bin->runAction(act::seq(act::wait(0.5f), act::backOut(act::scaleTo(0.5f, level().board().sx,
                                                                           level().board().sy))));
    tools.retireHeld(held, kRake);
    tools.bringIn(kBroom, [] { levelkit::playOnce("drag rake near leaves.mp3"); });
}

void LeavesTask::broomMoved(Vec2 p) {
    Sprite* broom = tools.tool(kBroom);
    broom->setPosition(p + kBroomFromFinger);
    // The first phase lasts until the broom meets the hidden target. Everything then changes at
    // 0.5 s: circle and leaves hide and the heap appears, just as the broom reaches the swept
    // spot.
    if (!carrying) {
        if (!levelkit::boxesMeet(broom, dropTarget)) return;
        carrying = true;
        broom->setOpacity(250);
        broom->runAction(act::moveTo(0.5f, pt(kSweptSpot)));
        circle->runAction(act::seq(act::wait(0.5f), act::hide()));
        room().background->runAction(act::seq(
            act::wait(0.5f), act::call([] { levelkit::playOnce("Object 2 Put In Drawer.mp3"); }),
            act::wait(0.2f), act::call([] { levelkit::playOnce("Drop Leaves in Dustbin.mp3"); })));
        for (Sprite* leaf : leaves) leaf->runAction(act::seq(act::wait(0.5f), act::hide()));
        heap->runAction(act::seq(act::wait(0.5f), act::show()));
        return;
    }
    // From the sweep on, the heap follows the finger with an offset of its own, drawn one order
    // above the broom.
    heap->setPosition(p + kHeapFromFinger);
    broom->setLocalZOrder(3);
    heap->setLocalZOrder(4);
    const engine::Rect mouth(pt(kBinMouth.origin), {kBinMouth.size.width * level().board().sx,
                                                    kBinMouth.size.height * level().board().sy});
    if (!broom->getBoundingBox().intersectsRect(mouth)) return;
    held.release();
    broom->setOpacity(250);
    Sprite* pile = heap;
    // The heap tilts for 0.3 s, rises above the bin for 0.5 s, then goes to order 1 and shrinks
    // into the bin for 0.5 s, 1.3 s in all. The broom's own sequence takes 2.3 s, within the 2.5 s
    // that kEnd gives the burst.
    heap->runAction(
        act::seq(act::rotateTo(0.3f, 80.f), act::moveTo(0.5f, pt(750, 671)),
                 act::call([pile] { pile->setLocalZOrder(1); }),
                 act::together(act::scaleTo(0.5f, 0.f), act::moveTo(0.5f, pt(775, 487))),
                 act::scaleTo(0.f, 0.f)));
    levelkit::playLater(room().background, 0.5f, "DUST_PUT_DUSTBIN.mp3");
    broom->runAction(act::seq(act::wait(0.5f), act::moveTo(0.3f, pt(450, 243)), act::wait(1.f),
                              act::fadeOut(0.5f), act::scaleTo(0.f, 0.f)));
    for (Sprite* bin : bins) levelkit::vanish(bin, 0.5f, 1.5f);
    end(kEnd);
}

// The broom goes back where it was picked; with the heap on it, both go
// back to where it was swept up.
void LeavesTask::broomLetGo() {
    // Without the heap the ordinary return is enough. With it, the pick point would part the two,
    // so both go to fixed spots in the same 0.3 s and `carrying` stays true for the next pick.
    if (!carrying) {
        held.sendBack(0.3f);
        return;
    }
    tools.tool(kBroom)->runAction(act::moveTo(0.3f, pt(kSweptSpot)));
    heap->runAction(act::moveTo(0.3f, pt(kHeapSpot)));
}

}  // namespace garden_cleaning
