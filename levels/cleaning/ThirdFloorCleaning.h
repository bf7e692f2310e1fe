// Level 13: the terrace, dirt rubbed away in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class ThirdFloorCleaning : public level::EmptyRoom<13> {
public:
    static engine::Scene* createScene();
    static ThirdFloorCleaning* create();
};
