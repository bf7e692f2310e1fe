/*
 * Builds a window view with drifting clouds behind it, and one dirt bar that both the spray and
 * the wiper work on. With no cloth step, sprayingDone goes straight to the wiper; wiped fades the
 * drops as the wiper works, and showClean turns on the room's sprite at the end.
 */
#include "levels/cleaning/third_floor_cleaning/WindowTask.h"

#include "engine/Act.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace third_floor_cleaning {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kSky{"TFC_Layer_WindowBgSky.png", {512, 384}};
struct CloudRow {
    levelkit::PictureAt picture;
    float drift;  // in 15 s, then back to its start
};
constexpr CloudRow kClouds[] = {
    {{"TFC_Layer_Window_Cloud_1.png", {937, 275}}, -1000},
    {{"TFC_Layer_Window_Cloud_2.png", {149, 444}}, 1000},
};
constexpr float kCloudSeconds = 15.f;
constexpr levelkit::PictureAt kWindowBackground{"TFC_Layer_WindowBg.png", {512, 384}};
constexpr levelkit::PictureAt kGlass{"TFC_Layer_Window_Glass.png", {533, 368}};
constexpr levelkit::PictureAt kFrame{"TFC_Layer_WindowFrame.png", {528, 370}};
constexpr float kGlassScale = 1.01f;  // times (sx, sy)
constexpr const char* kWindowDust = "TFC_Layer_Window_Dust.png";
constexpr Vec2 kWindowDustAt{528, 371};
constexpr GlassTask::DropArea kWindowDrops{349, 709, 197, 541, 200};
constexpr int kDropWipeStep = 2;  // 100 wiping moves take 200 to 0

}  // namespace

bool WindowTask::build() {
    setVoices("clean glass of the window.mp3", "Drag Water Spray.mp3", 1.5f);
    add(kSky);
    for (const CloudRow& row : kClouds) {
        Sprite* cloud = add(row.picture);
        // The move is relative, so the cloud must be put back at its start after each run; without
        // that the drift of 1000 would add up and carry it ever further away.
        cloud->runAction(act::forever(act::moveBy(kCloudSeconds, {row.drift, 0}),
                                      act::place(pt(row.picture.spot))));
    }
    add(kWindowBackground);
    const float sx = level().board().sx;
    const float sy = level().board().sy;
    // The scale set here already includes the board's sx and sy, since setScale replaces the old
    // scale and does not multiply it.
    for (const levelkit::PictureAt& row : {kGlass, kFrame})
        add(row)->setScale(kGlassScale * sx, kGlassScale * sy);
    wipeBar = addDirtBar(kWindowDust, kWindowDustAt);
    addDrops(kWindowDrops);
    sprayTarget = wipeBar;
    wipeTarget = wipeBar;
    addToolRules();
    return true;
}

void WindowTask::sprayingDone() {
    wiperComesIn(1.5f);
}

// Wiping the bar also takes 2 off the drops, so both clear under the same strokes.
void WindowTask::wiped() {
    fadeDrops(kDropWipeStep);
}

void WindowTask::showClean() {
    roomObject()->setVisible(true);
}

}  // namespace third_floor_cleaning
