/*
 * Runs the control layer laid over a level: the quit, more and photo buttons, the intro popup that
 * speaks the task, and the completion popup. init builds everything up front with both popups at
 * scale 0. Opening a popup means scaling it up, so its scale also routes touches: completion
 * first, then intro, then the panel buttons. isExitShow is the shared lock, true from init until
 * the intro has closed and again once the leave overlay opens; it blocks the panel buttons and the
 * back key. Many taps play a short press and schedule their effect a fraction of a second later.
 */
#include "panel/setting_penal.h"

#include <cctype>

#include "app/Board.h"
#include "app/Globals.h"
#include "app/JavaSide.h"
#include "app/LevelFacts.h"
#include "app/SceneFactory.h"
#include "app/SceneFlow.h"
#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "panel/PhotoTaker.h"
#include "screens/ExitPopoupView.h"

namespace {

using engine::Vec2;

constexpr int kPopupZ = 10;
// Above both popups, since completion button 1 opens the overlay while its popup stays open.
constexpr int kOverlayZ = 100;

app::LevelGroup groupOf(int level) {
    return app::levelFacts(level).group;
}
bool isDecorationLevel(int level) {
    return app::takesPhoto(groupOf(level));
}
bool hasIntro(int level) {
    return app::hasIntro(groupOf(level));
}

// The intro's words and task picture by level group. The construction
// levels build the popup with an empty phrase and never show it.
struct IntroGroup {
    const char* phrase;
    float phraseSeconds;  // from the phrase clip to the room clip
    const char* picture;
    Vec2 picturePosition;
};
constexpr IntroGroup kConstructionIntro = {"", 0.f, "ThinkPopupRepair.png", {497, 162}};
constexpr IntroGroup kRepairIntro = {
    "Please help me to repair my", 1.9f, "ThinkPopupRepair.png", {497, 162}};
constexpr IntroGroup kCleaningIntro = {
    "Please help me to clean my", 1.8f, "ThinkPopupClean.png", {497, 187}};
constexpr IntroGroup kDecorationIntro = {
    "Please help me to decor my", 1.94f, "ThinkPopupDecor.png", {497, 187}};
const IntroGroup& introGroupOf(int level) {
    switch (groupOf(level)) {
        case app::LevelGroup::Repair:
            return kRepairIntro;
        case app::LevelGroup::Cleaning:
            return kCleaningIntro;
        case app::LevelGroup::Decoration:
            return kDecorationIntro;
        case app::LevelGroup::None:
        case app::LevelGroup::Construction:
            break;
    }
    return kConstructionIntro;
}

constexpr Vec2 kCharacterOut{-217, 197}, kCharacterIn{217, 197}, kCharacterGone{-314, 291};
constexpr Vec2 kStartButtonOut{922, -82}, kStartButtonIn{922, 82};
// The button's own opacity holds its state: 255 and 250 look almost alike, yet introTap accepts a
// tap only at exactly 255. A fade added to this button would disturb that test.
constexpr std::uint8_t kArmed = 255, kDisarmed = 250;  // start button opacity marks

// The completion popup's nodes in the order they are added.
constexpr PictureAt kCmpBackground = {"ThinkPopupBg.png", {512, 384}};
constexpr PictureAt kCmpRays = {"HS_CmpRays.png", {672, 324}};
constexpr PictureAt kCmpBoard = {"HS_CmpPopup.png", {672, 324}};
constexpr PictureAt kCmpCharacter = {"ms_char.png", {217, 197}};
constexpr PictureAt kCmpEye = {"ms_charEye.png", {210, 464}};
constexpr PictureAt kCmpCap = {"ms_charCap.png", {234, 490}};
constexpr Vec2 kCmpButtons[] = {{530, 192}, {683, 192}, {836, 192}};

// The hidden strip: where Setting_btn_effect_Open moves buttons 2 to 4.
constexpr Vec2 kStripFrom{50, 620};
constexpr Vec2 kStripTo[] = {{140, 620}, {230, 620}, {320, 620}};

// Scales to `down`, then to `rest`, each in `seconds`: press(0.95f, 0.3f, 1) lasts 0.6 s. It ends
// at `rest` whatever the scale was before, so callers pass the scale the button should keep.
engine::ActionInterval* press(float down, float seconds, float rest) {
    return act::seq(act::scaleTo(seconds, down), act::scaleTo(seconds, rest));
}

std::string upper(std::string s) {
    // std::toupper is undefined for negative values other than EOF, and plain char may be signed,
    // so each byte goes through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool hits(const engine::Node* node, Vec2 p) {
    return node != nullptr && node->getBoundingBox().containsPoint(p);
}

}  // namespace

setting_penal* setting_penal::create() {
    return app::create<setting_penal>();
}

bool setting_penal::init() {
    if (!engine::Layer::init()) return false;
    isExitShow = false;
    const Board board = Board::current();
    winSize = board.win;
    sx = board.sx;
    sy = board.sy;
    sMean = board.mean();
    listenKeys();

    buildButtons();
    buildIntroPopup();
    if (hasIntro(whichLevel)) {
        // Set now, not when the popup opens: for the next 0.5 s the intro layer is still at scale
        // 0, and a tap would otherwise reach the panel buttons.
        isExitShow = true;
        scheduleOnce(&setting_penal::showStartingPop, 0.5f);
    }
    buildCompletionPopup();
    buildStrip();
    // Without these five nodes init fails, which is why later code uses introLayer and cmpLayer
    // without a null test. Other sprites may be missing, so their uses are guarded one by one.
    if (quitBtn == nullptr || moreBtn == nullptr || photoBtn == nullptr || introLayer == nullptr ||
        cmpLayer == nullptr)
        return false;

    // Holds only the quit button for the first 1.5 s; the more and photo buttons do not look at
    // this flag.
    touchLocked = true;
    scheduleOnce(&setting_penal::Touch_true, 1.5f);
    scheduleOnce(&setting_penal::cacheFullAds, 1.5f);
    scheduleUpdate();
    listenTouches();
    return true;
}

void setting_penal::buildButtons() {
    const Board board = Board::scaled(sx, sy);
    quitBtn = addSprite(*this, "Setting_3.png", board.at(50, 620));
    moreBtn = addSprite(*this, "Setting_4.png", board.at(135, 620));
    photoBtn = addSprite(*this, "Setting_Camera.png", board.at(970, 620));
    if (photoBtn != nullptr) photoBtn->setScale(isDecorationLevel(whichLevel) ? 1.f : 0.f);
}

void setting_penal::buildIntroPopup() {
    const IntroGroup& group = introGroupOf(whichLevel);
    helpPhrase = group.phrase;
    helpPhraseDuration = group.phraseSeconds;
    roomName = app::levelFacts(whichLevel).room;
    // Upper case is for the label only; helpPhrase and roomName keep their case because
    // showStartingPop builds the clip file names from them.
    sentence = upper(helpPhrase + " " + roomName + "!");

    introLayer = engine::Layer::create();
    if (introLayer == nullptr) return;
    introLayer->setScale(0);  // scales about the screen centre
    addChild(introLayer, kPopupZ);

    introBg = addSprite(*introLayer, "ThinkPopupBg.png", {512, 384});
    introChar = addSprite(*introLayer, "ThinkPopChar.png", kCharacterOut);
    if (introChar != nullptr) {
        introChar->setVisible(false);
        // The lips move while the phrase is spoken; they stand where the
        // character's art puts them, outside the board.
        introLips = addSprite(*introChar, "ThinkPopCharLips.png", {2000, 389});
        if (introLips != nullptr) introLips->setVisible(false);
    }
    introBubble = addSprite(*introLayer, "ThinkPopup.png", {384, 439});
    if (introBubble != nullptr) {
        introBubble->setScale(0);
        introBubble->setAnchorPoint({0, 0});
        const engine::Size bubble = introBubble->getContentSize();
        introLabel = engine::Label::createWithTTF(
            sentence, "BalooBhai-Regular.ttf", 30, engine::Size(bubble.width - 80, bubble.height),
            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (introLabel != nullptr) {
            introLabel->setTextColor({10, 39, 108, 255});
            introLabel->setPosition(bubble.width / 2 + 10, bubble.height / 2);
            introBubble->addChild(introLabel);
        }
    }
    introTaskPicture = addSprite(*introLayer, group.picture, group.picturePosition);
    if (introTaskPicture != nullptr) {
        introTaskPicture->setScale(0);
        introTaskPicture->setAnchorPoint({0.5f, 0});
    }
    introStartBtn = addSprite(*introLayer, "ThinkPopBtn.png", kStartButtonOut);
    if (introStartBtn != nullptr) {
        introStartBtn->setVisible(false);
        // Disarmed until PopBtnAnim runs, so a tap while the button slides in or the phrase is
        // spoken does nothing.
        introStartBtn->setOpacity(kDisarmed);
    }
}

void setting_penal::buildCompletionPopup() {
    cmpLayer = engine::Layer::create();
    if (cmpLayer == nullptr) return;
    cmpLayer->setScale(0);
    addChild(cmpLayer, kPopupZ);  // after the intro, so it draws over it

    auto add = [this](const PictureAt& row) { return addSprite(*cmpLayer, row); };
    cmpBg = add(kCmpBackground);
    cmpRays = add(kCmpRays);
    cmpBoard = add(kCmpBoard);
    cmpChar = add(kCmpCharacter);
    cmpEye = add(kCmpEye);
    cmpCap = add(kCmpCap);
    // Slots count from 1 like the picture names and completionTap, the position table from 0:
    // button 3 stands at kCmpButtons[2].
    for (int i = 1; i <= 3; ++i)
        cmpButtons[i] =
            addSprite(*cmpLayer, engine::format("HS_CmpBtn%d.png", i), kCmpButtons[i - 1]);

    // The eye blinks for ever from the panel's creation on, every n s with
    // n drawn once.
    const float blinkWait = static_cast<float>(engine::randomInt(1, 2));
    if (cmpEye != nullptr) {
        cmpEye->setVisible(false);
        cmpEye->runAction(
            act::forever(act::wait(blinkWait), act::show(), act::wait(0.5f), act::hide()));
    }
}

void setting_penal::buildStrip() {
    for (int i = 2; i <= 4; ++i) {
        engine::Node* button = engine::Node::create();
        if (button == nullptr) continue;
        button->setPosition(Board::scaled(sx, sy).at(kStripFrom));
        button->setScale(0);
        button->setOpacity(0);
        addChild(button);
        strip[i] = button;
    }
}

// --- completion ------------------------------------------------------------

void setting_penal::Setting_btn_effect_Open() {
    for (int i = 2; i <= 4; ++i) {
        if (strip[i] == nullptr) continue;
        strip[i]->runAction(act::moveTo(0.5f, Board::scaled(sx, sy).at(kStripTo[i - 2])));
        strip[i]->setTag(10);
    }
}

void setting_penal::level_btn_effect() {
    javaside::showInterstitial();
    if (strip[3] != nullptr) {
        const float scale = strip[3]->getScale();
        strip[3]->runAction(
            act::loop(press(scale * (buttonScale - 0.05f), 0.3f, scale * buttonScale)));
    }
    if (!isDecorationLevel(whichLevel)) scheduleOnce(&setting_penal::openCmpPop, 0.2f);
}

// The first step away from scale 0 is what hands touches over to completionTap.
void setting_penal::openCmpPop() {
    cmpLayer->runAction(act::backOut(act::scaleTo(0.3f, 1)));
}

// Completion button 2 lands here: despite the name it opens the level again rather than the level
// select.
void setting_penal::redirectToLevels() {
    openWhichLevel();
}

// --- timers ----------------------------------------------------------------

void setting_penal::cacheFullAds() {
    javaside::cacheInterstitial();
}

void setting_penal::Touch_true() {
    touchLocked = false;
}

void setting_penal::more_app() {
    javaside::showMore();
}

// The quit timer, the back key and completion button 1 all end here. The first to arrive sets
// isExitShow and the others then return at once, so a second overlay is not stacked on the first.
void setting_penal::Level_page() {
    if (isExitShow) return;
    ExitPopoupView* overlay = ExitPopoupView::create();
    // Leaves isExitShow untouched on failure, so the panel keeps working; setting it earlier would
    // lock the buttons and the back key with no overlay to close.
    if (overlay == nullptr) return;
    // Once the player leaves, the level keeps running under the fade to the
    // level select. A quit tap made just before the back key (or completion
    // button 1) opened the overlay still has its 0.4 s opener pending here,
    // and a replay tap its 0.2 s replay: either would fire in the level being
    // left, one opening a second overlay that leaves isExitShow and
    // "rectads" true over the level select, the other replacing the level
    // select by the level again. The level is left, so its panel opens
    // nothing more.
    overlay->cancelOnLeave([this] {
        unschedule(&setting_penal::Level_page);
        unschedule(&setting_penal::redirectToLevels);
    });
    addChild(overlay, kOverlayZ);
    isExitShow = true;
    javaside::storeRectads(true);
}

// --- intro popup -------------------------------------------------------------

void setting_penal::showStartingPop() {
    using namespace act;
    // The actions start together and are staggered by waits: character from 0.3 s, picture from 1
    // s, bubble from 1.5 s, start button from 2 s. The bubble reaches full size at 2 s, just when
    // the lips begin to move and the phrase clip starts.
    introLayer->runAction(backOut(scaleTo(0.3f, 1)));
    if (introChar != nullptr)
        introChar->runAction(seq(wait(0.3f), show(), backOut(moveTo(1, kCharacterIn))));
    if (introTaskPicture != nullptr)
        introTaskPicture->runAction(seq(wait(1), backOut(scaleTo(0.3f, 1))));
    if (introBubble != nullptr)
        introBubble->runAction(seq(wait(1.5f), bounceOut(scaleTo(0.5f, 1)), call([this] {
                                       if (introLips == nullptr) return;
                                       introLips->runAction(
                                           forever(wait(0.15f), show(), wait(0.15f), hide()));
                                   })));
    if (introStartBtn != nullptr)
        introStartBtn->runAction(seq(wait(2), show(), backOut(moveTo(1, kStartButtonIn))));
    // The background carries the voice timing.
    const std::string phraseClip = engine::format("%s.mp3", helpPhrase.c_str());
    const std::string roomClip = engine::format("%s.mp3", roomName.c_str());
    engine::Node* carrier = introBg != nullptr ? static_cast<engine::Node*>(introBg) : introLayer;
    // The clip names are captured by value because the callbacks run long after this function has
    // returned. For a repair level the phrase starts at 2 s, and the room clip and PopBtnAnim
    // follow at 3.9 s, so the button is armed as the room name begins.
    carrier->runAction(seq(wait(2), call([phraseClip] { playOnce(phraseClip); }),
                           wait(helpPhraseDuration), call([this, roomClip] {
                               playOnce(roomClip);
                               PopBtnAnim();
                           })));
}

void setting_penal::PopBtnAnim() {
    if (introLips != nullptr) {
        // The lip loop would run for ever and show the lips again, so it is stopped before they
        // are hidden.
        introLips->stopAllActions();
        introLips->setVisible(false);
    }
    if (introStartBtn == nullptr) return;
    introStartBtn->setOpacity(kArmed);
    introStartBtn->runAction(act::loop(press(0.95f, 0.3f, 1)));
}

bool setting_penal::introTap(Vec2 p) {
    if (!hits(introStartBtn, p) || introStartBtn->getOpacity() != kArmed) return false;
    playOnce("TapBtn.mp3");
    // Ends the endless pulse, which would fight the press animation over the scale.
    introStartBtn->stopAllActions();
    introStartBtn->setOpacity(kDisarmed);  // a second tap is ignored
    introStartBtn->runAction(press(0.95f, 0.1f, 1));
    scheduleOnce(&setting_penal::hideStartingPop, 0.2f);
    return true;
}

void setting_penal::hideStartingPop() {
    using namespace act;
    if (introChar != nullptr)
        introChar->runAction(seq(wait(2), backIn(moveTo(1, kCharacterGone)), hide()));
    if (introTaskPicture != nullptr)
        introTaskPicture->runAction(seq(wait(1.5f), backIn(scaleTo(0.3f, 0))));
    if (introBubble != nullptr) introBubble->runAction(seq(wait(1), bounceIn(scaleTo(0.5f, 0))));
    if (introStartBtn != nullptr)
        introStartBtn->runAction(seq(wait(0.3f), backIn(moveTo(1, kStartButtonOut)), hide()));
    // Last of the staggered exits: the character is gone at 3 s, the layer reaches scale 0 at 3.3
    // s, and only then is isExitShow cleared. Counting the 0.2 s before this call, the panel
    // answers again 3.5 s after the start tap.
    introLayer->runAction(seq(wait(3), backIn(scaleTo(0.3f, 0)), call([] { isExitShow = false; })));
}

// --- touches and keys ----------------------------------------------------------

void setting_penal::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p)) return;
    // Scale, not visibility, tells which popup is open. Completion is asked first because it lies
    // over the intro; a popup still growing or shrinking already keeps taps from the panel.
    if (cmpLayer->getScaleX() != 0) {
        completionTap(p);
    } else if (introLayer->getScaleX() != 0) {
        introTap(p);
    } else if (!isExitShow) {
        panelTap(p);
    }
}

void setting_penal::completionTap(Vec2 p) {
    // The overlay opened by button 1 lies over this popup, whose scale is still 1, so taps would
    // otherwise still work these buttons.
    if (isExitShow) return;
    for (int i = 1; i <= 3; ++i) {
        engine::Sprite* button = cmpButtons[i];
        if (!hits(button, p)) continue;
        playOnce("TapBtn.mp3");
        button->runAction(press(0.95f, 0.1f, 1));
        if (i == 1) {
            Level_page();  // at once; the popup stays open below the overlay
        } else if (i == 2) {
            cmpLayer->runAction(act::seq(act::wait(0.2f), act::backIn(act::scaleTo(0.3f, 0))));
            scheduleOnce(&setting_penal::redirectToLevels, 0.2f);
        } else {
            scheduleOnce(&setting_penal::more_app, 0.2f);
        }
        return;
    }
}

void setting_penal::panelTap(Vec2 p) {
    if (hits(moreBtn, p)) {
        // Locks the quit button, not itself.
        playOnce("tap.mp3");
        touchLocked = true;
        scheduleOnce(&setting_penal::Touch_true, 0.4f);
        scheduleOnce(&setting_penal::more_app, 0.2f);
        moreBtn->runAction(press(0.95f, 0.1f, buttonScale));
    } else if (!touchLocked && hits(quitBtn, p)) {
        playOnce("tap.mp3");
        touchLocked = true;
        quitBtn->setScale(buttonScale);
        quitBtn->stopAllActions();
        // Longer than the 0.4 s before Level_page, so the quit button stays locked until the
        // overlay has had time to open and set isExitShow.
        scheduleOnce(&setting_penal::Touch_true, 0.8f);
        scheduleOnce(&setting_penal::Level_page, 0.4f);
        quitBtn->runAction(press(0.95f, 0.3f, buttonScale));
    } else if (isDecorationLevel(whichLevel) && hits(photoBtn, p)) {
        playOnce("tap.mp3");
        photoBtn->setScale(buttonScale);
        takePhoto();
    }
}

void setting_penal::takePhoto() {
    // The cast goes from the parent's node type across to a separate interface, so it must be
    // dynamic; it yields null for a parent without that interface, and the tap then takes no
    // photo.
    if (auto* room = dynamic_cast<PhotoTaker*>(getParent())) room->capturePhotoToSave();
}

void setting_penal::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void setting_penal::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (firstTouchIn(*this, touches, p)) engine::log("%.0f,%.0f", p.x, p.y);
}

// Acts on release and goes through neither touchLocked nor the 0.4 s delay of a quit tap.
void setting_penal::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Also over an open completion popup; nothing while isExitShow holds.
    if (key == engine::KeyCode::Back) Level_page();
}

void setting_penal::update(float) {}
