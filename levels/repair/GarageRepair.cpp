#include "levels/repair/GarageRepair.h"

engine::Scene* GarageRepair::createScene() {
    return level::createScene<GarageRepair>();
}

GarageRepair* GarageRepair::create() {
    return level::create<GarageRepair>();
}
