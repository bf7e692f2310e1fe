/*
 * Runs the dustbin popup, where a hit or a miss decides where dragged garbage goes. addRules()
 * wires both: throwIn() flies an item into the bin and tags it, homeOnMiss() sends it back to its
 * place in kHomes. Both paths lead to binFunc(), which puts the arrows back on what is left or,
 * once every item carries kInBin, finishes the task and hides the waste in the room.
 */
#include "levels/cleaning/store_room_cleaning/DustbinTask.h"

#include "engine/Act.h"
#include "engine/Random.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Opening kOpening{"put the garbage in the dustbin.mp3", 0.f, nullptr};

constexpr Vec2 kHomes[DustbinTask::kItems] = {{261, 175}, {467, 87}, {121, 75}, {889, 182},
                                              {727, 170}, {629, 58}, {847, 73}};
// A fallen item (1) passes behind the bin (3), while lying (4) and held (5) ones stay in front of
// it.
constexpr int kBinZ = 3, kLyingZ = 4, kHeldZ = 5, kFallenZ = 1;
// A dropped item flies up over the bin to a random x, then falls to another.
constexpr int kDropLeft = 428, kDropRight = 567;
constexpr float kOverY = 595, kInY = 500;
constexpr float kFlight = 0.4f;
constexpr float kHome = 0.4f;
constexpr float kDropLock = 0.5f, kHomeLock = 0.4f;
constexpr float kDropSound = 0.4f;
constexpr float kCloseAfter = 0.5f;

}  // namespace

DustbinTask::DustbinTask(Frame& frame, Sprite* roomDustbin, Sprite* roomWaste)
    : CarryTask(frame, kOpening, roomDustbin), roomWaste(roomWaste) {}

bool DustbinTask::build() {
    add("Layer_DustBin_BG.png", {512, 384});
    add("Layer_DustBin.png", {501, 367}, kBinZ);
    binMouth = add("Layer_DustBin_BB.png", {503, 566});
    for (int i = 1; i <= kItems; ++i) {
        garbage[i] = add(engine::format("Layer_DustBun_Garbage_%d.png", i), kHomes[i - 1], kLyingZ);
        // Tags 1 to 7 can't equal kInBin, 100, which marks an item as done.
        garbage[i]->setTag(i);
    }
    addRules();
    return true;
}

void DustbinTask::binFunc() {
    // Called from flights, trips home and the first step, so it must not finish the task a second
    // time or bring arrows back once it has ended.
    if (hasEnded()) return;
    if (!pointAtItemsLeft(garbage, kInBin)) return;
    finish(kCloseAfter, [this] { roomWaste->setVisible(false); });
}

// Every item under the finger that lies about is taken in turn: the last
// one follows the finger, and an arrow shows the drop area until the touch
// ends, whatever was held.
void DustbinTask::addRules() {
    levelkit::StepRule& rule = takeEvery(garbage, kInBin)
                                   .picked([this](int i) {
                                       garbage[i]->setLocalZOrder(kHeldZ);
                                       arrows().hideAll();
                                       hint().ArrowHint(0.1f, binMouth->getPosition());
                                   })
                                   .onto(binMouth)
                                   .hit([this](int i, int) { throwIn(garbage[i]); });
    homeOnMiss(rule, garbage, [](int i) { return kHomes[i - 1]; },
               {kHome, kLyingZ, kHomeLock, [this] { binFunc(); }});
    lift(0).picked([this](int) { hint().HideArrowHint(); });
}

void DustbinTask::throwIn(Sprite* item) {
    levelkit::playLater(frame().background, kDropSound, "trash_garbage.mp3");
    const int over = engine::randomInt(kDropLeft, kDropRight);
    const int in = engine::randomInt(kDropLeft, kDropRight);
    item->runAction(act::seq(act::moveTo(kFlight, pt(static_cast<float>(over), kOverY)),
                             act::call([this, item] {
                                 // Changed at the top of the flight, above the bin, so the fall
                                 // that follows goes behind it.
                                 item->setLocalZOrder(kFallenZ);
                                 binFunc();
                             }),
                             act::moveTo(kFlight, pt(static_cast<float>(in), kInY))));
    // Tagged at the drop and not at the landing, so that an item in flight can't be taken again or
    // get an arrow.
    item->setTag(kInBin);
    levelkit::holdInput(this, kDropLock);
}

}  // namespace store_room_cleaning
