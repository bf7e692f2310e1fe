#include "levels/cleaning/SecondRoomCleaning.h"

engine::Scene* SecondRoomCleaning::createScene() {
    return level::createScene<SecondRoomCleaning>();
}

SecondRoomCleaning* SecondRoomCleaning::create() {
    return level::create<SecondRoomCleaning>();
}
