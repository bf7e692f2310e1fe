#include "levels/decoration/ThirdRoomDecoration.h"

#include "panel/setting_penal.h"

engine::Scene* ThirdRoomDecoration::createScene() {
    return level::createScene<ThirdRoomDecoration>();
}

ThirdRoomDecoration* ThirdRoomDecoration::create() {
    return level::create<ThirdRoomDecoration>();
}

void ThirdRoomDecoration::capturePhotoToSave() {
    level::capturePhoto(*this, {services().panel});
}
