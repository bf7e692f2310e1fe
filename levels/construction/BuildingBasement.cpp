#include "levels/construction/BuildingBasement.h"

engine::Scene* BuildingBasement::createScene() {
    return level::createScene<BuildingBasement>();
}

BuildingBasement* BuildingBasement::create() {
    return level::create<BuildingBasement>();
}
