// Level 14, the heap of loose objects: eight objects are dragged over the
// open box, where each drops in with a spin; with all eight in, the heap
// in the room is gone.
#pragma once

#include "levels/cleaning/garage_cleaning/GarageTask.h"

namespace garage_cleaning {

class BoxTask : public GarageTask {
public:
    static constexpr int kItems = 8;

    using GarageTask::GarageTask;

    void open() override;

    // The end check after every drop: the task ends once all eight are in.
    void func_boxobject_complete();
    int itemsInBox() const { return inBox_; }

private:
    bool build() override;
    void drop(int j);

    bool open_ = false;
    int inBox_ = 0;
    Sprite* dropTarget = nullptr;
    Sprite* boxArrow = nullptr;
    levelkit::Slots<Sprite*, kItems> items;
    levelkit::Slots<Sprite*, kItems> itemArrows;
};

}  // namespace garage_cleaning
