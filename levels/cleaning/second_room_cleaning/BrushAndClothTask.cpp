/*
 * Plays a popup whose pictures, voices, sounds and rubbing speeds all come from one BrushAndCloth
 * table. toolMoved hands each move to work, which takes the tool's row of work_ and rubs the dirt
 * sprite that both tools share. Once the brush's group is done, brushed swaps the brush for the
 * cloth; once the cloth's is done, wiped closes the popup.
 */
#include "levels/cleaning/second_room_cleaning/BrushAndClothTask.h"

#include "engine/Sprite.h"
#include "levels/kit/Level.h"

namespace second_room_cleaning {
namespace {

using levelkit::Rub;

// Tool numbers start at 1, so tables are read at n - 1 and the tool that is due is step + 1.
enum Tool { kBrush = 1, kCloth };

// The frame's dirt: by 5 down to 150 (22 moves), then by 5 to 0 (31); the
// sofa's: by 1 down to 150 (106 moves), then by 1 to 0 (151).
const BrushAndCloth kPhotoFrame{
    {"clean dust of the photo.mp3", 1.5f, "Drag and rub the brush.mp3"},
    "SRC_FrameBG.png",
    {"SRC_FrameDirt.png", {512, 384}},
    {{"FRCFramePop_Tool1.png", nullptr, {846, 183}, 0.6f},
     {"FRCFramePop_Tool2.png", nullptr, {854, 182}, 0.6f}},
    Rub{5, true, 150, 150},
    Rub{5, true, 0, 0},
    {"Sponge Rub.mp3", 1.f, true},
    {"HAND_CLEANING.mp3", 3.81f, true},
    "wipe the frame with cloth.mp3",
    true,
    levelkit::TaskEnd::afterClose(1.f).burst(0.3f).stopSound(0.f),
    "SRRepair_MiscObj3.png",
};

const BrushAndCloth kSofa{
    {"Clean the dirt from sofa.mp3", 1.5f, "Drag and rub the brush.mp3"},
    "SRC_SofaBG.png",
    {"SRC_SofaDirt.png", {513, 320}},
    {{"FRCFramePop_Tool1.png", nullptr, {846, 113}, 0.6f},
     {"FRCFramePop_Tool2.png", nullptr, {874, 91}, 0.6f}},
    Rub{1, true, 150, 150},
    Rub{1, true, 0, 0},
    {"Sponge Rub.mp3", 1.f, true},
    {"HAND_CLEANING.mp3", 3.81f, true},
    "rub the cloth to remove dirt.mp3",
    false,
    levelkit::TaskEnd::afterClose(1.5f).burst(0.3f).stopSound(0.3f),
    "SRRepair_Sofa2.png",
};

}  // namespace

// The task keeps only a reference to its rows, and work_ points into them, so they must outlive
// it; these namespace-scope constants do.
const BrushAndCloth& BrushAndClothTask::photoFrame() {
    return kPhotoFrame;
}

const BrushAndCloth& BrushAndClothTask::sofa() {
    return kSofa;
}

bool BrushAndClothTask::build() {
    setOpening(rows_.opening);
    setDonePicture(rows_.cleanPicture);
    add(rows_.background, {512, 384});
    dirt = add(rows_.dirt);
    dirt->setOpacity(255);
    // Both tools are taken whether or not they move: the cloth can be taken
    // while it slides in.
    setProtocol({false, true, 0.5f, dirt});
    // The protocol has to be set before this loop, because addTool reads its pick settings while
    // it builds each rule.
    for (int n = kBrush; n <= kCloth; ++n)
        if (addTool(n, rows_.tools[n - 1]) == nullptr) return false;
    brushing.reset({dirt}, rows_.brushing);
    wiping.reset({dirt}, rows_.wiping);
    return true;
}

void BrushAndClothTask::showOpeningHint() {
    handHint(0.5f, atRest(kBrush), dirt);
}

void BrushAndClothTask::toolMoved(int n) {
    work(work_, n);
}

// The dirt is down to half: the cloth comes in.
void BrushAndClothTask::brushed(const engine::Rect&) {
    held.release();
    level().resetSnd();
    step += 1;
    // The closure carries its own copy of the text, so it needs neither the task nor its rows when
    // it runs later.
    const std::string voice = rows_.clothVoice;
    const auto speak = [voice] { levelkit::playOnce(voice); };
    if (rows_.voiceWhenClothArrives) {
        tools.retireHeld(held, kBrush);
        tools.bringIn(kCloth, speak);
    } else {
        tools.retireHeld(held, kBrush, speak);
        tools.bringIn(kCloth);
    }
    // The hint starts from the cloth's resting place, since the cloth itself may still be sliding
    // in.
    handHint(kNextHintDelay, atRest(kCloth), dirt);
}

void BrushAndClothTask::wiped(const engine::Rect&) {
    level().resetSnd();
    tools.retireHeld(held, kCloth);
    end(rows_.end);
}

}  // namespace second_room_cleaning
