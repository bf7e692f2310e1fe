/*
 * Cleans five wall spots and then a clock with four tools in turn. Each spot passes from dirty to
 * wet (sprayOnSpot() and spraySpot()), to foam (the foaming group) and to clean (the wiping
 * group), and a tool is swapped only when all five have passed its stage. The end of the fifth
 * spraying, foamed() and wiped() make those swaps and move step on; clockBrushed() ends the task,
 * and completed() takes the dirty wall out of the room. Spots count from 1, so slot i matches row
 * i - 1 of kSpotRows.
 */
#include "levels/cleaning/second_room_cleaning/WallTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/TaskArrow.h"

namespace second_room_cleaning {
namespace {

using engine::Vec2;
using levelkit::Rub;

enum Tool { kSpray = 1, kFoamBrush, kWiper, kClockBrush };
const levelkit::ToolRow kTools[] = {
    {"Layer_tool_4_1.png", nullptr, {869, 143}, 0.6f},
    {"Layer_Tools_Box_1.png", nullptr, {921, 99}, 1.f},
    {"Layer_Tools_Box_2.png", nullptr, {923, 113}, 1.f},
    {"FRCFramePop_Tool1.png", nullptr, {907, 123}, 0.6f},
};

// Places of one spot's four pictures. Water and foam lie within a few units of the dirt; the
// arrow's y is 33 to 75 units higher.
struct Spot {
    Vec2 dirt, water, foam, arrow;
};
constexpr Spot kSpotRows[WallTask::kSpots] = {
    {{833, 379}, {835, 374}, {837, 374}, {835, 453}},
    {{498, 353}, {501, 359}, {501, 357}, {501, 409}},
    {{475, 225}, {491, 228}, {492, 229}, {495, 265}},
    {{495, 80}, {495, 74}, {495, 79}, {491, 113}},
    {{162, 350}, {165, 356}, {159, 368}, {170, 425}},
};
constexpr float kFoamScale = 2.5f;
constexpr Vec2 kSprayAt{80, -100};  // from the water, layer units
constexpr int kDone = 1;            // tag of a complete foam and of a wiped spot

// Foam rises by 10 as its water falls; the wiper takes dirt and foam down
// by 10; the clock's dirt falls by 5.
constexpr Rub kFoaming{10, false, 249, 255, Rub::Take::First, false};
constexpr Rub kWiping{10, true, 5, 0, Rub::Take::First, true};
constexpr Rub kClockBrushing{5, true, 5, 0};

constexpr levelkit::WorkSoundRow kFoamSound{"GREEN BRUSH.mp3", 3.32f, true};
constexpr levelkit::WorkSoundRow kWiperSound{"DUSTER.mp3", 2.71f, true};
constexpr levelkit::WorkSoundRow kClockSound{"Sponge Rub.mp3", 1.f, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.3f).stopSound(0.1f);

}  // namespace

bool WallTask::build() {
    setOpening(
        {"wall looks messy!Let's clean the wall and the clock.mp3", 3.5f, "Drag Water Spray.mp3"});
    setDonePicture("SRRepair_Clock2.png");
    add("SRC_WallBG.png", {512, 384});
    add("SRC_WallWatch.png", {485, 538});
    clockDirt = add("SRC_WallWatchDirt.png", {485, 537});
    clockDirt->setOpacity(255);
    const float sx = level().board().sx, sy = level().board().sy;
    for (int i = 1; i <= kSpots; ++i) {
        const Spot& s = kSpotRows[i - 1];
        dirt[i] = add(engine::format("SRC_WallDirt%d.png", i), s.dirt);
        dirt[i]->setOpacity(255);
        water[i] = add("SRC_Water.png", s.water);
        water[i]->setOpacity(0);
        foam[i] = add("Layer_Fog.png", s.foam);
        // setScale() replaces whatever scale the sprite had, so the board's factors have to be
        // multiplied in here.
        foam[i]->setScale(kFoamScale * sx, kFoamScale * sy);
        foam[i]->setOpacity(0);
    }
    for (int i = 1; i <= kSpots; ++i) {
        arrows[i] =
            levelkit::addTaskArrow(this, {kSpotRows[i - 1].arrow, 0, {0, -10}}, level().board());
        arrows[i]->setLocalZOrder(1);
    }
    // Only the clock brush brings the hand back after a release.
    setProtocol({true, true, 0.3f, clockDirt, kClockBrush});
    for (int n = kSpray; n <= kClockBrush; ++n)
        if (addTool(n, kTools[n - 1]) == nullptr) return false;

    std::vector<Sprite*> foams, dirts;
    for (int i = 1; i <= kSpots; ++i) {
        foams.push_back(foam[i]);
        dirts.push_back(dirt[i]);
    }
    foaming.reset(foams, kFoaming);
    wiping.reset(dirts, kWiping);
    for (int i = 1; i <= kSpots; ++i) {
        // Foam gains 10 a move from 0 while its water loses 10 from 255: after 25 moves they stand
        // at 250 and 5, past the foam's limit of 249. onDone then clears the water that is left.
        foaming.addFollower(i, water[i], -kFoaming.step);
        wiping.addFollower(i, foam[i], -kWiping.step);
    }
    foaming.onDone = [this](int i) {
        ++foamedSpots;
        water[i]->setOpacity(0);
        // Opacity 0 alone would make the spot look dry to sprayOnSpot(); the zero scale also
        // shrinks its box to a point.
        water[i]->setScale(0.f);
        foam[i]->setTag(kDone);
        arrows[i]->setVisible(false);
    };
    wiping.onDone = [this](int i) {
        ++wipedSpots;
        foam[i]->setOpacity(0);
        foam[i]->setScale(0.f);
        dirt[i]->setTag(kDone);
        arrows[i]->setVisible(false);
    };
    clockBrushing.reset({clockDirt}, kClockBrushing);
    return true;
}

// The dirty wall goes as the clock shows its done picture.
void WallTask::completed() {
    wallPaint->setScale(0.f);
}

// A spot's arrow is hidden once the spot is dealt with. The next stage works on the same five
// spots, so all the arrows come back together.
void WallTask::showArrowsAgain() {
    for (Sprite* arrow : arrows) arrow->runAction(act::seq(act::wait(0.5f), act::show()));
}

void WallTask::toolMoved(int n) {
    // One row a tool, in line order.
    static constexpr ToolWork<WallTask> kWork[] = {
        {nullptr, nullptr, &WallTask::sprayOnSpot},
        {&kFoamSound, &WallTask::foaming, &WallTask::foamed},
        {&kWiperSound, &WallTask::wiping, &WallTask::wiped},
        {&kClockSound, &WallTask::clockBrushing, &WallTask::clockBrushed},
    };
    work(kWork, n);
}

// The spray held over a dry spot sprays it (the first such spot in order).
void WallTask::sprayOnSpot(const engine::Rect& box) {
    for (int i = 1; i <= kSpots; ++i) {
        // Opacity 0 means dry: a spot being sprayed or already wet is passed over, and the return
        // keeps one move from wetting two spots.
        if (box.intersectsRect(water[i]->getBoundingBox()) && water[i]->getOpacity() == 0) {
            spraySpot(i);
            return;
        }
    }
}

// Every spot is foam: the wiper comes in.
void WallTask::foamed(const engine::Rect&) {
    level().resetSnd();
    held.release();
    showArrowsAgain();
    // The step count and the wiper wait until the foam brush has gone, while the arrows' own delay
    // already runs.
    tools.retireHeld(held, kFoamBrush, [this] {
        levelkit::playOnce("Wipe Bubbles with the wiper.mp3");
        step += 1;
        tools.bringIn(kWiper);
    });
}

// The wall is clean: the clock brush comes in.
void WallTask::wiped(const engine::Rect&) {
    level().resetSndLater(0.1f);
    held.release();
    tools.retireHeld(held, kWiper, [this] {
        levelkit::playOnce("Drag and rub the brush.mp3");
        step += 1;
        tools.bringIn(kClockBrush);
    });
    // Asked for outside the callback, so its 0.5 s count from the end of the wiping and not from
    // the wiper's leaving.
    handHint(0.5f, atRest(kClockBrush), clockDirt);
}

void WallTask::clockBrushed(const engine::Rect&) {
    step += 1;
    tools.retireHeld(held, kClockBrush);
    end(kEnd);
}

void WallTask::spraySpot(int i) {
    ++sprayedSpots;
    // The finger lets go first, so that the spray can be set beside the water and stay there
    // during the puffs.
    held.release();
    water[i]->setOpacity(1);
    water[i]->runAction(act::fadeIn(1.f));
    Sprite* spray = tools.tool(kSpray);
    spray->setPosition(water[i]->getPosition() + kSprayAt);
    arrows[i]->setVisible(false);
    levelkit::sprayPuffs(spray, 2.f * level().board().mean(), [this, spray] {
        if (sprayedSpots == kSpots) {
            // The count is now 6 and can't equal 5 again, so the swap to the foam brush happens
            // once even if another puff callback were to follow.
            sprayedSpots = kSpots + 1;
            tools.retireHeld(held, kSpray, [this] {
                levelkit::playOnce("Drag and rub the brush.mp3");
                showArrowsAgain();
                step += 1;
                tools.bringIn(kFoamBrush);
            });
            return;
        }
        // Some spots are still dry: the spray stays for 1 s, then glides back to its start in 0.3
        // s for the next one.
        spray->runAction(act::seq(act::wait(1.f), act::moveTo(0.3f, held.start())));
    });
}

}  // namespace second_room_cleaning
