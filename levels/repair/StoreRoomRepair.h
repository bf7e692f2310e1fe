// Level 4: the store room, six broken objects repaired in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class StoreRoomRepair : public level::EmptyRoom<4> {
public:
    static engine::Scene* createScene();
    static StoreRoomRepair* create();
};
