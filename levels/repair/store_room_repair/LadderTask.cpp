#include "levels/repair/store_room_repair/LadderTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace store_room_repair {
namespace {

using engine::Vec2;
using levelkit::kAvailable;
constexpr int kStruck = levelkit::kUsed;  // a fitted step the hammer has nailed

// Rung 1 is the upper one.
constexpr Vec2 kBoxSpots[] = {{805, 117}, {804, 117}};
constexpr Vec2 kFittedSpots[] = {{327, 412}, {327, 272}};
constexpr Vec2 kNewStepSpots[] = {{736, 160}, {793, 201}};
// Where the outlines stand and where a struck step is driven home.
constexpr Vec2 kStepHintSpots[] = {{308, 412}, {310, 272}};
constexpr Vec2 kStrikeSpots[] = {{654, 412}, {653, 278}};
constexpr Vec2 kHammerAway{1797, 427};
constexpr Vec2 kHammerRest{797, 427};
constexpr Vec2 kHammerGone{1597, 427};
constexpr Vec2 kFirstHintFrom{835, 169}, kFirstHintTo{320, 383};
constexpr Vec2 kHammerHintFrom{825, 364}, kHammerHintTo{531, 376};

constexpr float kBack = 0.5f;  // a missed drop's return
constexpr auto kEnd = levelkit::TaskEnd::afterClose(2.1f).burst(1.6f);

}  // namespace

bool LadderTask::build() {
    setOpening({"fix the staircase.mp3", 1.3f, "arrange the woods.mp3"});
    add("LadderPopup_BG.png", {512, 384});
    add("LadderPopup_Ladder.png", {323, 383});
    for (int i = 1; i <= 2; ++i) {
        ladderBoxes[i] = add(engine::format("LadderPopup_Box%d.png", i), kBoxSpots[i - 1], i - 1);
        fittedSteps[i] = add("LadderPopup_Stick2.png", kFittedSpots[i - 1]);
        fittedSteps[i]->setVisible(false);
        newSteps[i] = add("LadderPopup_Stick.png", kNewStepSpots[i - 1]);
        stepHints[i] = add("LadderPopup_StickHint.png", kStepHintSpots[i - 1]);
        stepHints[i]->setVisible(false);
    }
    hammer = add("LadderPopup_Hammer.png", kHammerAway);

    // Step 0: either new step into either empty rung; the outlines of the
    // empty rungs show while a step is held.
    drag(0, {newSteps[1], newSteps[2]})
        .idle()
        .picked([this](int) {
            for (int j = 1; j <= 2; ++j)
                if (!fittedSteps[j]->isVisible()) stepHints[j]->setVisible(true);
        })
        .onto({fittedSteps[1], fittedSteps[2]}, [this](int, int rung) { return rungIsEmpty(rung); })
        .hit([this](int step, int rung) { fitStep(step, rung); })
        .backIn(kBack)
        .missed([this](int) {
            for (Sprite* outline : stepHints) outline->setVisible(false);
        });
    // Step 1: the hammer onto a step that waits for it.
    drag(1, {hammer})
        .onto({fittedSteps[1], fittedSteps[2]},
              [this](int, int rung) { return fittedSteps[rung]->getOpacity() == kAvailable; })
        .hit([this](int, int rung) { strike(rung); })
        .backIn(kBack);
    return true;
}

// A rung takes a step while it shows none and none is on its way into it
// (a step glides in for 0.3 s before the rung shows it).
bool LadderTask::rungIsEmpty(int rung) const {
    return !fittedSteps[rung]->isVisible() && fittedSteps[rung]->getNumberOfRunningActions() == 0;
}

void LadderTask::showOpeningHint() {
    handHint(0.6f, pt(kFirstHintFrom), pt(kFirstHintTo));
}

void LadderTask::fitStep(int stepIndex, int rung) {
    level().putSound();
    for (Sprite* outline : stepHints) outline->setVisible(false);
    stepHints[rung]->setScale(0.f);
    Sprite* fitted = fittedSteps[rung];
    newSteps[stepIndex]->runAction(
        act::seq(act::moveTo(0.3f, fitted->getPosition()), act::scaleTo(0.f, 0.f)));
    fitted->runAction(
        act::seq(act::wait(0.3f), act::show(), act::call([this] {
                     if (step != 0 || !fittedSteps[1]->isVisible() || !fittedSteps[2]->isVisible())
                         return;
                     step = 1;
                     // The hammer may be taken on its way in: the voice still comes
                     // when it was due to arrive.
                     levelkit::glide(hammer, pt(kHammerRest), 1.f, 0.3f);
                     levelkit::playLater(hammer, 1.3f, "fix the wood with hammer.mp3");
                     handHint(1.3f, pt(kHammerHintFrom), pt(kHammerHintTo));
                 })));
}

void LadderTask::strike(int rung) {
    level().putSound();
    Sprite* fitted = fittedSteps[rung];
    fitted->setOpacity(kStruck);
    hammer->runAction(act::seq(act::place(pt(kStrikeSpots[rung - 1])),
                               act::backIn(act::rotateTo(0.4f, 20.f)), act::rotateTo(0.4f, 0.f),
                               act::backIn(act::rotateTo(0.4f, 20.f)), act::rotateTo(0.4f, 0.f),
                               act::moveTo(0.5f, pt(kHammerRest))));
    const auto clank = [] { levelkit::playOnce("hammer_metal.mp3"); };
    room().background->runAction(act::seq(act::wait(0.3f), act::wait(0.5f), act::call(clank),
                                          act::wait(0.5f), act::call(clank)));
    fitted->runAction(act::seq(act::wait(1.6f), act::moveTo(0.2f, pt(kStepHintSpots[rung - 1]))));
    if (fittedSteps[1]->getOpacity() != kStruck || fittedSteps[2]->getOpacity() != kStruck) return;
    roomObject()->setTexture("StoreRoom_Ladder1.png");
    step = 2;
    hammer->runAction(act::seq(act::wait(1.6f), act::moveTo(0.5f, pt(kHammerGone))));
    end(kEnd);
}

}  // namespace store_room_repair
