/*
 * Runs the frames popup as three steps, with step choosing which tool's drag is live. brush()
 * lowers each dust part of the way, spray() brings up the water over each frame, and wipe() clears
 * what is left of both. Tags on the dust and water sprites record how far each frame has got,
 * while dustCount and sprayCount tell when the first two steps are over. Each change of step fades
 * the old tool, brings in the next and shows the arrows again.
 */
#include "levels/cleaning/first_room_cleaning/FramesTask.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"

namespace first_room_cleaning {
namespace {

using engine::Vec2;

// Every tool is first made of the brush's picture.
enum Tool { kBrush = 1, kSpray, kCloth };
const levelkit::ToolRow kTools[] = {
    {"FRCFramePop_Tool1.png", nullptr, {873, 295}, 0.6f},
    {"FRCFramePop_Tool1.png", "Layer_tool_4_1.png", {879, 299}, 0.6f},
    {"FRCFramePop_Tool1.png", "FRCFramePop_Tool2.png", {898, 294}, 0.6f},
};
constexpr Vec2 kDustSpots[FramesTask::kFrames] = {{392, 538}, {634, 487}, {381, 276}, {611, 208}};
constexpr Vec2 kWaterSpots[FramesTask::kFrames] = {{386, 553}, {633, 493}, {381, 281}, {617, 230}};
constexpr int kBrushed = 1;              // tag of a frame's dust
// Dust and water are separate sprites, so both sets of tags can start at 1 without clashing.
constexpr int kSprayed = 1, kWiped = 2;  // tags of a frame's water
constexpr levelkit::WorkSoundRow kBrushSound{"Sponge Rub.mp3", 1.f, true};
constexpr levelkit::WorkSoundRow kClothSound{"HAND_CLEANING.mp3", 3.71f, true};
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f).burst(0.8f).stopSound(0.8f);

}  // namespace

bool FramesTask::build() {
    setOpening({"let's clean dust of the frames.mp3", 2.f, "Drag and rub the brush.mp3"});
    setDonePicture("FRClean_Frame2.png");
    add("FRCFramePop_Bg.png", {512, 384});
    for (int i = 1; i <= kFrames; ++i) {
        dust[i] = add(engine::format("FRCFramePop_Dust%d.png", i), kDustSpots[i - 1]);
        dust[i]->setOpacity(255);
        water[i] = add(engine::format("FRCFramePop_Water%d.png", i), kWaterSpots[i - 1]);
        water[i]->setOpacity(0);
    }
    for (int i = 1; i <= kFrames; ++i) arrows[i] = addHintArrow(kDustSpots[i - 1]);
    for (int n = kBrush; n <= kCloth; ++n)
        if (tools.add(*this, n, kTools[n - 1], kToolsWaiting) == nullptr) return false;
    // Each tool only in its own step: a fading tool is not taken again.
    drag(0, {tools.tool(kBrush)}).keepHint().moving([this](int) { brush(); });
    drag(1, {tools.tool(kSpray)}).keepHint().moving([this](int) { spray(); });
    drag(2, {tools.tool(kCloth)}).keepHint().moving([this](int) { wipe(); });
    return true;
}

// Each step hides the arrows frame by frame as it finishes them, so the next step needs all of
// them back.
void FramesTask::showArrows() {
    for (Sprite* arrow : arrows) arrow->setVisible(true);
}

void FramesTask::brush() {
    level().playWorkSound(kBrushSound);
    const engine::Rect box = tools.tool(kBrush)->getBoundingBox();
    for (int i = 1; i <= kFrames; ++i) {
        Sprite* d = dust[i];
        if (!d->getBoundingBox().intersectsRect(box)) continue;
        // Twenty moves take the dust from 255 to 155; the next one tags it, sets it to 150 and
        // counts it. The remaining 150 is left for the cloth.
        if (d->getOpacity() > 155) {
            d->setOpacity(d->getOpacity() - 5);
            return;
        }
        // The tag keeps a finished dust from being counted again when the brush passes over it
        // once more.
        if (d->getTag() == kBrushed) return;
        arrows[i]->setVisible(false);
        d->setTag(kBrushed);
        d->setOpacity(150);
        if (++dustCount != kFrames) return;
        // The brush is let go before the step changes, so the finger does not go on dragging a
        // tool that is fading out.
        held.release();
        step = 1;
        levelkit::vanish(tools.tool(kBrush), 1.f);
        tools.bringIn(
            kSpray, [] { levelkit::playOnce("Drag Water Spray.mp3"); }, 0.f, 1.f);
        showArrows();
        return;
    }
}

// The spray stays with the finger while it sprays: waters hit during a
// spray sequence start sequences of their own, each counted when it ends.
void FramesTask::spray() {
    const engine::Rect box = tools.tool(kSpray)->getBoundingBox();
    for (int i = 1; i <= kFrames; ++i) {
        Sprite* w = water[i];
        if (w->getTag() == kSprayed || !w->getBoundingBox().intersectsRect(box)) continue;
        // Tagged at the hit, not at the end of the puffs; otherwise each further move over this
        // water would start another sequence and sprayCount would run ahead of the frames.
        w->setTag(kSprayed);
        w->runAction(act::fadeIn(1.f));
        arrows[i]->setVisible(false);
        Sprite* s = tools.tool(kSpray);
        levelkit::sprayPuffs(s, 2.f * level().board().mean(), [this, s] {
            // Sequences can overlap, so the spray fades once the fourth has ended, not at the
            // fourth hit, when earlier puffs may still be running.
            if (++sprayCount == kFrames) {
                held.release();
                step = 2;
                levelkit::vanish(s, 1.f);
                tools.bringIn(
                    kCloth, [] { levelkit::playOnce("wipe the frame with cloth.mp3"); }, 0.f, 1.f);
                showArrows();
                return;
            }
            if (step == 1) held.takeUpAgain(s, 1, held.rule());
        });
        return;
    }
}

// The first sprayed water under the cloth is worked, its dust first.
void FramesTask::wipe() {
    level().playWorkSound(kClothSound);
    const engine::Rect box = tools.tool(kCloth)->getBoundingBox();
    for (int i = 1; i <= kFrames; ++i) {
        Sprite* w = water[i];
        if (w->getTag() != kSprayed || !w->getBoundingBox().intersectsRect(box)) continue;
        Sprite* d = dust[i];
        // Dust and water fall together by 5 a move. Dust left at 150 is gone on the 30th move,
        // while water at a full 255 needs 50 moves to reach 5 and is wiped on the 51st.
        if (d->getOpacity() > 5) {
            d->setOpacity(d->getOpacity() - 5);
        } else {
            d->setOpacity(0);
            d->setScale(0.f);
        }
        if (w->getOpacity() > 5) {
            w->setOpacity(w->getOpacity() - 5);
            return;
        }
        w->setTag(kWiped);
        w->setOpacity(0);
        // Cleared again here because the water alone decides when a frame is done, whatever dust
        // is still showing.
        d->setOpacity(0);
        d->setScale(0.f);
        arrows[i]->setVisible(false);
        // The tags are checked instead of a counter, so the frames may be wiped in any order and
        // the last one ends the task.
        for (Sprite* other : water)
            if (other->getTag() != kWiped) return;
        levelkit::vanish(tools.tool(kCloth), 1.f);
        end(kEnd);
        return;
    }
}

}  // namespace first_room_cleaning
