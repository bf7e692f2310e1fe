#include "levels/decoration/SecondRoomDecoration.h"

#include "panel/setting_penal.h"

engine::Scene* SecondRoomDecoration::createScene() {
    return level::createScene<SecondRoomDecoration>();
}

SecondRoomDecoration* SecondRoomDecoration::create() {
    return level::create<SecondRoomDecoration>();
}

void SecondRoomDecoration::capturePhotoToSave() {
    level::capturePhoto(*this, {services().panel});
}
