#include "levels/LevelSetup.h"

#include "app/JavaSide.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "panel/setting_penal.h"
#include "services/Hint.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace level {

void begin(engine::Layer& level) {
    javaside::storeRectads(false);
    level.listenKeys();
}

bool addServices(engine::Layer& level, const ServiceLayout& layout, LevelServices& out,
                 engine::Node* hintParent) {
    out.panel = setting_penal::create();
    if (out.panel == nullptr) return false;
    level.addChild(out.panel, layout.panelZ);

    out.particle = Particle::create();
    if (out.particle == nullptr) return false;
    level.addChild(out.particle, layout.particleZ);

    out.viewScale = ViewScale::create();
    if (out.viewScale == nullptr) return false;
    level.addChild(out.viewScale, layout.viewScaleZ);
    out.viewScale->scaleView(&level);

    return !layout.hasHint || addHints(hintParent != nullptr ? *hintParent : level, layout, out);
}

bool addHints(engine::Node& parent, const ServiceLayout& layout, LevelServices& out) {
    for (int i = 0; i < layout.hintCount; ++i) {
        Hint* hint = Hint::create();
        if (hint == nullptr) return false;
        parent.addChild(hint, layout.hintZ);
        if (i == 0) out.hint = hint;
    }
    return true;
}

void finish(engine::Layer& level) {
    level.listenTouches();
    level.scheduleUpdate();
    TouchOn();
}

void TouchOn() {
    engine::Director::instance().getEventDispatcher().setEnabled(true);
}

void TouchOff() {
    engine::Director::instance().getEventDispatcher().setEnabled(false);
}

void capturePhoto(engine::Layer& level, std::initializer_list<engine::Node*> hidden) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.removeAllTextures();
    cache.removeUnusedTextures();
    engine::RenderTexture* photo = engine::RenderTexture::create(1024, 768);
    if (photo == nullptr) return;
    for (engine::Node* node : hidden)
        if (node != nullptr) node->setVisible(false);
    photo->begin();
    photo->render(&level);
    photo->end();
    for (engine::Node* node : hidden)
        if (node != nullptr) node->setVisible(true);
    photo->saveToFile(kPhotoFile, true, [](engine::RenderTexture*, const std::string&) {
        const std::string path = engine::FileUtils::instance().getWritablePath() + kPhotoFile;
        engine::log("%s", path.c_str());
        javaside::SaveImageAndroidJNI(true);
    });
}

namespace {

ServiceLayout withHint(int hintZ, int hintCount = 1) {
    ServiceLayout layout;
    layout.hintZ = hintZ;
    layout.hintCount = hintCount;
    return layout;
}

ServiceLayout withoutHint() {
    ServiceLayout layout;
    layout.hasHint = false;
    return layout;
}

ServiceLayout garageCleaning() {
    ServiceLayout layout = withHint(200);
    layout.panelZ = 110;
    return layout;
}

// The z-orders each level gives its services; panel, particle and ViewScale
// stand at 100 unless a row says otherwise.
const ServiceLayout kLayouts[] = {
    withHint(99),      // 0: the common layout
    withHint(100),     // 1 BuildingView
    withHint(100),     // 2 BuildingBasement
    withHint(99),      // 3 GardenRepair
    withHint(100),     // 4 StoreRoomRepair
    withHint(99),      // 5 FirstRoomRepair
    withHint(99),      // 6 SecondRoomRepair
    withHint(99),      // 7 ThirdRoomRepair
    withHint(99),      // 8 GarageRepair
    withHint(99),      // 9 GardenCleaning
    withHint(99, 11),  // 10 StoreRoomCleaning: a hand hint and ten arrow hints
    withHint(99),      // 11 FirstRoomCleaning
    withHint(99),      // 12 SecondRoomCleaning
    withHint(99),      // 13 ThirdFloorCleaning
    garageCleaning(),  // 14 GarageCleaning: panel 110, hint 200
    withoutHint(),     // 15 GardenDecoration
    withHint(100),     // 16 StoreRoomDecoration
    withHint(99),      // 17 FirstRoomDecoration
    withHint(99),      // 18 SecondRoomDecoration
    withHint(99),      // 19 ThirdRoomDecoration
    withHint(99),      // 20 GarageDecoration
    withHint(100),     // 21 BuildingOuterView: hint inside the content layer
};

}  // namespace

const ServiceLayout& serviceLayoutOf(int entry) {
    constexpr int kCount = static_cast<int>(sizeof kLayouts / sizeof kLayouts[0]);
    return kLayouts[(entry > 0 && entry < kCount) ? entry : 0];
}

bool buildEmptyRoom(engine::Layer& level, int entry, LevelServices& out) {
    begin(level);
    const ServiceLayout& layout = serviceLayoutOf(entry);
    if (entry == kOutsideView) {
        ServiceLayout outer = layout;
        outer.hasHint = false;
        if (!addServices(level, outer, out)) return false;
        engine::Layer* content = engine::Layer::create();
        if (content == nullptr) return false;
        level.addChild(content);
        if (!addHints(*content, layout, out)) return false;
    } else if (!addServices(level, layout, out)) {
        return false;
    }
    finish(level);
    return true;
}

}  // namespace level
