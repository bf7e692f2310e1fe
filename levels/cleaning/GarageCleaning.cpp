#include "levels/cleaning/GarageCleaning.h"

engine::Scene* GarageCleaning::createScene() {
    return level::createScene<GarageCleaning>();
}

GarageCleaning* GarageCleaning::create() {
    return level::create<GarageCleaning>();
}
