#include "levels/repair/StoreRoomRepair.h"

engine::Scene* StoreRoomRepair::createScene() {
    return level::createScene<StoreRoomRepair>();
}

StoreRoomRepair* StoreRoomRepair::create() {
    return level::create<StoreRoomRepair>();
}
