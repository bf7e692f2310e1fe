#include "levels/kit/Level.h"

#include "app/Globals.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "levels/LevelSetup.h"

namespace levelkit {

bool Level::init() {
    if (!engine::Layer::init()) return false;
    level::begin(*this);
    board_ = Board::current();
    sx = board_.sx;
    sy = board_.sy;

    level::LevelServices services;
    level::ServiceLayout layout = level::serviceLayoutOf(number_);
    const bool hasHint = layout.hasHint;
    layout.hasHint = false;
    if (!level::addServices(*this, layout, services)) return false;
    if (hasHint) {
        layout.hasHint = true;
        engine::Node* parent = hintParent();
        if (parent == nullptr || !level::addHints(*parent, layout, services)) return false;
    }
    panel = services.panel;
    particle = services.particle;
    viewScale = services.viewScale;
    hint = services.hint;

    if (!buildRoom()) return false;
    level::finish(*this);
    return true;
}

void Level::update(float) {}

void Level::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(touchSpace(), touches, p) || isExitShow) return;
    touchBegan(p);
}

void Level::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(touchSpace(), touches, p) || isExitShow) return;
    touchMoved(p);
}

void Level::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(touchSpace(), touches, p)) return;
    engine::log("level %d touch ended %.1f %.1f", number_, p.x, p.y);
    if (isExitShow && !takesTouchEndUnderModal()) return;
    touchEnded(p);
}

void Level::onKeyReleased(engine::KeyCode, engine::Event*) {}

void Level::TouchOn() {
    level::TouchOn();
}

void Level::TouchOff() {
    level::TouchOff();
}

void Level::tapSound() {
    playOnce("tap.mp3");
}

void Level::putSound() {
    playOnce("put.mp3");
}

void Level::putSoundLater(float delay) {
    scheduleOnce(&Level::putSound, delay);
}

void Level::resetSnd() {
    workSound.stop();
}

void Level::resetSndLater(float delay) {
    workSound.stopAfter(delay);
}

engine::Sprite* Level::addSprite(engine::Node* parent, const std::string& picture, Vec2 design,
                                 int z) {
    return addBoardSprite(*parent, picture, design, board_, z);
}

}  // namespace levelkit
