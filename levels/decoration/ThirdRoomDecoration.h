// Level 19: the terrace decorated from category and item panels.
// Its room is still empty: the level creates its panel and services, shows
// its intro popup and can be left through the quit overlay.
#pragma once

#include "levels/LevelSetup.h"
#include "panel/PhotoTaker.h"

class ThirdRoomDecoration : public level::EmptyRoom<19>, public PhotoTaker {
public:
    static engine::Scene* createScene();
    static ThirdRoomDecoration* create();

    // The panel's photo button: a photo of the room without the panel.
    void capturePhotoToSave() override;
};
