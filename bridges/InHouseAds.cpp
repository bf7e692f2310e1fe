#include "bridges/InHouseAds.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

int AdsNo = 1;
int Whichadsclick = 0;
int whichAdds_open = 0;
bool isRectAds = false;

namespace {

constexpr const char* kBannerImage = "BannerAd_and_8.png";
constexpr const char* kFullLandscapeImage = "FullAd_and_land_9.png";
constexpr const char* kFullPortraitImage = "FullAd_and_por_9.png";

}  // namespace

InHouseAds* InHouseAds::create() {
    return createAutoreleased<InHouseAds>();
}

Scene* InHouseAds::createScene() {
    Scene* scene = Scene::create();
    if (scene == nullptr) return nullptr;
    if (InHouseAds* layer = create()) scene->addChild(layer);
    return scene;
}

InHouseAds::~InHouseAds() = default;

void InHouseAds::update(float) {}

bool InHouseAds::init() {
    if (!Layer::init()) return false;
    listenKeys();

    const Size win = Director::instance().getWinSize();
    sx = win.width / 1024.f;
    sy = win.height / 768.f;
    // The window decides which full-ad picture fits.
    orientationSize = win;

    bannerAd = Sprite::create(kBannerImage);
    fullAd = Sprite::create(kFullLandscapeImage);
    closeButton = Sprite::create("close.png");
    if (bannerAd == nullptr || fullAd == nullptr || closeButton == nullptr) return false;

    bannerAd->setScale(sx, sy);
    addChild(bannerAd);
    bannerAd->setPosition(512 * sx, 46 * sy);

    fullAd->setScale(0.f, 0.f);
    addChild(fullAd);
    fullAd->setPosition(512 * sx, 384 * sy);

    closeButton->setScale(sx, sy);
    closeButton->setPosition(997 * sx, 743 * sy);
    fullAd->addChild(closeButton);

    listenTouches();
    TouchOn();
    return true;
}

void InHouseAds::randomAds() {
    bannerPick = randomInt(1, 7);
    AdsNo = bannerPick;
    bannerAd->setTexture(kBannerImage);
    const auto wait = static_cast<float>(randomInt(7, 13));
    fullAd->runAction(
        Sequence::create(DelayTime::create(wait), CallFunc::create([this] { randomAds(); })));
}

void InHouseAds::FullAdsShow() {
    const bool landscape = orientationSize.width > orientationSize.height;
    fullAd->setTexture(landscape ? kFullLandscapeImage : kFullPortraitImage);
    fullAd->runAction(ScaleTo::create(1.f, sx, sy));
}

void InHouseAds::closeAds() {
    fullAd->runAction(ScaleTo::create(0.5f, 0.f, 0.f));
}

void InHouseAds::showRectangleAds() {
    fullAd->setScale(0.29f, 0.33f);
    fullAd->setPosition(511 * sx, 363 * sy);
}

void InHouseAds::TouchOn() {
    Director::instance().getEventDispatcher().setEnabled(true);
}
void InHouseAds::TouchOff() {
    Director::instance().getEventDispatcher().setEnabled(false);
}
void InHouseAds::EntrySound() {}

Vec2 InHouseAds::firstTouchPoint(const std::vector<Touch*>& touches) const {
    return convertTouchToNodeSpace(touches.front());
}

void InHouseAds::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const Vec2 point = firstTouchPoint(touches);
    if (bannerAd->getBoundingBox().containsPoint(point)) Whichadsclick = 1;
    if (!fullAd->getBoundingBox().containsPoint(point) || fullAd->getScaleX() == 0.f) return;

    const Vec2 closeCorner = isRectAds ? Vec2(626 * sx, 460 * sy) : Vec2(859 * sx, 635 * sy);
    closeArea = Rect(closeCorner, Size(100 * sx, 100 * sy));
    if (closeArea.containsPoint(point)) {
        closeButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * sx, 0.9f * sy),
                                                ScaleTo::create(0.2f, sx, sy)));
        scheduleOnce(&InHouseAds::closeAds, 0.8f);
    } else {
        Whichadsclick = 2;
        whichAdds_open = 1;
    }
}

void InHouseAds::onTouchesMoved(const std::vector<Touch*>&, Event*) {}

void InHouseAds::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const Vec2 point = firstTouchPoint(touches);
    engine::log("Vec2(POSX*%2.0f,POSY*%2.0f)", point.x, point.y);
}

// The back key silences the effects and stops the layer's update and timers;
// the banner cycle runs as an action and goes on.
void InHouseAds::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Back) return;
    Audio::instance().stopAllEffects();
    unscheduleUpdate();
    unscheduleAllTimers();
}
