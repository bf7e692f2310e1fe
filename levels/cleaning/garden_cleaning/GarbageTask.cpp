/*
 * Lets the player drag pieces of garbage to a bin in any order, with no tools and no steps. The
 * drag rule set up in build() calls bin() when a piece reaches the bin's mouth, and bin() marks
 * it, plays its fall and ends the task on the last one.
 */
#include "levels/cleaning/garden_cleaning/GarbageTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

constexpr Vec2 kItemSpots[GarbageTask::kItems] = {{679, 70},  {641, 494}, {765, 373}, {876, 510},
                                                  {827, 265}, {828, 184}, {491, 156}, {373, 496},
                                                  {269, 122}, {208, 401}};
// Opacity serves as the piece's state: the drag rule asks for 255, and 250 looks almost the same.
constexpr int kLying = 255, kInBin = 250;
constexpr Vec2 kItemFromFinger{0, 40};  // layer units
constexpr engine::Rect kBinMouth{465, 411, 96, 81};
constexpr Vec2 kHintTo{522, 431};  // the bin, as it is (no hand offset)
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.8f);

}  // namespace

bool GarbageTask::build() {
    setOpening({"Drag and Drop all garbage into Dustbin.mp3", 0.f, nullptr});
    setDonePicture(nullptr);
    add("GC_GarbagePopBG.png", {512, 384});
    add("GC_GarbagePopBin1.png", {512, 384});
    add("GC_GarbagePopBin2.png", {512, 383}, 2);
    std::vector<engine::Node*> pieces;
    for (int i = 1; i <= kItems; ++i) {
        items[i] = add(engine::format("GC_GarbagePopDust%d.png", i), kItemSpots[i - 1], 1);
        items[i]->setOpacity(kLying);
        pieces.push_back(items[i]);
    }
    const float sx = level().board().sx, sy = level().board().sy;
    // The origin goes through pt(), but a size has no position to convert and is only scaled: at
    // sx = 0.5 the width of 96 becomes 48.
    const engine::Rect mouth(pt(kBinMouth.origin),
                             {kBinMouth.size.width * sx, kBinMouth.size.height * sy});
    // An item in the bin is not taken again on its way down.
    drag(0, pieces)
        .mark(kLying)
        .raise(2)
        .offset(kItemFromFinger)
        .ontoRect(mouth)
        .hit([this](int i, int) { bin(i); });
    return true;
}

void GarbageTask::showOpeningHint() {
    handHint(0.5f, items[9], pt(kHintTo));
}

void GarbageTask::bin(int i) {
    ++binned;
    Sprite* item = items[i];
    item->setOpacity(kInBin);
    engine::Node* background = room().background;
    // The piece needs 0.2 s to get above the bin, so at 0.5 s it is 0.3 s into its fall. Order 1
    // then puts it behind the bin picture added at order 2.
    background->runAction(
        act::seq(act::wait(0.5f), act::call([item] { item->setLocalZOrder(1); })));
    levelkit::playLater(background, 0.2f, "Object 2 Put In Drawer.mp3");
    item->runAction(act::seq(act::moveTo(0.2f, pt(510, 544)),
                             act::backIn(act::moveTo(0.5f, pt(511, 270))), act::scaleTo(0.f, 0.f)));
    // The last fall takes 0.2 + 0.5 = 0.7 s, just under the 0.8 s that kEnd gives the burst.
    if (binned == kItems) end(kEnd);
}

}  // namespace garden_cleaning
