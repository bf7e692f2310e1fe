#include "levels/repair/store_room_repair/BulbTask.h"

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace store_room_repair {
namespace {

using engine::Vec2;
using levelkit::kAvailable;                // the broken bulb
constexpr int kNewBulb = levelkit::kUsed;  // from the tap that throws the broken one out

constexpr Vec2 kBulbSpot{520, 302};
constexpr Vec2 kLitBulbSpot{517, 373};
constexpr Vec2 kLightSpot{481, 171};
constexpr float kBulbDrop = 200.f;
constexpr float kBulbAwayX = 1200.f;
constexpr Vec2 kNewBulbRest{893, 132};
constexpr Vec2 kNewBulbHintFrom{894, 79}, kNewBulbHintTo{579, 294};
constexpr float kNewBulbHintDelay = 2.3f;
constexpr Vec2 kBulbDip{503, 106};
constexpr Vec2 kSocket{517, 273};
constexpr Vec2 kFirstHint{525, 254};
constexpr Vec2 kTurnHint{541, 218};
constexpr float kTurnRise = 25.f;  // four turns raise the bulb into the socket
constexpr int kTurns = 4;
constexpr float kLightsUp = 0.8f;

constexpr float kBack = 0.5f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(2.f).burst(kLightsUp);

}  // namespace

bool BulbTask::build() {
    setOpening({"fix the light bulb.mp3", 2.f, "remove the bulb.mp3"});
    add("Bulb_BG.png", {512, 384});
    add("Bulb_LampBack.png", {578, 456});
    bulb = add("Bulb_Broke.png", kBulbSpot);
    bulb->setOpacity(kAvailable);
    litBulb = add("Bulb_Bulb.png", kLitBulbSpot);
    litBulb->setVisible(false);
    bulbLight = add("Bulb_Light.png", kLightSpot);
    bulbLight->setVisible(false);
    add("Bulb_LampUpper.png", {510, 445});

    // Step 0: a tap throws the broken bulb out; the new one, back beside
    // the lamp, is dragged into the socket (the lit bulb's box).
    tap(0, {bulb}).idle().mark(kAvailable).picked([this](int) {
        level().tapSound();
        hint().HideHandHint();
        throwOut();
    });
    drag(0, {bulb})
        .idle()
        .mark(kNewBulb)
        .onto(litBulb)
        .hit([this](int, int) { seat(); })
        .backIn(kBack);
    // Step 1: four turns, one a tap, none while the bulb rises.
    tap(1, {bulb}).idle().mark(kNewBulb).picked([this](int) { turn(); });
    return true;
}

void BulbTask::showOpeningHint() {
    pressHint(0.6f, pt(kFirstHint));
}

void BulbTask::throwOut() {
    bulb->setOpacity(kNewBulb);
    const Vec2 at = bulb->getPosition();
    const float low = at.y - pt(0, kBulbDrop).y;
    bulb->runAction(act::seq(act::moveTo(0.5f, {at.x, low}),
                             act::call([] { levelkit::playOnce("bulb_goes_out.mp3"); }),
                             act::moveTo(1.f, {pt(kBulbAwayX, 0).x, low}),
                             act::call([this] { bulb->setTexture("Bulb_Bulb1.png"); }),
                             act::wait(0.2f), act::place(pt(kNewBulbRest)), act::wait(0.5f),
                             act::call([] { levelkit::playOnce("attach new bulb.mp3"); })));
    handHint(kNewBulbHintDelay, pt(kNewBulbHintFrom), pt(kNewBulbHintTo));
}

void BulbTask::seat() {
    level().putSound();
    roomObject()->setTexture("StoreRoom_Light1.png");
    bulb->runAction(
        act::seq(act::moveTo(0.3f, pt(kBulbDip)), act::moveTo(0.5f, pt(kSocket)), act::call([this] {
                     step = 1;
                     pressHint(0.4f, pt(kTurnHint));
                     levelkit::playOnce("tap on the bulb.mp3");
                 })));
}

void BulbTask::turn() {
    level().tapSound();
    hint().HideHandHint();
    bulbTurns += 1;
    levelkit::playOnce("bulb_remove_from_socket.mp3");
    // Every turn ends by stopping every effect, the turn's own clip too.
    bulb->runAction(act::seq(act::moveBy(0.5f, {0, pt(0, kTurnRise).y}),
                             act::call([] { engine::Audio::instance().stopAllEffects(); })));
    if (bulbTurns != kTurns) {
        pressHint(0.5f, pt(kTurnHint));
        return;
    }
    bulb->runAction(act::seq(act::wait(kLightsUp), act::hide()));
    litBulb->runAction(act::seq(act::wait(kLightsUp), act::show()));
    bulbLight->runAction(act::seq(act::wait(kLightsUp), act::show(),
                                  act::call([] { levelkit::playOnce("bulb_lights_up.mp3"); })));
    // The last turn ends the task: the hidden bulb takes no more taps.
    end(kEnd);
}

}  // namespace store_room_repair
