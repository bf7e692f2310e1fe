#include "levels/cleaning/FirstRoomCleaning.h"

engine::Scene* FirstRoomCleaning::createScene() {
    return level::createScene<FirstRoomCleaning>();
}

FirstRoomCleaning* FirstRoomCleaning::create() {
    return level::create<FirstRoomCleaning>();
}
