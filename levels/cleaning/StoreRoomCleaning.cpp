#include "levels/cleaning/StoreRoomCleaning.h"

engine::Scene* StoreRoomCleaning::createScene() {
    return level::createScene<StoreRoomCleaning>();
}

StoreRoomCleaning* StoreRoomCleaning::create() {
    return level::create<StoreRoomCleaning>();
}
