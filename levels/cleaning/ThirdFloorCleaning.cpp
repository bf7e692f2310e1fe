#include "levels/cleaning/ThirdFloorCleaning.h"

engine::Scene* ThirdFloorCleaning::createScene() {
    return level::createScene<ThirdFloorCleaning>();
}

ThirdFloorCleaning* ThirdFloorCleaning::create() {
    return level::create<ThirdFloorCleaning>();
}
