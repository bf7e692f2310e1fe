/*
 * Builds the chair popup and runs it in two drags, with `step` choosing which drag rule is live.
 * Dropping the glue gun on the loose leg starts three timelines side by side: the shots, the gun
 * and the glue. The gun's own sequence raises `step` as it ends, which opens the leg's drag.
 * Dropping the leg swaps it for a hidden twin already in place, and the end then updates the two
 * room objects.
 */
#include "levels/repair/first_room_repair/WoodenChairTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/TaskRoom.h"

namespace first_room_repair {
namespace {

using engine::Vec2;

constexpr Vec2 kFixedLegSpot{622, 147};
constexpr Vec2 kChairBodySpot{494, 309};
constexpr Vec2 kGlueGunSpot{824, 472};
constexpr Vec2 kLooseLegSpot{681, 105};
constexpr Vec2 kGlueSpot{52, 187};  // in the leg's own space
constexpr Vec2 kGluingSpot{817, 291};
constexpr Vec2 kLegHintFrom{841, 416}, kLegHintTo{727, 169};
constexpr Vec2 kFitHintFrom{719, 53}, kFitHintTo{649, 150};
// Each wait counts from the shot before, so the shots sound 0.3, 1.97 and 3.64 s after the hit.
constexpr float kGlueShots[] = {0.3f, 1.67f, 1.67f};  // waits before each "machine_gun.mp3"
// 0.3 s to the gluing spot, 2 frames of 0.1 s run 20 times (4 s), a 1 s wait and a 0.3 s fade make
// 5.6 s. It times the hint alone, so a change to the gun's sequence must be repeated here by hand.
constexpr float kGunDone = 5.6f;                      // from the hit to the next step
const levelkit::Frames kGlueGunShooting{
    {"FRWChair_Machine1.png", "FRWChair_Machine2.png"}, 0.1f, 20};

constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f, 0.3f).burst(0.3f).stopSound(0.3f);

}  // namespace

bool WoodenChairTask::build() {
    setOpening({"fix the leg of the chair.mp3", 2.f, "drag and drop the glue gun.mp3"});
    add("FRWChair_BG.png", {512, 384});
    fixedLeg = add("FRWChair_Leg.png", kFixedLegSpot);
    // Hidden, yet it is the target of the leg's drop and marks where the leg comes to rest.
    fixedLeg->setVisible(false);
    chairBody = add("FRWChair_Chair.png", kChairBodySpot);
    glueGun = add("FRWChair_Machine1.png", kGlueGunSpot);
    looseLeg = add("FRWChair_Leg.png", kLooseLegSpot);
    glue = Sprite::create("FRWChair_Glue.png");
    glue->setPosition(pt(kGlueSpot));
    glue->setOpacity(0);
    // As a child, the glue travels with the leg and shrinks away with it.
    looseLeg->addChild(glue);

    // Step 0: the glue gun onto the loose leg.
    drag(0, {glueGun})
        .idle()
        .onto(looseLeg)
        .hit([this](int, int) { glueTheLeg(); })
        .missed([this](int) { handHint(0.3f, pt(kLegHintFrom), pt(kLegHintTo)); });
    // Step 1: the glued leg onto the chair.
    drag(1, {looseLeg})
        .idle()
        .mark(levelkit::kAvailable)
        .onto(fixedLeg)
        .hit([this](int, int) { fitTheLeg(); })
        .missed([this](int) { handHint(0.3f, pt(kFitHintFrom), pt(kFitHintTo)); });
    return true;
}

void WoodenChairTask::showOpeningHint() {
    handHint(0.6f, pt(kLegHintFrom), pt(kLegHintTo));
}

void WoodenChairTask::glueTheLeg() {
    const auto shot = [] { levelkit::playOnce("machine_gun.mp3"); };
    room().background->runAction(act::seq(act::wait(kGlueShots[0]), act::call(shot),
                                          act::wait(kGlueShots[1]), act::call(shot),
                                          act::wait(kGlueShots[2]), act::call(shot)));
    glueGun->runAction(levelkit::toolAtWork(
        pt(kGluingSpot), 0.3f, kGlueGunShooting,
        {act::wait(1.f), act::fadeOut(0.3f), act::scaleTo(0.f, 0.f), act::call([this] {
             step += 1;
             levelkit::playOnce("attach the chair leg.mp3");
         })}));
    glue->runAction(act::seq(act::wait(0.3f), act::fadeIn(2.f)));
    handHint(kGunDone, pt(kFitHintFrom), pt(kFitHintTo));
}

void WoodenChairTask::fitTheLeg() {
    level().putSoundLater();
    looseLeg->runAction(
        act::seq(act::moveTo(0.3f, fixedLeg->getPosition()), act::scaleTo(0.f, 0.f)));
    // Shown as the loose leg arrives; both use the same picture, so the swap doesn't show.
    fixedLeg->runAction(act::seq(act::wait(0.3f), act::show()));
    end(kEnd, [this] {
        // The indexes follow the constructor's order: 0 is the chair, 1 the loose leg in the room.
        roomObject(0)->setTexture("FRRepair_WoodenChair2.png");
        roomObject(1)->setScale(0.f);
    });
}

}  // namespace first_room_repair
