/*
 * Polls the key-value store in update() and applies the result to the node given to scaleView();
 * until that call update() changes nothing.
 */
#include "services/ViewScale.h"

#include "app/Board.h"
#include "app/InputSwitch.h"
#include "app/SceneFactory.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

ViewScale* ViewScale::create() {
    return app::create<ViewScale>();
}

bool ViewScale::init() {
    if (!engine::Layer::init()) return false;
    listenKeys();
    listenTouches();
    scheduleUpdate();
    app::TouchOn();
    return true;
}

void ViewScale::scaleView(engine::Node* target) {
    target_ = target;
}

void ViewScale::update(float) {
    if (target_ == nullptr) return;
    // Read every frame: the Java side may change the keys at any time.
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (store.getBool("viewScale")) {
        // The anchor sits on the edge away from the banner: with a top banner and a rate of 0.9, a
        // target 768 high keeps its bottom edge and frees 76.8 units above.
        target_->setAnchorPoint({0.5f, store.getBool("banner_pos_top") ? 0.f : 1.f});
        target_->setScaleY(store.getFloat("scaleRate"));
    } else {
        // Written on every unsqueezed frame, so any other vertical scale given to the target is
        // overwritten.
        target_->setScaleY(1);
    }
}

void ViewScale::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}

void ViewScale::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void ViewScale::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    engine::Vec2 p;
    if (firstTouchIn(*this, touches, p)) engine::log("%.0f,%.0f", p.x, p.y);
}

void ViewScale::onKeyReleased(engine::KeyCode, engine::Event*) {}
