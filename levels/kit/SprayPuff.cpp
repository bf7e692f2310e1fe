/*
 * Swaps the spray's picture, plays its sound and hangs a short water burst on it, with sprayPress
 * joining the puff and the return to rest into one timed action.
 */
#include "levels/kit/SprayPuff.h"

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "levels/kit/Basics.h"

namespace levelkit {
namespace {

constexpr engine::Vec2 kPuffSpot{170, 320};  // in the spray's own space
constexpr const char* kSprayResting = "Layer_tool_4_1.png";
constexpr const char* kSprayPuffing = "Layer_tool_4_2.png";
constexpr float kBurstSeconds = 0.3f;
constexpr float kHalfPress = 0.5f;

}  // namespace

void sprayPuff(engine::Sprite* spray, float burstScale) {
    spray->setTexture(kSprayPuffing);
    playOnce("SPRAY.mp3");
    if (engine::ParticleSystem* water = engine::ParticleSystem::create("WaterSpary.plist")) {
        water->setScale(burstScale);
        water->setPosition(kPuffSpot);
        water->setDuration(kBurstSeconds);
        // Each puff adds a new child, so without this repeated presses would pile finished
        // emitters up on the spray.
        water->setAutoRemoveOnFinish(true);
        spray->addChild(water, 1);
    }
}

void sprayRests(engine::Sprite* spray) {
    spray->setTexture(kSprayResting);
}

// The closures keep the bare pointer, so the spray must outlive the sequence.
engine::Sequence* sprayPress(engine::Sprite* spray, float burstScale) {
    return act::seq(act::call([spray, burstScale] { sprayPuff(spray, burstScale); }),
                    act::wait(kHalfPress), act::call([spray] { sprayRests(spray); }),
                    act::wait(kHalfPress));
}

}  // namespace levelkit
