// Level 11: the first living room, dirt rubbed away in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class FirstRoomCleaning : public level::EmptyRoom<11> {
public:
    static engine::Scene* createScene();
    static FirstRoomCleaning* create();
};
