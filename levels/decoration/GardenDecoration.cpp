#include "levels/decoration/GardenDecoration.h"

#include "panel/setting_penal.h"

engine::Scene* GardenDecoration::createScene() {
    return level::createScene<GardenDecoration>();
}

GardenDecoration* GardenDecoration::create() {
    return level::create<GardenDecoration>();
}

void GardenDecoration::capturePhotoToSave() {
    level::capturePhoto(*this, {services().panel});
}
