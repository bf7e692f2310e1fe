// Level 10: the store room, cleaned task by task, then its floor and walls.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class StoreRoomCleaning : public level::EmptyRoom<10> {
public:
    static engine::Scene* createScene();
    static StoreRoomCleaning* create();
};
