/*
 * Runs the geyser popup as four tool steps over one set of drops. The handlers spray(), squeeze(),
 * brush() and wipe() change opacities, textures and tags, then call stepFunc(), which asks the
 * current tool's row whether its step is over and, if so, puts the tool back and makes the next
 * one due. Progress is read from the sprites themselves: 255 is fully shown, 0 is gone, and
 * kBubble and kCounted mark what became of a soap drop. nextDrop is shared by the water and soap
 * steps, so it returns to 1 when a step ends.
 */
#include "levels/cleaning/store_room_cleaning/GeyserTask.h"

#include <algorithm>

#include "engine/Act.h"
#include "engine/Random.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Opening kOpening{"clean the dirt of geaser.mp3", 1.5f, "Drag Water Spray.mp3"};

constexpr Vec2 kDustSpot{394, 359};
// Where the drops fall, drawn once when the level is created.
struct Spread {
    int left, right, bottom, top;
};
constexpr Spread kWaterSpread{300, 490, 100, 600};
constexpr Spread kSoapSpread{310, 490, 100, 600};

constexpr Vec2 kNozzleFromSpray{-15, 85};
constexpr Vec2 kBottleTip{-104, 45};

// Batches overlap by one drop: nextDrop runs 1, 6, 11, 16, 21, 26, so six sprays show 1 to 6, 6 to
// 11 and so on up to 26 to 31, the last drop.
constexpr int kSprayBatch = 5;    // drops a spray brings out, less the one shared
constexpr int kLastSprayed = 26;  // the last batch starts here
constexpr int kSqueezeBatch = 2;
constexpr int kLastSqueezed = 9;
constexpr float kLock = 1.f;  // a spray or squeeze, before the next one
constexpr float kRevealFade = 1.f;
constexpr int kBrushStep = 85;
constexpr float kBrushFade = 0.5f;
constexpr int kWipe = 3;
// Eleven bubbles take 253 in all, so dust that starts at 255 ends at 2.
constexpr int kDustPerBubble = 23;
constexpr float kToolBack = 0.5f;
constexpr float kNextVoice = 1.f;
constexpr float kCloseAfter = 1.5f;

Vec2 dropSpot(const Spread& s) {
    const int x = engine::randomInt(s.left, s.right);
    const int y = engine::randomInt(s.bottom, s.top);
    return {static_cast<float>(x), static_cast<float>(y)};
}

using levelkit::boxesMeet;

}  // namespace

GeyserTask::GeyserTask(Frame& frame, Sprite* roomGeyser) : ToolTask(frame, kOpening, roomGeyser) {}

bool GeyserTask::build() {
    add("Layer_gyser_bg.png", {512, 384});
    dust = add("Layer_gyser_Dust.png", kDustSpot, 1);
    for (int k = 1; k <= kWaterDrops; ++k) {
        const bool mirrored = engine::randomInt(1, 2) == 2;
        water[k] = add("Layer_WaterDrop.png", dropSpot(kWaterSpread), 2);
        water[k]->setOpacity(0);
        water[k]->setFlippedX(mirrored);
        if (k > kSoapDrops) continue;
        soap[k] = add("LiquidDrop.png", dropSpot(kSoapSpread), 2);
        soap[k]->setOpacity(0);
        soap[k]->setFlippedX(mirrored);
    }
    return true;
}

template <std::size_t N>
void GeyserTask::reveal(levelkit::Slots<Sprite*, N>& drops, int first, int last) {
    for (int k = std::max(first, 1); k <= std::min(last, static_cast<int>(N)); ++k)
        drops[k]->runAction(act::fadeTo(kRevealFade, 255));
}

// Only a finished fade reads 255. A spray tests this right after starting its own fades, so the
// sixth, which brings out the last drops, can't pass; a later accepted spray can, though it brings
// out none.
bool GeyserTask::allWaterShows() {
    return std::all_of(water.begin(), water.end(),
                       [](const Sprite* d) { return d->getOpacity() == 255; });
}

bool GeyserTask::allSoapShows() {
    return std::all_of(soap.begin(), soap.end(),
                       [](const Sprite* d) { return d->getOpacity() == 255; });
}

bool GeyserTask::allBubbles() {
    return std::all_of(soap.begin(), soap.end(),
                       [](const Sprite* d) { return d->getTag() == kBubble; });
}

// Bubbles are counted in order: one still showing holds back the count of
// those after it.
bool GeyserTask::bubblesCounted() {
    // With bubbles 1 and 3 wiped and 2 still showing, only 1 is counted; 3 waits for 2. The tag
    // kCounted keeps a bubble from taking its 23 from the dust again on later calls.
    for (Sprite* d : soap) {
        if (d->getOpacity() != 0) return false;
        if (d->getTag() != kBubble) continue;
        d->setTag(kCounted);
        dust->setOpacity(
            static_cast<std::uint8_t>(std::max(0, dust->getOpacity() - kDustPerBubble)));
    }
    return true;
}

// Water the brush did not reach goes too, fades and all.
void GeyserTask::clearWater() {
    for (Sprite* d : water) {
        // A fade left running would write its own opacity over the 0 set next.
        d->stopAllActions();
        d->setOpacity(0);
    }
}

// Per tool of the box, in its numbers: whether its step is over, what its
// end does before the next tool is due, and that tool's voice.
struct GeyserTask::StepRow {
    bool (GeyserTask::*done)();
    void (GeyserTask::*atEnd)();
    const char* nextVoice;
};

const GeyserTask::StepRow& GeyserTask::stepRow(int t) {
    // Rows go by box number, not by order of play: the spray is row 4, the liquid 3, the brush 1
    // and the wiper 2. The wiper has no voice because nothing follows it.
    static const StepRow kRows[ToolBox::kTools] = {
        {&GeyserTask::allBubbles, &GeyserTask::clearWater, "Drag and Move Wiper on Bubbles.mp3"},
        {&GeyserTask::bubblesCounted, nullptr, nullptr},
        {&GeyserTask::allSoapShows, nullptr, "Rub brush on liquid drops.mp3"},
        {&GeyserTask::allWaterShows, nullptr, "Add Some liquid drops.mp3"},
    };
    return kRows[t - 1];
}

// GyserCleanFunc: while a tool is held, whether its step is over; while none
// is, the hand on the icon of the tool that is due.
void GeyserTask::stepFunc() {
    if (hasEnded()) return;
    const int t = currentTool();
    if (!toolHeld()) {
        hint().HideHandHint();
        pressOnDueIcon();
        return;
    }
    // Has to come before stepRow(), which indexes its table with t - 1 and checks nothing.
    if (!ToolBox::holds(t)) return;
    const StepRow& row = stepRow(t);
    if (!(this->*row.done)()) return;
    letGoOfTool();
    nextDrop = 1;
    level().resetSndLater(0.1f);
    const int next = toolAfter(t);
    if (next != ToolBox::kNone) {
        if (row.atEnd != nullptr) (this->*row.atEnd)();
        nextTool(t, next, row.nextVoice);
        return;
    }
    // The wiper's step was the last: the task's end.
    box().armedFor = 0;
    box().putBack(t, kToolBack, [this] {
        box().currentTool = ToolBox::kNone;
        boxAfterLastTool();
    });
    finish(kCloseAfter, [this] { roomObject()->setTexture("Geyser_Clean.png"); });
}

void GeyserTask::nextTool(int t, int next, const char* voice) {
    // The next tool becomes due only when the old one is back, 0.5 s on; stepFunc() then finds no
    // tool held and puts the hand on the new icon. The voice follows at 1 s.
    box().putBack(t, kToolBack, [this, next] {
        box().currentTool = next;
        stepFunc();
    });
    levelkit::playLater(frame().hiddenBackground, kNextVoice, voice);
}

// A sweep of the hand down over the dust, once.
void GeyserTask::toolTaken(int) {
    const float half = dust->getContentSize().height * dust->getScaleY() / 2;
    const Vec2 at = dust->getPosition();
    hint().OneWayHinttimes(0.2f, at + Vec2(0, half), at - Vec2(0, half), 1);
}

void GeyserTask::spray(Vec2) {
    Sprite* nozzle = box().nozzle();
    nozzle->setPosition(tool(ToolBox::kSpray)->getPosition() +
                        level().board().at(kNozzleFromSpray));
    if (!boxesMeet(nozzle, dust) || !levelkit::isIdle(nozzle)) return;
    // The wait does nothing but keep the nozzle busy: the isIdle() test above fails for 1 s, which
    // limits spraying to one batch a second however fast the finger moves.
    nozzle->runAction(act::wait(kLock));
    sprayPuff(kLock / 2);
    if (nextDrop <= kLastSprayed) reveal(water, nextDrop, nextDrop + kSprayBatch);
    nextDrop += kSprayBatch;
    stepFunc();
}

void GeyserTask::squeeze(Vec2 p) {
    Sprite* marker = frame().hitMarker;
    marker->setPosition(p + level().board().at(kBottleTip));
    if (!boxesMeet(marker, dust) || !levelkit::isIdle(marker)) return;
    Sprite* bottle = tool(ToolBox::kLiquid);
    bottle->setTexture("Layer_tool_3_1.png");
    marker->runAction(act::seq(act::wait(kLock / 2),
                               act::call([bottle] { bottle->setTexture("Layer_tool_3_2.png"); }),
                               act::wait(kLock / 2)));
    if (nextDrop <= kLastSqueezed) {
        levelkit::playOnce("oil_drop.mp3");
        reveal(soap, nextDrop, nextDrop + kSqueezeBatch);
    }
    nextDrop += kSqueezeBatch;
    stepFunc();
}

void GeyserTask::brush(Vec2) {
    const Sprite* brush = tool(ToolBox::kBrush);
    level().playWorkSound(kBrushSound);
    for (Sprite* d : water)
        if (boxesMeet(brush, d) && levelkit::isIdle(d) && d->getOpacity() != 0)
            d->runAction(act::fadeTo(
                kBrushFade, static_cast<std::uint8_t>(std::max(0, d->getOpacity() - kBrushStep))));
    const float s = openScale();
    for (Sprite* d : soap) {
        // A soap drop under the brush first fades like water, one fade at a time; once it is at 0
        // and at rest, the next touch turns it into foam. A full drop takes three fades of 85 and
        // then one more move.
        if (!boxesMeet(brush, d) || !levelkit::isIdle(d) || d->getTag() == kBubble) continue;
        if (d->getOpacity() != 0) {
            d->runAction(act::fadeTo(
                kBrushFade, static_cast<std::uint8_t>(std::max(0, d->getOpacity() - kBrushStep))));
            continue;
        }
        d->setTexture("Layer_Fog.png");
        d->setOpacity(255);
        d->setTag(kBubble);
        levelkit::pulse(d, 0.5f, {0.9f * s, 0.9f * s}, {s, s});
    }
    stepFunc();
}

void GeyserTask::wipe(Vec2) {
    const Sprite* wiper = tool(ToolBox::kWiper);
    level().playWorkSound(kWiperSound);
    // Opacity is set directly and not faded, so each move over a bubble counts: 255 / 3 = 85 moves
    // clear it.
    for (Sprite* d : soap)
        if (boxesMeet(wiper, d) && d->getTag() == kBubble && d->getOpacity() != 0)
            d->setOpacity(static_cast<std::uint8_t>(std::max(0, d->getOpacity() - kWipe)));
    stepFunc();
}

}  // namespace store_room_cleaning
