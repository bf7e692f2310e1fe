// Level 14: the garage, dirt rubbed away in task popups.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"

class GarageCleaning : public level::EmptyRoom<14> {
public:
    static engine::Scene* createScene();
    static GarageCleaning* create();
};
