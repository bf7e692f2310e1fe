// Level 3: the garden, six broken objects repaired in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class GardenRepair : public level::EmptyRoom<3> {
public:
    static engine::Scene* createScene();
    static GardenRepair* create();
};
