/*
 * Each part exists twice: a loose sprite the child drags and a hidden twin already standing at its
 * place. A drop on the right place shrinks the loose one away and shows the twin. next_ ties the
 * steps together: it decides which part may be picked and where the hint points, and the task ends
 * once it passes the last part.
 */
#include "levels/repair/third_room_repair/TelescopeTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace third_room_repair {
namespace {

using engine::Vec2;

constexpr Vec2 kStandSpot{525, 259};
constexpr Vec2 kPartSpots[] = {{709, 138}, {241, 177}, {170, 93}};
constexpr Vec2 kPlaceSpots[] = {{538, 493}, {389, 470}, {295, 387}};
constexpr int kParts = 3;
// Once the last part shows no touch is taken; the step burst comes 0.8 s
// later, the close 1.5 s later (the completion as it starts to shrink).
constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(0.8f).closingLater(1.5f);

}  // namespace

TelescopeTask::TelescopeTask(Sprite* telescope)
    : TerraceTask(telescope, "TR_Telescope2.png",
                  {"fix the telescope.mp3", 1.5f, "arrange pieces at the right places.mp3"}) {}

bool TelescopeTask::build() {
    add("TR_TelescopeBG.png", {512, 384});
    add("TR_TelescopeStand.png", kStandSpot);
    std::vector<engine::Node*> loose, onStand;
    for (int n = 1; n <= kParts; ++n) {
        const std::string picture = engine::format("TR_PopTelePart%d.png", n);
        parts[n] = add(picture, kPartSpots[n - 1]);
        // Kept apart from the sprite, whose position changes while it is dragged, so a hint after
        // a miss still starts at the resting spot.
        partStarts[n] = parts[n]->getPosition();
        places[n] = add(picture, kPlaceSpots[n - 1]);
        places[n]->setVisible(false);
        loose.push_back(parts[n]);
        onStand.push_back(places[n]);
    }
    // Only the next part, and only onto its own place.
    drag(0, loose)
        .idle()
        .when([this](int n) { return n == next_; })
        .onto(onStand, [](int part, int place) { return part == place; })
        .hit([this](int n, int) { placePart(n); })
        .missed([this](int) { partHint(0.3f); });
    return true;
}

void TelescopeTask::showOpeningHint() {
    partHint(0.6f);
}

void TelescopeTask::partHint(float delay) {
    // Guards the slot access: next_ is 4 once the telescope is whole, and there is no slot 4.
    if (levelkit::Slots<Sprite*, kParts>::holds(next_))
        handHint(delay, partStarts[next_], places[next_]->getPosition());
}

void TelescopeTask::placePart(int n) {
    levelkit::playLater(room().background, 0.3f, "putting.mp3");
    Sprite* part = parts[n];
    part->setOpacity(levelkit::kUsed);
    part->runAction(act::seq(act::moveTo(0.3f, places[n]->getPosition()), act::scaleTo(0.f, 0.f)));
    // The twin appears only after the 0.3 s glide, and next_ moves on in the same callback, so
    // part 2 cannot be picked before part 1 stands.
    places[n]->runAction(act::seq(act::wait(0.3f), act::show(), act::call([this] {
                                      if (++next_ > kParts) {
                                          end(kEnd);
                                          return;
                                      }
                                      partHint(0.3f);
                                  })));
}

}  // namespace third_room_repair
