/*
 * Builds a dimming picture, a title and three buttons in one content layer, and acts on the
 * buttons when a touch ends. The flag isExitShow gates yes and no: the first of them to accept a
 * tap clears it, so neither can act again, while the more button does not look at it. An opener
 * that has something to cancel must call cancelOnLeave before yes is tapped, because yes takes the
 * callback out of onLeave and runs it just before the fade.
 */
#include "screens/ExitPopoupView.h"

#include "app/Board.h"
#include "app/Globals.h"
#include "app/InputSwitch.h"
#include "app/JavaSide.h"
#include "app/SceneFactory.h"
#include "app/SceneFlow.h"
#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "screens/LevelScreen.h"

namespace {

using engine::Vec2;

// The three buttons share one rest scale; a press shrinks them by 0.1.
constexpr float kButtonScaleX = 0.8f, kButtonScaleY = 0.85f;

constexpr PictureAt kDim = {"loading_LandScape_background.png", {512, 384}};
constexpr PictureAt kTitle = {"exit_title_3_2.png", {511, 67}};
constexpr PictureAt kNo = {"exit_no.png", {906, 394}};
constexpr PictureAt kMore = {"exit_more.png", {906, 244}};
constexpr PictureAt kYes = {"exit_yes.png", {906, 544}};

}  // namespace

ExitPopoupView* ExitPopoupView::create() {
    return app::create<ExitPopoupView>();
}

bool ExitPopoupView::init() {
    if (!engine::Layer::init()) return false;
    listenKeys();
    const Board board = Board::current();
    winSize = board.win;
    sx = board.sx;
    sy = board.sy;
    engine::Audio::instance().stopAllEffects();  // the house theme too, for good
    listenTouches();
    javaside::storeRectads(true);

    content = engine::Layer::create();
    if (content == nullptr) return false;
    addChild(content, 10);
    auto add = [this](const PictureAt& row) { return addSprite(*content, row); };
    dim = add(kDim);
    title = add(kTitle);
    noBtn = add(kNo);
    moreBtn = add(kMore);
    yesBtn = add(kYes);
    // The touch handler uses these three without a null test, so a missing one has to fail init.
    // The dim picture and the title may be absent.
    if (noBtn == nullptr || moreBtn == nullptr || yesBtn == nullptr) return false;
    if (dim != nullptr) dim->setOpacity(150);
    for (engine::Sprite* button : {noBtn, moreBtn, yesBtn})
        button->setScale(kButtonScaleX, kButtonScaleY);

    scheduleUpdate();
    app::TouchOn();
    return true;
}

// Shrinks the button to 0.7 by 0.75 in 0.1 s and brings it back with a slight overshoot. Both
// scales are absolute, so repeated taps do not make the size drift.
void ExitPopoupView::pressFeedback(engine::Sprite* button) {
    button->runAction(act::seq(act::scaleTo(0.1f, kButtonScaleX - 0.1f, kButtonScaleY - 0.1f),
                               act::backOut(act::scaleTo(0.1f, kButtonScaleX, kButtonScaleY))));
}

void ExitPopoupView::more_app() {
    javaside::showMore();
}

void ExitPopoupView::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p)) return;
    // The buttons belong to the content layer, which stands at the overlay's
    // origin, so their boxes are in the overlay's space.
    if (moreBtn->getBoundingBox().containsPoint(p)) {
        pressFeedback(moreBtn);
        // The press animation lasts 0.2 s, so it has finished before the page opens.
        scheduleOnce(&ExitPopoupView::more_app, 1);
    }
    if (isExitShow && yesBtn->getBoundingBox().containsPoint(p)) {
        isExitShow = false;
        pressFeedback(yesBtn);
        javaside::storeRectads(false);
        std::function<void()> cancel;
        cancel.swap(onLeave);  // runs once, even if it reaches back here
        // Empty when nobody called cancelOnLeave; calling an empty std::function would throw.
        if (cancel) cancel();
        fadeToScene(LevelScreen::createScene());
    } else if (isExitShow && noBtn->getBoundingBox().containsPoint(p)) {
        isExitShow = false;
        javaside::storeRectads(false);
        engine::log("%.0f,%.0f", p.x, p.y);
        removeFromParent();  // this overlay may be gone after this line
        // The tap was logged before the removal, so returning here avoids a second log line and
        // touches no member afterwards.
        return;
    }
    engine::log("%.0f,%.0f", p.x, p.y);
}

// Replaces any callback given earlier, so just the last one can run. The no button removes the
// overlay without running it.
void ExitPopoupView::cancelOnLeave(std::function<void()> cancel) {
    onLeave = std::move(cancel);
}

void ExitPopoupView::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}

void ExitPopoupView::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void ExitPopoupView::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::Audio::instance().stopAllEffects();
    unscheduleUpdate();
}

void ExitPopoupView::update(float) {}
