#include "levels/repair/GardenRepair.h"

engine::Scene* GardenRepair::createScene() {
    return level::createScene<GardenRepair>();
}

GardenRepair* GardenRepair::create() {
    return level::create<GardenRepair>();
}
