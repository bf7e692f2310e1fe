// Level 13, what the photo frame and the window share: glass that is
// sprayed with water first (four sprays fade in 21 drops), then cleaned
// with the cloth (the photo frame only) and the wiper, which lowers a dirt
// bar from 100 % to 0. The base carries those steps and the three shared
// tools' picks, placing and return; its two tasks add their pictures and
// what happens between the steps.
#pragma once

#include "engine/ProgressTimer.h"
#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"
#include "levels/kit/Basics.h"

namespace third_floor_cleaning {

class GlassTask : public TerraceTask {
public:
    static constexpr int kDrops = 21;

    int dropsSprayed() const { return sprayDrops; }

    // Where the drops lie (design units, closed ranges) and how strong they
    // show once sprayed.
    struct DropArea {
        int left, right, bottom, top;
        int opacity;
    };

protected:
    // The steps, in the order they come; the window skips the cloth.
    enum Step : int { kSpraying = 0, kRubbing, kWiping };
    void addDrops(const DropArea& area);
    // The tools' rules: call at the end of build().
    void addToolRules();
    // A dirt bar on `picture`: a vertical bar anchored at the bottom edge,
    // at 100 %.
    engine::ProgressTimer* addDirtBar(const char* picture, Vec2 at);

    // What the spray sprays on, what the wiper wipes, and the bar it lowers.
    engine::Node* sprayTarget = nullptr;
    engine::Node* wipeTarget = nullptr;
    engine::ProgressTimer* wipeBar = nullptr;
    // The cloth's step: only the photo frame has one.
    bool hasCloth = false;
    Sprite* clothTarget = nullptr;
    levelkit::Slots<Sprite*, kDrops> drops;

    // The step after the spraying, the end of the cloth's step, and what a
    // wiping move does besides lowering the bar.
    virtual void sprayingDone() = 0;
    virtual void clothDone() {}
    virtual void wiped() {}
    // The room's picture once the glass is clean.
    virtual void showClean() = 0;

    // The wiper comes in after `wait` and the hand shows it its bar.
    void wiperComesIn(float wait);
    // Every drop loses `by` of its opacity.
    void fadeDrops(int by);

private:
    void showOpeningHint() override;
    // A tool let go slides back to its work point and the hand shows it
    // `target` again.
    void toolBack(Tool tool, engine::Node* target);
    void sprayMove();
    void clothMove();
    void wipeMove();
    void endTask();

    int dropOpacity = 255;
    // The spray step's progress: the first drop the next spray fades in
    // (from drop 1 again at each opening).
    int sprayDrops = 1;
};

}  // namespace third_floor_cleaning
