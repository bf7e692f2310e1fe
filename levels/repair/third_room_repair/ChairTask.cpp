#include "levels/repair/third_room_repair/ChairTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace third_room_repair {
namespace {

using engine::Vec2;

constexpr int kToPlace = levelkit::kAvailable;  // loose: still on the plate; sewn-in: to sew
constexpr int kDone = levelkit::kUsed;          // loose: in its hole; sewn-in: sewn or sewing

constexpr Vec2 kHoleSpots[] = {{562, 359}, {428, 353}, {456, 555}};
constexpr Vec2 kLooseSpots[] = {{859, 229}, {772, 229}, {659, 228}};
constexpr Vec2 kPlateSpot{798, 207};
constexpr Vec2 kPlateGone{1398, 207};
constexpr Vec2 kNeedleStart{1207, 121};
constexpr Vec2 kNeedleRest{807, 121};
// The needle's lower-left corner goes round patch i: point 1 to 4 and back.
constexpr Vec2 kStitchPaths[3][4] = {
    {{549, 317}, {517, 367}, {570, 383}, {597, 345}},
    {{429, 315}, {389, 353}, {429, 371}, {459, 345}},
    {{411, 522}, {397, 560}, {505, 566}, {508, 529}},
};
constexpr float kStitchLeg = 2.f;  // seconds between two stitch points
constexpr float kWobble = 5.f;     // degrees each way, 0.3 s a swing
constexpr Vec2 kHintOffset{40, -40};
constexpr levelkit::WorkSoundRow kSewingSound{"tailer pin purtting.mp3", 8.f, true};
// From the end of the last seam no touch is taken; the step burst comes 1 s
// later, the close 3 s later (the completion as it starts to shrink).
constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(1.f).closingLater(3.f);

}  // namespace

ChairTask::ChairTask(Sprite* chair)
    : TerraceTask(chair, "TR_Chair2.png", {"fix the chair.mp3", 0.f, nullptr}) {}

bool ChairTask::build() {
    add("TRChair_BG.png", {512, 384});
    for (int i = 1; i <= 3; ++i) {
        sewnPatches[i] = add(engine::format("TRChair_Patch%d.png", i), kHoleSpots[i - 1]);
        sewnPatches[i]->setVisible(false);
    }
    plate = add("WashingPop_Plate.png", kPlateSpot);
    std::vector<engine::Node*> loose, holes;
    for (int i = 1; i <= 3; ++i) {
        loosePatches[i] = add(engine::format("TRChair_Patch%d.png", i), kLooseSpots[i - 1]);
        patchStarts[i] = loosePatches[i]->getPosition();
        loose.push_back(loosePatches[i]);
        holes.push_back(sewnPatches[i]);
    }
    needle = add("TRChair_Needle.png", kNeedleStart);

    // Step 0: each patch into its own hole.
    drag(0, loose)
        .mark(kToPlace)
        .onto(holes, [](int patch, int hole) { return patch == hole; })
        .hit([this](int i, int) { placePatch(i); })
        .missed([this](int) { patchHint(0.4f); });
    // Step 1: the needle onto a patch still to sew; it is taken wherever it
    // is, even while it sews.
    drag(1, {needle})
        .onto(holes,
              [this](int, int patch) { return sewnPatches[patch]->getOpacity() == kToPlace; })
        .hit([this](int, int patch) { sew(patch); })
        .missed([this](int) { needleHint(0.6f, held.start()); });
    return true;
}

void ChairTask::showOpeningHint() {
    handHint(0.6f, patchStarts[1] + kHintOffset, sewnPatches[1]->getPosition() + kHintOffset);
}

int ChairTask::firstLoosePatch() const {
    for (int i = 1; i <= 3; ++i)
        if (loosePatches[i]->getOpacity() == kToPlace) return i;
    return 0;
}

int ChairTask::firstUnsewnPatch() const {
    for (int i = 1; i <= 3; ++i)
        if (sewnPatches[i]->getOpacity() == kToPlace) return i;
    return 0;
}

void ChairTask::patchHint(float delay) {
    if (const int j = firstLoosePatch())
        handHint(delay, patchStarts[j] + kHintOffset, sewnPatches[j]->getPosition() + kHintOffset);
}

void ChairTask::needleHint(float delay, Vec2 from) {
    if (const int j = firstUnsewnPatch())
        handHint(delay, from + kHintOffset, sewnPatches[j]->getPosition() + kHintOffset);
}

void ChairTask::placePatch(int i) {
    levelkit::playLater(room().background, 0.3f, "sticker putting.mp3");
    Sprite* patch = loosePatches[i];
    patch->setOpacity(kDone);
    patch->runAction(act::jumpTo(0.3f, sewnPatches[i]->getPosition(), 100.f, 1));
    sewnPatches[i]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (firstLoosePatch() != 0) {
        patchHint(0.4f);
        return;
    }
    step = 1;
    plate->runAction(act::seq(act::wait(0.5f), act::moveTo(1.f, pt(kPlateGone))));
    needle->runAction(act::seq(act::wait(1.5f), act::moveTo(1.f, pt(kNeedleRest))));
    if (const int j = firstUnsewnPatch())
        handHint(2.5f, pt(kNeedleRest), sewnPatches[j]->getPosition() + kHintOffset);
}

void ChairTask::sew(int i) {
    ++sewnCount;
    sewnPatches[i]->setOpacity(kDone);
    needle->setAnchorPoint({0, 0});
    needle->runAction(act::forever(act::rotateTo(0.3f, -kWobble), act::rotateTo(0.3f, kWobble)));
    level().playWorkSound(kSewingSound);
    const Vec2(&path)[4] = kStitchPaths[i - 1];
    needle->setPosition(pt(path[0]));
    needle->runAction(
        act::seq(act::moveTo(kStitchLeg, pt(path[1])), act::moveTo(kStitchLeg, pt(path[2])),
                 act::moveTo(kStitchLeg, pt(path[3])), act::moveTo(kStitchLeg, pt(path[0])),
                 act::call([this] { seamEnd(); })));
}

// The first seam end to run stops every action of the needle, a second
// seam's path too; the task ends at the seam end that finds all three sewn.
void ChairTask::seamEnd() {
    needle->setAnchorPoint({0.5f, 0.5f});
    needle->stopAllActions();
    needle->runAction(act::moveTo(0.5f, pt(kNeedleRest)));
    if (sewnCount >= 3) {
        needle->runAction(act::fadeOut(1.f));
        end(kEnd);
        return;
    }
    needleHint(0.6f, held.start());
}

}  // namespace third_room_repair
