// Level 2: the house, four storeys built from inside; it hands over to BuildingOuterView.
// Its room is still empty: the level creates its panel and services and can
// be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class BuildingBasement : public level::EmptyRoom<2> {
public:
    static engine::Scene* createScene();
    static BuildingBasement* create();
};
