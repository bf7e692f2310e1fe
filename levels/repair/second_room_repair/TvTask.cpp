#include "levels/repair/second_room_repair/TvTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace second_room_repair {
namespace {

using engine::Vec2;

enum Step : int { kTurnToBack, kPlugsIn, kTurnToFront, kTurnedBack };

constexpr levelkit::PictureAt kBackground{"SRTV_BG.png", {512, 384}};
constexpr levelkit::PictureAt kFront{"SRTV_Front.png", {442, 343}};
constexpr levelkit::PictureAt kScreen{"SRTV_Display.png", {440, 386}};
constexpr levelkit::PictureAt kBack{"SRTV_Back.png", {461, 342}};

// Plug k waits at its home to be taken (it rises there from kBelowBoard),
// fits into socket k, and then shows as wire k.
struct PlugRow {
    Vec2 home, socket, wire;
};
constexpr PlugRow kPlugRows[] = {
    {{414, 157}, {411, 369}, {482, 191}},
    {{451, 155}, {449, 369}, {529, 189}},
    {{487, 163}, {488, 369}, {580, 190}},
};
constexpr float kBelowBoard = -200.f;  // unscaled
constexpr float kRise = 0.5f;
// The plug hint slides from beside the plug to beside its socket (unscaled).
constexpr Vec2 kPlugHintFrom{40, 0}, kPlugHintTo{40, -40};
constexpr float kPlugHintDelay = 0.5f;

constexpr Vec2 kFirstPress{430, 375};
constexpr Vec2 kLastPress{632, 423};

constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(2.f).burst(0.3f);

const PlugRow& row(int k) {
    return kPlugRows[k - 1];
}

}  // namespace

// The popup opens silently: the first sentence comes with the first tap.
TvTask::TvTask(Sprite* tv)
    : LivingRoomTask(tv, "SRRepair_TV2.png", {nullptr, 0.f, nullptr},
                     {0.5f, kFirstPress, kFirstPress, true}) {}

bool TvTask::build() {
    add(kBackground);
    front = add(kFront);
    screen = add(kScreen);
    back = add(kBack);
    back->setVisible(false);
    std::vector<engine::Node*> plugNodes, socketNodes;
    for (int k = 1; k <= kPlugs; ++k) {
        plugs[k] = add(engine::format("SRTV_Plug%d.png", k), row(k).home);
        plugs[k]->setPosition({plugs[k]->getPosition().x, kBelowBoard});
        wires[k] = add(engine::format("SRTV_Wire%d.png", k), row(k).wire);
        wires[k]->setVisible(false);
        sockets[k] = add("SRTV_PlugDummy.png", row(k).socket);
        sockets[k]->setVisible(false);
        plugNodes.push_back(plugs[k]);
        socketNodes.push_back(sockets[k]);
    }

    tap(kTurnToBack, {front}).when([this](int) { return front->isVisible(); }).picked([this](int) {
        turnToBack();
    });
    // Only the current plug is taken, and it fits only its own socket.
    drag(kPlugsIn, plugNodes)
        .when([this](int k) { return k == currentPlug_; })
        .onto(socketNodes, [](int plug, int socket) { return plug == socket; })
        .hit([this](int k, int) { fitPlug(k); })
        .missed([this](int) { plugHint(); });
    // The front's place takes the last tap although the front is hidden.
    tap(kTurnToFront, {front})
        .when([this](int) { return !front->isVisible(); })
        .picked([this](int) { turnToFront(); });
    return true;
}

void TvTask::plugHint() {
    for (int k = 1; k <= kPlugs; ++k)
        if (plugs[k]->isVisible()) {
            handHint(kPlugHintDelay, pt(row(k).home) + kPlugHintFrom,
                     pt(row(k).socket) + kPlugHintTo);
            return;
        }
}

void TvTask::raisePlug() {
    if (!levelkit::Slots<Sprite*, kPlugs>::holds(currentPlug_)) return;
    plugs[currentPlug_]->runAction(act::moveTo(kRise, pt(row(currentPlug_).home)));
    plugHint();
}

void TvTask::turnToBack() {
    levelkit::playOnce("attach all 3 plug pins.mp3");
    level().tapSound();
    hint().HideHandHint();
    front->setVisible(false);
    screen->setVisible(false);
    back->setVisible(true);
    step = kPlugsIn;
    raisePlug();
}

void TvTask::fitPlug(int k) {
    levelkit::playOnce("plug.mp3");
    plugs[k]->setVisible(false);
    wires[k]->setVisible(true);
    if (++currentPlug_ > kPlugs) {
        step = kTurnToFront;
        pressHint(0.5f, pt(kLastPress));
        return;
    }
    raisePlug();
}

void TvTask::turnToFront() {
    level().tapSound();
    hint().HideHandHint();
    front->setVisible(true);
    back->setVisible(false);
    for (Sprite* wire : wires) wire->setVisible(false);
    step = kTurnedBack;
    end(kEnd);
}

}  // namespace second_room_repair
