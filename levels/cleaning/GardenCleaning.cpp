#include "levels/cleaning/GardenCleaning.h"

engine::Scene* GardenCleaning::createScene() {
    return level::createScene<GardenCleaning>();
}

GardenCleaning* GardenCleaning::create() {
    return level::create<GardenCleaning>();
}
