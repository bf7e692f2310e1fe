// Level 6: the second living room, six broken objects repaired.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class SecondRoomRepair : public level::EmptyRoom<6> {
public:
    static engine::Scene* createScene();
    static SecondRoomRepair* create();
};
