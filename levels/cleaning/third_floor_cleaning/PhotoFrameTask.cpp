/*
 * Sets up a popup whose cleaning runs in steps: build lays out the pictures and gives the spray,
 * cloth and wiper their targets, sprayingDone brings the cloth in, and clothDone sends it home and
 * reveals the wall part for the wiper. showClean carries the result over to the room's own
 * sprites.
 */
#include "levels/cleaning/third_floor_cleaning/PhotoFrameTask.h"

#include "engine/Act.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"

namespace third_floor_cleaning {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kFrameBackground{"TFC_Lyr_PhotoFrame_Bg.png", {512, 384}};
constexpr levelkit::PictureAt kFrameDust{"TFC_Lyr_PhotoFrame_Dust.png", {541, 464}};
constexpr const char* kWallPart = "TFC_Lyr_PhotoFrame_WallPart.png";
constexpr const char* kWallBar = "TFC_Lyr_PhotoFrame_WallPart_Back.png";
constexpr Vec2 kWallAway{544, 900};
constexpr Vec2 kWallIn{544, 138};
constexpr float kWallSlide = 1.5f;
constexpr GlassTask::DropArea kFrameDrops{305, 771, 354, 581, 255};

}  // namespace

bool PhotoFrameTask::build() {
    setVoices("clean glass of the frame.mp3");
    add(kFrameBackground);
    Sprite* dust = add(kFrameDust);
    dust->setOpacity(255);
    wallPart = add(kWallPart, kWallAway, 1);
    wallPart->setVisible(false);
    wipeBar = addDirtBar(kWallBar, kWallAway);
    wipeBar->setVisible(false);
    addDrops(kFrameDrops);
    // Spray and cloth share one dust sprite, so the cloth works on the same sprite that was
    // sprayed.
    sprayTarget = dust;
    clothTarget = dust;
    hasCloth = true;
    wipeTarget = wallPart;
    addToolRules();
    return true;
}

// The duster turns into the cloth and comes in.
void PhotoFrameTask::sprayingDone() {
    Sprite* cloth = tool(Room::kDuster);
    // The cloth is the duster sprite with another texture, so this pointer stays right; its
    // position is read on arrival, where the hint must start.
    bringCloth(1.5f, [this, cloth] {
        handHint(kHintDelay, cloth->getPosition(), clothTarget->getPosition());
        levelkit::playOnce("wipe the frame with cloth.mp3");
    });
}

// The cloth leaves and turns back into the duster; the wall part slides in
// and the wiper follows it.
void PhotoFrameTask::clothDone() {
    sendClothHome();
    // Both nodes start at kWallAway and get the same move, 900 down to 138 in 1.5 s, so the dirt
    // bar stays on the wall part.
    for (engine::Node* wall :
         {static_cast<engine::Node*>(wallPart), static_cast<engine::Node*>(wipeBar)}) {
        wall->setVisible(true);
        wall->runAction(act::moveTo(kWallSlide, pt(kWallIn)));
    }
    wiperComesIn(3.f);
}

void PhotoFrameTask::showClean() {
    roomObject()->setTexture("TFC_PhotoFrame_Clean.png");
    crack->setVisible(false);
}

}  // namespace third_floor_cleaning
