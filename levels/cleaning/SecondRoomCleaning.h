// Level 12: the second living room, dirt rubbed away in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class SecondRoomCleaning : public level::EmptyRoom<12> {
public:
    static engine::Scene* createScene();
    static SecondRoomCleaning* create();
};
