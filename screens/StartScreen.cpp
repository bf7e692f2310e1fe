#include "screens/StartScreen.h"

#include "app/InputSwitch.h"
#include "app/JavaSide.h"
#include "app/SceneFactory.h"
#include "app/SceneFlow.h"
#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/MainScreen.h"
#include "services/ViewScale.h"

namespace {

constexpr const char* kStartTune = "bg_music_morbellic.mp3";
constexpr float kStartTuneVolume = 0.05f;
constexpr const char* kHouseTheme = "bg_music_quillaverne.mp3";
constexpr float kRedirectSeconds = 5.1f;
constexpr float kBarSeconds = 5.f;
constexpr float kTimerFrameSeconds = 0.3f;

// Dot i pops in i s into each 4.1 s cycle; the three are 10 and 8 units
// apart.
constexpr engine::Vec2 kDotPositions[] = {{585, 485}, {595, 485}, {603, 485}};

}  // namespace

engine::Scene* StartScreen::createScene() {
    return app::createScene<StartScreen>();
}

StartScreen* StartScreen::create() {
    return app::create<StartScreen>();
}

bool StartScreen::init() {
    if (!engine::Layer::init()) return false;
    javaside::storeRectads(false);
    listenKeys();
    board = Board::current();

    ViewScale* viewScale = ViewScale::create();
    if (viewScale == nullptr) return false;
    addChild(viewScale, 100);
    viewScale->scaleView(this);

    engine::Audio& audio = engine::Audio::instance();
    audio.playBackgroundMusic(kStartTune, true);
    audio.setBackgroundMusicVolume(kStartTuneVolume);

    background = addBoardSprite(*this, "StartScreen_BG.png", {512, 384}, board);
    timer = addBoardSprite(*this, "StartScreen_Timer6.png", {519, 590}, board);
    caption = addBoardSprite(*this, "Loading_loading.png", {512, 492}, board);
    for (int i = 1; i <= 3; ++i) {
        const engine::Vec2 design = kDotPositions[i - 1];
        dotPositions[i] = board.at(design);
        dots[i] = addSprite(*this, "Loading_dot_animation.png", dotPositions[i]);
        if (dots[i] != nullptr) dots[i]->setScale(0);
    }
    icon = addBoardSprite(*this, "StartScreen_Icon.png", {512, 317}, board);
    barBack = addBoardSprite(*this, "StartScreen_ProgressBack.png", {511, 73}, board);
    engine::Sprite* barFront = engine::Sprite::create("StartScreen_ProgressFront.png");
    bar = barFront != nullptr ? engine::ProgressTimer::create(barFront) : nullptr;
    if (timer == nullptr || barBack == nullptr || bar == nullptr) return false;
    for (int i = 1; i <= 3; ++i)
        if (dots[i] == nullptr) return false;

    // The bar is right-anchored at x 485 of its back picture and revealed
    // from its left edge, width only.
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setAnchorPoint({1, 0});
    bar->setPosition(board.at(485, 1));
    bar->setPercentage(0);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 1});
    barBack->addChild(bar, 3);

    timer->runAction(
        act::forever(act::wait(0),
                     act::frames(frameNames("StartScreen_Timer%d.png", 1, 6), kTimerFrameSeconds)));

    // Every dot's cycle lasts 4.1 s, so the three stay in step and all of
    // them shrink together when the cycles call dotAction at 4.1 s.
    for (int i = 1; i <= 3; ++i) {
        const float wait = static_cast<float>(i);
        dots[i]->runAction(act::forever(act::wait(wait), act::scaleTo(0.1f, 1), act::wait(4 - wait),
                                        act::call([this] { dotAction(); })));
    }

    bar->runAction(act::seq(act::wait(0), act::progress(kBarSeconds, 0, 100)));
    scheduleOnce(&StartScreen::levelRedirect, kRedirectSeconds);
    listenTouches();
    scheduleUpdate();
    return true;
}

void StartScreen::dotAction() {
    for (int i = 1; i <= 3; ++i) dots[i]->runAction(act::scaleTo(0.1f, 0));
}

void StartScreen::levelRedirect() {
    // On the effect channel: any later stop of all effects ends it for good.
    engine::Audio::instance().playEffect(kHouseTheme, true, 1.f, 0.f, 1.f);
    fadeToScene(MainScreen::createScene());
}

void StartScreen::update(float) {}

// The screen takes no input: touches and the back key do nothing.
void StartScreen::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}
void StartScreen::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
void StartScreen::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
void StartScreen::onKeyReleased(engine::KeyCode, engine::Event*) {}
