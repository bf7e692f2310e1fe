/*
 * Runs the start-up shared by the levels and filters touches before a derived level sees them. In
 * init each step relies on the ones before it, and a failure returns false at once, so touches and
 * updates are not bound to a half-built level. The remaining methods are helpers that a level
 * calls while it builds or plays: sounds, hints and sprites placed on the design board.
 */
#include "levels/kit/Level.h"

#include "app/Globals.h"
#include "app/InputSwitch.h"
#include "app/JavaSide.h"
#include "app/LevelFacts.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "panel/setting_penal.h"
#include "services/Hint.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace levelkit {
namespace {

// The panel, the particle layer and the ViewScale (pointed at the level),
// added to the level at the layout's z-orders; false if one cannot be made.
bool addServices(Level& level, const app::ServiceLayout& layout) {
    level.panel = setting_penal::create();
    if (level.panel == nullptr) return false;
    level.addChild(level.panel, layout.panelZ);

    level.particle = Particle::create();
    if (level.particle == nullptr) return false;
    level.addChild(level.particle, layout.particleZ);

    level.viewScale = ViewScale::create();
    if (level.viewScale == nullptr) return false;
    level.addChild(level.viewScale, layout.viewScaleZ);
    level.viewScale->scaleView(&level);
    return true;
}

// The layout's hint layer(s), added to `parent`; the first is the level's.
bool addHints(Level& level, engine::Node& parent, const app::ServiceLayout& layout) {
    // With hintCount 2, both layers are added but only the first can be reached through
    // level.hint; with 0 the loop is skipped, which still counts as success.
    for (int i = 0; i < layout.hintCount; ++i) {
        Hint* hint = Hint::create();
        if (hint == nullptr) return false;
        parent.addChild(hint, layout.hintZ);
        if (i == 0) level.hint = hint;
    }
    return true;
}

}  // namespace

bool Level::init() {
    if (!engine::Layer::init()) return false;
    javaside::storeRectads(false);
    listenKeys();
    // Read before hintParent and buildRoom run, because pt and addSprite work from board_ and
    // would otherwise use factors not yet set for this board.
    board_ = Board::current();
    sx = board_.sx;
    sy = board_.sy;

    const app::ServiceLayout& layout = app::serviceLayoutOf(number_);
    if (!addServices(*this, layout)) return false;
    if (layout.hasHint) {
        engine::Node* parent = hintParent();
        if (parent == nullptr || !addHints(*this, *parent, layout)) return false;
    }

    // The services exist by now, so buildRoom may use panel, particle and viewScale, and hint too
    // if the layout has one.
    if (!buildRoom()) return false;
    listenTouches();
    scheduleUpdate();
    app::TouchOn();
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
    // A touch that began before a modal layer opened gets no touchEnded if it ends under that
    // layer, unless the level opts in. A level therefore cannot count on every touchBegan being
    // followed by a touchEnded.
    if (isExitShow && !takesTouchEndUnderModal()) return;
    touchEnded(p);
}

void Level::onKeyReleased(engine::KeyCode, engine::Event*) {}

void Level::TouchOn() {
    app::TouchOn();
}

void Level::TouchOff() {
    app::TouchOff();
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

bool Level::playWorkSound(const WorkSoundRow& row) {
    return workSound.start(row.file, row.loops, row.seconds);
}

void Level::handHint(float delay, HandPoint from, HandPoint to) {
    // hint stays null in a level whose layout has no hint layer; asking for a hint there does
    // nothing.
    if (hint != nullptr) hint->OneWayHint(delay, from.point, to.point);
}

void Level::pressHint(float delay, HandPoint at) {
    if (hint != nullptr) hint->pressHint(delay, at.point);
}

engine::Sprite* Level::addSprite(engine::Node* parent, const std::string& picture, Vec2 design,
                                 int z) {
    return addBoardSprite(*parent, picture, design, board_, z);
}

engine::Sprite* Level::addRoomSprite(const RoomRow& row) {
    Sprite* sprite = addSprite(this, row.picture, row.z);
    if (sprite == nullptr) return nullptr;
    // This replaces the (sx, sy) scale set by addSprite instead of multiplying it: a meanScale of
    // 0.5 with a mean factor of 1.2 gives 0.6 on both axes.
    if (row.meanScale) sprite->setScale(*row.meanScale * board_.mean());
    if (!row.shown) sprite->setVisible(false);
    // Comes after addSprite, whose design point it overrides, and bypasses pt so that the board
    // factors do not change it.
    if (row.parked) sprite->setPosition(kParkPosition);
    return sprite;
}

}  // namespace levelkit
