/*
 * Plays the opening animation of the home screen and leads on to the level select, to the
 * more-games page or out of the app. init creates all sprites from one table, starts the sky and
 * the title at once and, after a 3 s wait run on the background, calls startHomeIntro, which
 * brings in the character and sets the buttons moving. The buttons act on touch-began, unlike
 * those of the level select. A tap stops the button's running actions first, so an intro step
 * still under way cannot work against the new ones.
 */
#include "screens/MainScreen.h"

#include "app/Globals.h"
#include "app/InputSwitch.h"
#include "app/JavaSide.h"
#include "app/SceneFactory.h"
#include "app/SceneFlow.h"
#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/LevelScreen.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace {

using engine::Vec2;

constexpr unsigned kForever = 4294967295u;  // "for the life of the screen"

// The sprites in the order they are added (later rows draw above earlier
// ones), at their start positions.
enum Row {
    kBackground,
    kPlane,
    kCloud1,
    kCloud2,
    kCloud3,
    kTree1,
    kTree2,
    kHouse,
    kGarage,
    kTitle1,
    kTitle2,
    kTitle3,
    kTitle4,
    kMoreApps,
    kPlay,
    kCharacter,
    kEye,
    kCap,
    kRowCount
};
// Indexed by Row, so both lists must keep the same order. A name added to the enum without a row
// here would leave the last entry zeroed, with no file name.
constexpr PictureAt kRows[kRowCount] = {
    {"MainScreen_Bg.png", {512, 384}},  {"MS_Plane.png", {44, 645}},
    {"MS_Cloud1.png", {-500, 646}},     {"MS_Cloud2.png", {1500, 628}},
    {"MS_Cloud3.png", {1500, 602}},     {"MS_Tree1.png", {947, 341}},
    {"MS_Tree1.png", {94, 342}},        {"MS_House.png", {498, 379}},
    {"MS_GarageAnim1.png", {809, 167}}, {"MS_Title1.png", {502, 1300}},
    {"MS_Title2.png", {417, 448}},      {"MS_Title3.png", {535, 459}},
    {"MS_Title4.png", {505, 418}},      {"ms_moreapps_new.png", {918, 613}},
    {"MS_Play.png", {1200, 287}},       {"ms_char.png", {1200, 157}},
    {"ms_charEye.png", {176, 418}},     {"ms_charCap.png", {1200, 452}},
};

// Plane and clouds: cross the sky, then jump back to where they came from.
struct SkyPass {
    Row row;
    float seconds;
    Vec2 to, back;
};
constexpr SkyPass kSkyPasses[] = {
    {kPlane, 18, {1650, 645}, {-500, 645}},
    {kCloud1, 20, {1650, 646}, {-500, 646}},
    {kCloud2, 25, {-500, 628}, {1650, 628}},
    {kCloud3, 30, {-600, 602}, {1650, 602}},
};

// Title letters 2 to 4: wait, pop to scale 1, one jump to the target, and
// go to z-order 2 0.2 s after the jump starts.
struct TitleJump {
    float wait;
    Vec2 target;
    float height;
};
constexpr TitleJump kTitleJumps[] = {
    {1.5f, {497, 514}, 100}, {2.0f, {499, 475}, 100}, {2.5f, {503, 440}, -50},  // a dip, not a hop
};
constexpr Vec2 kTitle1Target{498, 668};

// One round lasts 3 s: two dips to 0.9 and back in 2 s, then a rest of 1 s. Each call builds a new
// action, since both the intro and restoreMoreAppsButton need one.
engine::ActionInterval* moreAppsPulse() {
    using namespace act;
    return repeat(
        seq(scaleTo(0.5f, 0.9f), scaleTo(0.5f, 1), scaleTo(0.5f, 0.9f), scaleTo(0.5f, 1), wait(1)),
        kForever);
}

}  // namespace

engine::Scene* MainScreen::createScene() {
    return app::createScene<MainScreen>();
}

MainScreen* MainScreen::create() {
    return app::create<MainScreen>();
}

bool MainScreen::init() {
    if (!engine::Layer::init()) return false;
    javaside::storeRectads(false);
    listenKeys();
    javaside::cacheInterstitial();
    board = Board::current();
    // Read and cleared by LevelScreen::init, which then puts its panorama at the left end.
    isMainScreen = true;

    particle = Particle::create();
    ViewScale* viewScale = ViewScale::create();
    if (particle == nullptr || viewScale == nullptr) return false;
    addChild(particle, 100);
    addChild(viewScale, 100);
    viewScale->scaleView(this);

    engine::Sprite* sprites[kRowCount] = {};
    for (int i = 0; i < kRowCount; ++i) {
        sprites[i] = addBoardSprite(*this, kRows[i], board);
        // Every sprite is required, which is why the later methods use them without null tests.
        if (sprites[i] == nullptr) return false;
    }
    background = sprites[kBackground];
    plane = sprites[kPlane];
    // Relies on the cloud names standing next to each other in Row: i = 3 gives kCloud1 + 2, which
    // is kCloud3. The title letters below are picked in the same way.
    for (int i = 1; i <= 3; ++i) clouds[i] = sprites[kCloud1 + i - 1];
    trees[1] = sprites[kTree1];
    trees[2] = sprites[kTree2];
    house = sprites[kHouse];
    garageDoor = sprites[kGarage];
    for (int i = 1; i <= 4; ++i) titleLetters[i] = sprites[kTitle1 + i - 1];
    moreAppsBtn = sprites[kMoreApps];
    playBtn = sprites[kPlay];
    character = sprites[kCharacter];
    charEye = sprites[kEye];
    charCap = sprites[kCap];

    moreAppsBtn->setPosition(kRows[kMoreApps].spot);  // the one unmultiplied position
    // From here on the letter's position means the middle of its top edge, so at its target the
    // letter hangs down from there.
    titleLetters[1]->setAnchorPoint({0.5f, 1});
    charEye->setVisible(false);

    for (const SkyPass& pass : kSkyPasses) {
        sprites[pass.row]->runAction(act::forever(act::moveTo(pass.seconds, board.at(pass.to)),
                                                  act::place(board.at(pass.back))));
    }
    startTitle();
    background->runAction(act::seq(act::wait(3), act::call([this] { startHomeIntro(); })));

    listenTouches();
    scheduleUpdate();
    TouchOn();
    return true;
}

// The steps are timed to follow one another. Letter 1 moves from 0.5 s to 1.5 s, and letters 2, 3
// and 4 jump at 1.5, 2.0 and 2.5 s for 0.5 s each. The last one lands at 3 s, just when
// startHomeIntro is called, so a change to one time calls for a look at the others.
void MainScreen::startTitle() {
    using namespace act;
    titleTargets[1] = board.at(kTitle1Target);
    titleLetters[1]->runAction(seq(wait(0.5f), backIn(moveTo(1, titleTargets[1]))));
    for (int i = 2; i <= 4; ++i) {
        const TitleJump& jump = kTitleJumps[i - 2];
        engine::Sprite* letter = titleLetters[i];
        titleTargets[i] = board.at(jump.target);
        letter->runAction(
            seq(wait(jump.wait), scaleTo(0, 1), jumpTo(0.5f, titleTargets[i], jump.height, 1)));
        // raiseTitleLetter2, 3 and 4.
        letter->runAction(
            seq(wait(jump.wait + 0.2f), call([letter] { letter->setLocalZOrder(2); })));
    }
}

void MainScreen::startHomeIntro() {
    using namespace act;
    character->runAction(seq(wait(0.5f), backIn(moveTo(1, board.at(181, 157)))));

    // The blink period is drawn once per visit.
    const float blinkWait = static_cast<float>(engine::randomInt(2, 3));
    // The eye stands at the character's final place from the start and is hidden until now. The
    // wait of at least 2 s is longer than the 1.5 s the character needs to arrive, so the eye does
    // not show on an empty spot.
    charEye->runAction(forever(wait(blinkWait), show(), wait(0.5f), hide()));

    // Same wait, duration and easing as the character, so that the cap travels with it.
    charCap->runAction(seq(wait(0.5f), backIn(moveTo(1, board.at(190, 451)))));

    const Vec2 rest = board.at(511, 65);
    // The button comes to rest 4 s after this call, at the moment openGarage is due. From then on
    // it repeats a high and a low hop on the spot, followed by a pause, every 2 s.
    playBtn->runAction(
        seq(wait(2.5f), jumpTo(1, board.at(961, 187), 200, 1), jumpTo(0.5f, rest, 200, 1), wait(1),
            repeat(seq(jumpTo(0.5f, rest, 60, 1), jumpTo(0.5f, rest, 25, 1), wait(1)), kForever)));

    moreAppsBtn->runAction(
        seq(wait(3.5f), scaleTo(0.1f, 1, 0.8f), scaleTo(0.1f, 1, 1), wait(1), moreAppsPulse()));

    scheduleOnce(&MainScreen::openGarage, 4);
}

void MainScreen::restoreMoreAppsButton() {
    moreAppsBtn->setTexture("ms_moreapps_new.png");
    moreAppsBtn->runAction(moreAppsPulse());
}

void MainScreen::openGarage() {
    garageDoor->runAction(act::frames(frameNames("MS_GarageAnim%d.png", 1, 7), 0.2f));
}

void MainScreen::redirToLvl() {
    fadeToScene(LevelScreen::createScene());
}

void MainScreen::TouchOn() {
    app::TouchOn();
}

void MainScreen::update(float) {}

void MainScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p)) return;
    if (moreAppsBtn->getBoundingBox().containsPoint(p)) {
        // Also stops a restore still waiting from an earlier tap, so quick taps restart the 1 s
        // wait and do not pile up several pulses.
        moreAppsBtn->stopAllActions();
        moreAppsBtn->setScale(board.sx, board.sy);
        javaside::showMore();
        moreAppsBtn->runAction(
            act::seq(act::wait(1), act::call([this] { restoreMoreAppsButton(); })));
    } else if (playBtn->getBoundingBox().containsPoint(p)) {
        playBtn->stopAllActions();  // it stays where it is, also mid-hop
        playBtn->runAction(act::seq(act::scaleTo(0.2f, 0.9f), act::scaleTo(0.2f, 1)));
        if (engine::ParticleSystem* burst =
                engine::ParticleSystem::create("activitySelected.plist")) {
            burst->setPosition(playBtn->getPosition());
            burst->setDuration(1);
            addChild(burst, 20);
        }
        playOnce("particle.mp3");
        scheduleOnce(&MainScreen::redirToLvl, 0.3f);
    }
}

void MainScreen::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void MainScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (firstTouchIn(*this, touches, p)) engine::log("%.0f,%.0f", p.x, p.y);
}

void MainScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    // Ends the looping house theme too; the start tune is left playing.
    engine::Audio::instance().stopAllEffects();
    unscheduleUpdate();
    // Drops a pending redirToLvl or openGarage, so that no scene change starts while the app is
    // ending.
    unscheduleAllTimers();
    engine::Director::instance().end();
}
