// Level 7: the terrace, six broken objects repaired.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class ThirdRoomRepair : public level::EmptyRoom<7> {
public:
    static engine::Scene* createScene();
    static ThirdRoomRepair* create();
};
