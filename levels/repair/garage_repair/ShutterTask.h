// Level 8, task 4: the roll-up shutter. The child drags it down to a first
// stop, oils it with two taps on an oil can and drags it down until it is
// closed.
#pragma once

#include "levels/repair/garage_repair/GarageTask.h"

namespace garage_repair {

class ShutterTask : public GarageTask {
public:
    // `bar` is the room's shutter, a progress bar rather than a sprite.
    explicit ShutterTask(engine::Node* bar) : bar_(bar) {}

    bool roomHit(Vec2 p) const override;
    void open() override;

private:
    // A drag of the shutter: it follows the finger strictly between the
    // lower bound and the top bound; at the top bound or above it is put
    // back below it; at the lower bound or below the drag ends at `stopAt`.
    struct Drag {
        float lower;
        float stopAt;
        void (ShutterTask::*done)();  // what reaching the stop does
    };

    bool build() override;
    void showOpeningHint() override;
    void showRepaired() override;
    void dragShutter(Vec2 p, const Drag& drag);
    void firstDragDone();
    void closed();
    void oilTap();
    void oilEffect();
    void oilCheck();
    void dragHint();

    engine::Node* bar_ = nullptr;
    Sprite* shutter = nullptr;
    Sprite* oilCan = nullptr;
    Sprite* oilDrop = nullptr;
    levelkit::StepRule* firstDrag = nullptr;
    levelkit::StepRule* closingDrag = nullptr;
};

}  // namespace garage_repair
