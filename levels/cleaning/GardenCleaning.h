// Level 9: the garden, dirt rubbed away in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class GardenCleaning : public level::EmptyRoom<9> {
public:
    static engine::Scene* createScene();
    static GardenCleaning* create();
};
