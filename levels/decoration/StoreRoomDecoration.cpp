#include "levels/decoration/StoreRoomDecoration.h"

#include "panel/setting_penal.h"

engine::Scene* StoreRoomDecoration::createScene() {
    return level::createScene<StoreRoomDecoration>();
}

StoreRoomDecoration* StoreRoomDecoration::create() {
    return level::create<StoreRoomDecoration>();
}

void StoreRoomDecoration::capturePhotoToSave() {
    level::capturePhoto(*this, {services().panel});
}
