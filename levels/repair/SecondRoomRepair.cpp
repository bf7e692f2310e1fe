#include "levels/repair/SecondRoomRepair.h"

engine::Scene* SecondRoomRepair::createScene() {
    return level::createScene<SecondRoomRepair>();
}

SecondRoomRepair* SecondRoomRepair::create() {
    return level::create<SecondRoomRepair>();
}
