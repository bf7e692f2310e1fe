#include "levels/decoration/GarageDecoration.h"

#include "panel/setting_penal.h"

engine::Scene* GarageDecoration::createScene() {
    return level::createScene<GarageDecoration>();
}

GarageDecoration* GarageDecoration::create() {
    return level::create<GarageDecoration>();
}

void GarageDecoration::capturePhotoToSave() {
    level::capturePhoto(*this, {services().panel});
}
