// Level 2, second scene: the outside of the house. Its hint layer lives in the
// scrolling content, so hint points are content coordinates.
// Its room is still empty: the level creates its panel and services and can
// be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class BuildingOuterView : public level::EmptyRoom<level::kOutsideView> {
public:
    static engine::Scene* createScene();
    static BuildingOuterView* create();
};
