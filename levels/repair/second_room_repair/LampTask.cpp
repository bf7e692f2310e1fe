/*
 * Swaps the shade and bulb of a lamp for new ones, with a plate as go-between. A part on the lamp
 * and its twin on the plate are separate sprites: a drop flies one to the other's place, makes it
 * vanish and shows the twin, and the hidden lamp part then serves as the target for the way back.
 * After the bulb drop the plate leaves, and the new pictures are set while it is away. The drags
 * follow `step`, whose later values are set by callbacks in the animations, so their lengths
 * decide when the child can go on.
 */
#include "levels/repair/second_room_repair/LampTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"

namespace second_room_repair {
namespace {

using engine::Vec2;

// The first four values also pick rows of kHints. No drag belongs to kFitted, so no part can be
// taken once the new shade has landed.
enum Step : int { kShadeOff, kBulbOff, kBulbIn, kShadeIn, kFitted };

constexpr levelkit::PictureAt kBackground{"SRClock_BG.png", {512, 384}};
constexpr levelkit::PictureAt kBulb{"SRPopLamp_Bulb1.png", {513, 439}};
constexpr levelkit::PictureAt kStand{"SRPopLamp_Stick.png", {513, 255}};
constexpr levelkit::PictureAt kShade{"SRPopLamp_0.png", {470, 436}};
constexpr float kShadeTilt = -60.f;
constexpr Vec2 kShadeFitted{519, 447};
constexpr levelkit::PictureAt kPlate{"WashingPop_Plate.png", {779, 79}};
constexpr Vec2 kPlateShadeSpot{799, 200};
constexpr float kPlateShadeTilt = -90.f;
constexpr Vec2 kPlateBulbSpot{635, 168};

// The new shade has one picture for the plate and another for the lamp; the new bulb uses the same
// one in both places until it lights up.
constexpr const char* kNewShadeOnPlate = "SRPopLamp_1.png";
constexpr const char* kNewShadeFitted = "SRPopLamp_2.png";
constexpr const char* kNewBulb = "SRPopLamp_Bulb2.png";
constexpr const char* kNewBulbLit = "SRPopLamp_Bulb3.png";
constexpr float kBulbLightsUp = 1.f;

// The hand hints after each drop and after a miss in each step.
using levelkit::HintPath;
constexpr HintPath kHints[] = {
    {{503, 407}, {775, 106}},
    {{553, 405}, {667, 101}},
    {{667, 101}, {553, 405}},
    {{775, 106}, {503, 407}},
};
constexpr float kMissHintDelay = 0.4f;

// The completion runs 3 s after the last drop, before the shrink, so the
// lamp cannot be opened again while the popup closes.
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f).burst(1.3f);

}  // namespace

LampTask::LampTask(Sprite* lamp)
    : LivingRoomTask(lamp, "SRRepair_Lamp2.png",
                     {"fix the broken lamp.mp3", 1.39f, "remove the broken lamp.mp3"},
                     {0.6f, kHints[kShadeOff].from, kHints[kShadeOff].to}) {}

bool LampTask::build() {
    add(kBackground);
    // Added before the stand and the shade so that it is drawn behind them.
    bulb = add(kBulb);
    add(kStand);
    shade = add(kShade);
    shade->setRotation(kShadeTilt);
    plate = add(kPlate);
    // The plate's twins begin with the broken parts' pictures. They stand hidden in place from the
    // start, because the first two drags need them as targets.
    plateShade = add(kShade.picture, kPlateShadeSpot);
    plateShade->setRotation(kPlateShadeTilt);
    plateShade->setVisible(false);
    plateBulb = add(kBulb.picture, kPlateBulbSpot);
    plateBulb->setVisible(false);

    const auto missHint = [this](Step s) { handHint(kMissHintDelay, kHints[s]); };
    // Each part is taken only while its own drop cannot be running: the
    // shade while it stands on the lamp, the bulb while the plate rests, the
    // new bulb while it rests, the new shade until the popup closes.
    drag(kShadeOff, {shade})
        .idle()
        .when([this](int) { return shade->isVisible(); })
        .onto(plateShade)
        .hit([this](int, int) { shadeOff(); })
        .missed([missHint](int) { missHint(kShadeOff); });
    // The bulb's flight takes 0.3 s, but this step lasts until the plate is back at 2.3 s, so the
    // test is on the plate and not on the bulb.
    drag(kBulbOff, {bulb})
        .when([this](int) { return levelkit::isIdle(plate); })
        .onto(plateBulb)
        .hit([this](int, int) { bulbOff(); })
        .missed([missHint](int) { missHint(kBulbOff); });
    drag(kBulbIn, {plateBulb})
        .idle()
        .onto(bulb)
        .hit([this](int, int) { bulbIn(); })
        .missed([missHint](int) { missHint(kBulbIn); });
    drag(kShadeIn, {plateShade})
        .when([this](int) { return levelkit::isIdle(this); })
        .onto(shade)
        .hit([this](int, int) { shadeIn(); })
        .missed([missHint](int) { missHint(kShadeIn); });
    return true;
}

// After its 0.3 s flight the shade becomes the new one: upright, at the fitted place, with the new
// picture. It must be hidden before that, or the child would see it jump back to the lamp. The
// twin appears at the same 0.3 s and opens the bulb step.
void LampTask::shadeOff() {
    levelkit::playLater(room().background, 0.3f, "both_lamp_put_in_plate.mp3");
    shade->runAction(act::seq(act::moveTo(0.3f, plateShade->getPosition()), act::hide(),
                              act::place(pt(kShadeFitted)), act::call([this] {
                                  shade->setRotation(0.f);
                                  shade->setTexture(kNewShadeFitted);
                              })));
    plateShade->runAction(
        act::seq(act::wait(0.3f), act::show(), act::call([this] { step = kBulbOff; })));
    handHint(0.4f, kHints[kBulbOff]);
}

// Counted from the drop, the bulb lands at 0.3 s, the plate is off the board at 1.3 s and back at
// 2.3 s, when the next step opens; the hint follows at 2.4 s. Meanwhile the lamp's own bulb gets
// the new picture and waits hidden at its old place as the target for bulbIn().
void LampTask::bulbOff() {
    bulb->runAction(act::seq(act::moveTo(0.3f, plateBulb->getPosition()), act::hide(),
                             act::place(pt(kBulb.spot)), act::call([this] {
                                 bulb->setRotation(0.f);
                                 bulb->setTexture(kNewBulb);
                             })));
    // The plate's trip: it leaves with both broken parts and comes back with
    // the new ones.
    plate->runAction(act::seq(act::wait(0.3f), act::moveTo(1.f, offBoard(kPlate.spot, kOffBoard)),
                              act::call([this] {
                                  // Runs at 1.3 s, when both parts are off the board with the
                                  // plate, so the change of pictures is not seen.
                                  plateShade->setTexture(kNewShadeOnPlate);
                                  plateBulb->setTexture(kNewBulb);
                              }),
                              act::moveTo(1.f, pt(kPlate.spot)),
                              act::call([] { levelkit::playOnce("attach the new lamp.mp3"); })));
    // Shade and bulb are moved separately from the plate, so they repeat its 0.3 s wait and two 1
    // s moves; other times would make them slide off it.
    plateShade->runAction(act::seq(act::wait(0.3f),
                                   act::moveTo(1.f, offBoard(kPlateShadeSpot, kOffBoard)),
                                   act::moveTo(1.f, pt(kPlateShadeSpot))));
    plateBulb->runAction(act::seq(
        act::wait(0.3f), act::show(), act::moveTo(1.f, offBoard(kPlateBulbSpot, kOffBoard)),
        act::moveTo(1.f, pt(kPlateBulbSpot)), act::call([this] { step = kBulbIn; })));
    handHint(2.4f, kHints[kBulbIn]);
}

void LampTask::bulbIn() {
    levelkit::playLater(room().background, 0.3f, "lamp_new_attach.mp3");
    plateBulb->runAction(act::seq(act::moveTo(0.3f, bulb->getPosition()), act::scaleTo(0.f, 0.f),
                                  act::call([this] { step = kShadeIn; })));
    // The lamp's bulb shows as the dragged one vanishes at 0.3 s and lights up at 1.3 s. The shade
    // step is open from 0.3 s, so the child need not wait for the light.
    bulb->runAction(act::seq(act::wait(0.3f), act::show(), act::wait(kBulbLightsUp),
                             act::call([this] { bulb->setTexture(kNewBulbLit); })));
    handHint(0.4f, kHints[kShadeIn]);
}

// The plate leaves empty and stays away. end() is called at once; the 3 s in kEnd leave time for
// the plate's exit, which is over at 1.3 s.
void LampTask::shadeIn() {
    levelkit::playLater(room().background, 0.3f, "lamp_shade_new_attach.mp3");
    plateShade->runAction(act::seq(act::moveTo(0.3f, shade->getPosition()), act::scaleTo(0.f, 0.f),
                                   act::call([this] { step = kFitted; })));
    shade->runAction(act::seq(act::wait(0.3f), act::show(),
                              act::call([this] { shade->setTexture(kNewShadeFitted); })));
    plate->runAction(act::seq(act::wait(0.3f), act::moveTo(1.f, offBoard(kPlate.spot, kOffBoard))));
    end(kEnd);
}

}  // namespace second_room_repair
