#include "levels/repair/third_room_repair/TableTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"

namespace third_room_repair {
namespace {

using engine::Vec2;

constexpr int kAlive = levelkit::kAvailable;
constexpr int kKilled = levelkit::kUsed;  // fading, then gone

enum Step : int { kSpray, kInsectsOut };

constexpr Vec2 kTableTopSpot{906, 217};
constexpr Vec2 kBottleSpot{239, 277};
constexpr Vec2 kBottleAtWork{588, 316};
constexpr Vec2 kCloudInBottle{192, 213};  // in the bottle's own space, times sx, sy
constexpr Vec2 kHintFrom{249, 243}, kHintTo{925, 209};
constexpr float kBugsAfter = 5.f;  // from the bottle's drop
constexpr levelkit::WorkSoundRow kSpraySound{"SPRAY.mp3", 3.5f, true};
// From the last insect's tap no touch is taken; the step burst comes 0.8 s
// later, the close 1.5 s later (the completion as it starts to shrink).
constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(0.8f).closingLater(1.5f);

// A leg of a crawl loop: an optional flip, then a turn to an absolute angle
// and a move to point `to` of the insect's path, side by side (either may
// be missing; a turn of 0 s is at once).
struct Leg {
    enum Flip { kKeep, kFlipOff, kFlipOn } flip;
    bool turns;
    float angle, turnTime;
    int to;  // 1-based point of the path; 0: no move
    float moveTime;
};
constexpr Leg flipOff() {
    return {Leg::kFlipOff, false, 0, 0, 0, 0};
}
constexpr Leg flipOn() {
    return {Leg::kFlipOn, false, 0, 0, 0, 0};
}
constexpr Leg move(int to, float seconds) {
    return {Leg::kKeep, false, 0, 0, to, seconds};
}
constexpr Leg turn(float angle, float seconds) {
    return {Leg::kKeep, true, angle, seconds, 0, 0};
}
constexpr Leg turnWith(float angle, float turnSeconds, int to, float moveSeconds) {
    return {Leg::kKeep, true, angle, turnSeconds, to, moveSeconds};
}

struct Insect {
    Vec2 start;             // under the table top
    const char* frames[2];  // its animation; the first is its picture
    float frameTime;
    float liftAfter;  // from showBugs: above the table top (z-order 1)
    float jumpAfter;  // from showBugs: the jump onto the path's first point
    std::vector<Vec2> path;
    std::vector<Leg> loop;  // one crawl cycle, repeated for ever
};

const Insect kInsectRows[TableTask::kInsects] = {
    {{912, 221},
     {"TR_PopTableBug2_1.png", "TR_PopTableBug2_2.png"},
     0.4f,
     0.3f,
     0.f,
     {{802, 231},
      {671, 277},
      {523, 282},
      {417, 272},
      {351, 259},
      {249, 245},
      {133, 237},
      {38, 230},
      {151, 221},
      {335, 221},
      {492, 221},
      {671, 220},
      {803, 227}},
     {flipOff(), move(1, 0.5f), move(2, 2), move(3, 2), move(4, 2), move(5, 2), move(6, 2),
      move(7, 2), move(8, 2), flipOn(), move(9, 2), move(10, 2), move(11, 2), move(12, 2),
      move(13, 2)}},
    {{873, 225},
     {"TR_PopTableBug3_1.png", "TR_PopTableBug3_2.png"},
     0.2f,
     1.3f,
     1.f,
     {{792, 210},
      {712, 154},
      {641, 95},
      {402, 92},
      {352, 143},
      {190, 142},
      {76, 194},
      {180, 239},
      {344, 243},
      {527, 248},
      {701, 240}},
     {move(1, 0.5f), flipOff(), turnWith(337, 3, 2, 3), move(3, 2), turnWith(0, 2, 4, 2),
      turnWith(31.43f, 2, 5, 2), turnWith(0, 2, 6, 2), move(7, 2), flipOn(), move(8, 2), move(9, 2),
      move(10, 2), move(11, 2)}},
    {{893, 236},
     {"TR_PopTableBug3_1.png", "TR_PopTableBug3_2.png"},
     0.2f,
     1.3f,
     1.f,
     {{881, 208},
      {884, 151},
      {987, 142},
      {987, 246},
      {936, 284},
      {762, 289},
      {687, 216},
      {634, 132},
      {859, 199}},
     {move(1, 0.5f), turn(268, 0.5f), move(2, 2), turn(176, 0.5f), move(3, 2), turn(88, 0.5f),
      move(4, 2), turnWith(67, 0.5f, 5, 2), turn(0, 0), move(6, 2), turnWith(325, 2, 7, 2),
      move(8, 2), turnWith(140, 0, 9, 4)}},
    {{866, 231},
     {"TR_PopTableBug1_1.png", "TR_PopTableBug1_2.png"},
     0.4f,
     0.3f,
     0.f,
     {{824, 273},
      {769, 289},
      {564, 286},
      {368, 287},
      {174, 284},
      {36, 284},
      {33, 149},
      {166, 63},
      {489, 107},
      {757, 60},
      {812, 217}},
     {move(1, 1), turn(0, 0), turnWith(29, 2, 2, 3), turnWith(0, 3, 3, 3), move(4, 3), move(5, 3),
      move(6, 3), turn(267, 0.5f), move(7, 3), turnWith(212, 1, 8, 3), turnWith(149, 1, 9, 3),
      turnWith(212, 0, 10, 3), turnWith(87, 5, 11, 5)}},
    {{887, 223},
     {"TR_PopTableBug1_1.png", "TR_PopTableBug1_2.png"},
     0.4f,
     0.8f,
     0.5f,
     {{818, 215}, {668, 153}, {103, 148}, {668, 153}, {818, 215}},
     {flipOff(), move(1, 0.5f), turnWith(-40, 2, 2, 2), turn(0, 0.5f), move(3, 8), flipOn(),
      move(4, 8), turnWith(295, 2, 5, 2)}},
};

// The insect that speaks the kill instruction when it is lifted.
constexpr int kSpeakingInsect = 3;
constexpr int kFirstInsect = 1;  // its lift lets the insects be tapped

engine::Sequence* crawlLoop(const Insect& row, const Board& board) {
    std::vector<engine::FiniteTimeAction*> legs;
    for (const Leg& leg : row.loop) {
        if (leg.flip != Leg::kKeep) legs.push_back(act::flipX(leg.flip == Leg::kFlipOn));
        engine::FiniteTimeAction* turn =
            leg.turns ? act::rotateTo(leg.turnTime, leg.angle) : nullptr;
        engine::FiniteTimeAction* move =
            leg.to >= 1 && leg.to <= static_cast<int>(row.path.size())
                ? act::moveTo(leg.moveTime,
                              board.at(row.path[static_cast<std::size_t>(leg.to - 1)]))
                : nullptr;
        if (turn != nullptr && move != nullptr)
            legs.push_back(act::together(turn, move));
        else if (turn != nullptr)
            legs.push_back(turn);
        else if (move != nullptr)
            legs.push_back(move);
    }
    return act::seq(std::move(legs));
}

}  // namespace

TableTask::TableTask(Sprite* table)
    : TerraceTask(table, "TR_Table2.png", {"spray on insects.mp3", 0.f, nullptr}) {}

bool TableTask::build() {
    add("TR_PopTableBG.png", {512, 384});
    std::vector<engine::Node*> all;
    for (int k = 1; k <= kInsects; ++k) {
        const Insect& row = kInsectRows[k - 1];
        insects[k] = add("TR_PopTableBug1_1.png", row.start);
        insects[k]->setTexture(row.frames[0]);
        all.push_back(insects[k]);
    }
    tableTop = add("TR_PopTable2.png", kTableTopSpot);
    bottle = add("TR_PopSprayBottle.png", kBottleSpot);
    cloud = engine::Sprite::create("TR_PopSpray.png");
    cloud->setAnchorPoint({0.f, 0.97f});
    cloud->setPosition(pt(kCloudInBottle));
    cloud->setScale(0.f);
    bottle->addChild(cloud);

    // Step 0: the bottle onto the table top, once: it is spent at its drop.
    drag(kSpray, {bottle})
        .idle()
        .when([this](int) { return !sprayed_; })
        .onto(tableTop)
        .hit([this](int, int) { spray(); })
        .missed([this](int) { handHint(0.3f, pt(kHintFrom), pt(kHintTo)); });
    // Step 1: one living insect per tap, the lowest number first.
    tap(kInsectsOut, all).mark(kAlive).picked([this](int k) { kill(k); });
    return true;
}

void TableTask::showOpeningHint() {
    handHint(0.6f, pt(kHintFrom), pt(kHintTo));
}

void TableTask::spray() {
    sprayed_ = true;
    bottle->runAction(
        act::seq(act::moveTo(0.5f, pt(kBottleAtWork)), act::wait(3.f), act::fadeOut(0.5f)));
    level().playWorkSound(kSpraySound);
    // Five pulses (the first grows it from nothing), then it fades: 3.5 s.
    cloud->runAction(
        act::seq(act::repeat(act::seq(act::scaleTo(0.3f, 0.8f), act::scaleTo(0.3f, 1.f)), 5),
                 act::fadeOut(0.5f)));
    scheduleOnce(&TableTask::showBugs, kBugsAfter);
}

void TableTask::showBugs() {
    levelkit::playOnce("insects.mp3");
    for (int k = 1; k <= kInsects; ++k) {
        const Insect& row = kInsectRows[k - 1];
        Sprite* insect = insects[k];
        insect->runAction(act::seq(act::wait(row.liftAfter), act::call([this, insect, k] {
                                       insect->setLocalZOrder(1);
                                       if (k == kFirstInsect) step = kInsectsOut;
                                       if (k == kSpeakingInsect)
                                           levelkit::playOnce("tap on insects to kill.mp3");
                                   })));
        insect->runAction(act::seq(act::wait(row.jumpAfter),
                                   act::jumpTo(0.5f, pt(row.path.front()), 100.f, 1),
                                   act::call([this, k] { crawl(k); })));
    }
}

void TableTask::crawl(int k) {
    const Insect& row = kInsectRows[k - 1];
    Sprite* insect = insects[k];
    insect->runAction(
        act::loop(levelkit::animate({{row.frames[0], row.frames[1]}, row.frameTime, 1})));
    insect->runAction(act::loop(crawlLoop(row, level().board())));
}

void TableTask::kill(int k) {
    levelkit::playOnce("kill insects.mp3");
    Sprite* insect = insects[k];
    insect->stopAllActions();
    insect->setOpacity(kKilled);
    levelkit::vanish(insect, 1.f);
    if (++killed_ == kInsects) end(kEnd);
}

}  // namespace third_room_repair
