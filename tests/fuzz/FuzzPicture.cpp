// A picture file of any content: its header checked and the picture decoded
// as the texture cache does for a sprite, which is then drawn; and the same
// bytes decoded as a picture held in memory (a particle list's own).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/Canvas.h"
#include "engine/Ref.h"
#include "engine/RenderImage.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Smaller than the game's budget, so that a run stays quick: a picture
// decodes to at most 4 million pixels.
constexpr std::size_t kBudget = std::size_t{16} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::assetsFromTheFolder();
    auto& cache = engine::TextureCache::instance();
    cache.setMemoryBudget(kBudget);
    fuzz::writeInput("fuzz.png", data, size);
    cache.removeAllTextures();  // the file is read afresh
    {
        engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create("fuzz.png"));
        if (sprite) {
            engine::Canvas canvas(64, 64, 64, 64);
            sprite->setPosition(32, 32);
            sprite->visit(canvas, engine::Affine::identity());
        }
    }
    engine::detail::Pixels pixels = engine::detail::loadImageMemory(data, size, "fuzz", kBudget);
    std::free(pixels.data);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
