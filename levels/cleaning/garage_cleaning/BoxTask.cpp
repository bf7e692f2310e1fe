/*
 * Lets the player drag eight objects into a box in any order, without steps. An object's opacity
 * tells whether it can be taken, and its z-order changes as it rests, is held and falls behind the
 * box's front. Each drop raises inBox_ at once and runs the end check when its fall is over. The
 * check passes once, with all eight counted and the panel open.
 */
#include "levels/cleaning/garage_cleaning/BoxTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Actions.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_cleaning {
namespace {

struct ItemRow {
    Vec2 home;
    Vec2 arrow;
};
constexpr ItemRow kItemRows[BoxTask::kItems] = {{{762, 289}, {759, 353}}, {{937, 298}, {992, 408}},
                                                {{644, 156}, {651, 209}}, {{908, 159}, {926, 192}},
                                                {{124, 71}, {149, 153}},  {{170, 251}, {177, 340}},
                                                {{402, 121}, {507, 272}}, {{795, 89}, {784, 205}}};
// The target's picture is never shown here; its box marks where an object counts as over the box.
constexpr Vec2 kDropTargetAt{456, 503};
constexpr Vec2 kBoxArrowAt{465, 510};
constexpr Vec2 kBoxFrontAt{462, 349};
constexpr Vec2 kIntoBox{453, 474};
constexpr Vec2 kInBox{453, 410};
// A resting object lies above the box's front; a held one goes below the other resting objects.
constexpr int kItemZ = 110;
constexpr int kHeldZ = 100;
constexpr int kFallingZ = 90;  // behind the box's front
constexpr int kFrontZ = 100;

constexpr auto kEnd = levelkit::TaskEnd::afterClose(0.2f, 0.8f);

}  // namespace

bool BoxTask::build() {
    addScaled("GC_Object_bg.png", {512, 384});
    dropTarget = addHidden("GC_Object_1.png", kDropTargetAt);
    boxArrow = addHidden("hintArrow.png", kBoxArrowAt, 0.5f);
    levelkit::bob(boxArrow, kArrowBob);
    for (int j = 1; j <= kItems; ++j) {
        items[j] = addScaled(engine::format("GC_Object_%d.png", j).c_str(), kItemRows[j - 1].home,
                             1.f, kItemZ);
        itemArrows[j] = addScaled("hintArrow.png", kItemRows[j - 1].arrow, 0.5f, kItemZ);
        levelkit::bob(itemArrows[j], kArrowBob);
    }
    addScaled("GC_Object_0.png", kBoxFrontAt, 1.f, kFrontZ);

    // Any touch hides the hand; then the highest-numbered available object
    // under the finger is taken (none while one is held) and dropped in as
    // soon as it meets the box.
    tap(levelkit::kAnyStep, {}).anywhere().passOn().picked([this](int) { hint().HideHandHint(); });
    // Listed from object 8 down to 1, so entry i is object kItems + 1 - i: entry 1 is object 8,
    // entry 8 is object 1. The handlers below turn the index back the same way.
    std::vector<engine::Node*> fromTop;
    for (int j = kItems; j >= 1; --j) fromTop.push_back(items[j]);
    drag(levelkit::kAnyStep, fromTop)
        .mark(kAvailable)
        .when([this](int) { return !held.isDragging(); })
        .keepHint()
        .picked([this](int i) {
            const int j = kItems + 1 - i;
            // A miss sends the object back to this place.
            held.setStart(pt(kItemRows[j - 1].home));
            itemArrows[j]->setVisible(false);
            items[j]->setOpacity(kTakenOrDone);
            items[j]->setLocalZOrder(kHeldZ);
            boxArrow->setVisible(true);
        })
        .onto(dropTarget)
        .hit([this](int i, int) { drop(kItems + 1 - i); })
        .back({0.f, 0.5f, 0.f, kAvailable, 0.5f, false})
        .missed([this](int i) {
            // Undoes the arrow and z-order changes from picking up; the available mark is in the
            // return row above.
            const int j = kItems + 1 - i;
            itemArrows[j]->setVisible(true);
            items[j]->setLocalZOrder(kItemZ);
            boxArrow->setVisible(false);
        });
    return true;
}

void BoxTask::open() {
    handHint(0.5f, pt({840, 251}), pt({566, 373}));
    // The end check stays shut until the panel has grown to full size, 0.5 s after opening.
    runAction(act::seq(act::wait(0.3f),
                       act::call([] { levelkit::playOnce("put-all-items-in-box.mp3"); }),
                       act::scaleTo(0.2f, 1.f), act::call([this] { open_ = true; })));
}

void BoxTask::drop(int j) {
    level().putSound();
    Sprite* item = items[j];
    item->setLocalZOrder(kFallingZ);
    boxArrow->setVisible(false);
    // Counted at the drop, not at the landing. The check comes 2 s later, so the check of the
    // seventh object may already see eight.
    ++inBox_;
    item->runAction(act::seq(
        act::moveTo(0.2f, pt(kIntoBox)), act::wait(0.4f),
        act::together(act::rotateBy(0.5f, 720.f), act::moveTo(0.5f, pt(kInBox))), act::wait(0.3f),
        act::wait(0.1f), act::wait(0.5f), act::call([this] { func_boxobject_complete(); })));
    itemArrows[j]->setScale(0.f);
}

void BoxTask::func_boxobject_complete() {
    if (inBox_ != kItems || !open_) return;
    // Closed first, so that the check of an object still falling does not finish the task a second
    // time.
    open_ = false;
    hint().HideHandHint();
    hint().HideRoundHint();
    button()->setScale(0.f);
    finishButton(kEnd, nullptr, false);
}

}  // namespace garage_cleaning
