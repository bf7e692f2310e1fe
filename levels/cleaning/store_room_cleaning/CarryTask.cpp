#include "levels/cleaning/store_room_cleaning/CarryTask.h"

#include "engine/Act.h"
#include "levels/kit/InputLock.h"

namespace store_room_cleaning {

void CarryTask::moved(Vec2 p) {
    if (!holding) return;
    if (Sprite* s = item(selectedItem)) s->setPosition(p);
}

void CarryTask::sendHome(int i, Vec2 home, float seconds, int z, float lock,
                         std::function<void()> then) {
    Sprite* s = item(i);
    if (s == nullptr) return;
    s->runAction(act::seq(act::moveTo(seconds, pt(home)), act::call(std::move(then))));
    s->setLocalZOrder(z);
    levelkit::holdInput(this, lock);
    selectedItem = 0;
}

}  // namespace store_room_cleaning
