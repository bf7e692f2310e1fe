#include "levels/decoration/FirstRoomDecoration.h"

#include "panel/setting_penal.h"

engine::Scene* FirstRoomDecoration::createScene() {
    return level::createScene<FirstRoomDecoration>();
}

FirstRoomDecoration* FirstRoomDecoration::create() {
    return level::create<FirstRoomDecoration>();
}

void FirstRoomDecoration::capturePhotoToSave() {
    level::capturePhoto(*this, {services().panel});
}
