// Level 14, the oil stain: the child taps the oil can, puts its cap on it
// and presses the hand pump three times; each stroke fills the pump's pipe
// by a third and shrinks the stain, and the third one takes it away.
#pragma once

#include "engine/ProgressTimer.h"
#include "levels/cleaning/garage_cleaning/GarageTask.h"

namespace garage_cleaning {

class OilTask : public GarageTask {
public:
    // The steps: the can tapped and its cap held (at any step while they
    // are available), then the strokes.
    enum Stage { kIdle = 0, kCapHeld = 1, kPumping = 3 };
    static constexpr int kStrokes = 3;

    OilTask(Sprite* button, Sprite* roomCan, Sprite* roomCap)
        : GarageTask(button), roomCan_(roomCan), roomCap_(roomCap) {}

    void open() override;

    void func_popoil_pump();
    void func_popoil_done();
    int strokeNumber() const { return strokeNo_; }

private:
    bool build() override;
    void tapCan();
    void stroke();
    void strokeEnded();

    Sprite* roomCan_;
    Sprite* roomCap_;
    int strokeNo_ = 1;  // the next stroke
    Sprite* can = nullptr;
    Sprite* cap = nullptr;
    Sprite* stain = nullptr;
    Sprite* canArrow = nullptr;
    Sprite* pumpBack = nullptr;
    Sprite* pumpHandle = nullptr;
    Sprite* pumpFront = nullptr;
    Sprite* pumpPipe = nullptr;
    engine::ProgressTimer* pipeFill = nullptr;
};

}  // namespace garage_cleaning
