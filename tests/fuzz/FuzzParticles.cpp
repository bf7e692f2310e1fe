// A particle list of any content: loaded as the game loads one, then
// emitted, moved and drawn for a few frames.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/Canvas.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::assetsFromTheFolder();
    fuzz::writeInput("fuzz.plist", data, size);
    engine::seedRandom(1);
    {
        engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create("fuzz.plist"));
        if (system) {
            system->setPosition(32, 32);
            engine::Canvas canvas(64, 64, 64, 64);
            for (int frame = 0; frame < 8; ++frame) {
                system->update(1.f / 60.f);
                system->draw(canvas, engine::Affine::identity());
            }
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
