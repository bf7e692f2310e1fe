#include "levels/repair/ThirdRoomRepair.h"

engine::Scene* ThirdRoomRepair::createScene() {
    return level::createScene<ThirdRoomRepair>();
}

ThirdRoomRepair* ThirdRoomRepair::create() {
    return level::create<ThirdRoomRepair>();
}
