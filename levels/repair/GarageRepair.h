// Level 8: the garage, six broken objects repaired.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class GarageRepair : public level::EmptyRoom<8> {
public:
    static engine::Scene* createScene();
    static GarageRepair* create();
};
