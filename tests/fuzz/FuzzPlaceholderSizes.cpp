// A placeholder size table of any content: read as the asset folders' tables
// are, then sizes asked for and one placeholder made at the size it gives;
// read again as a table of clip lengths, whose numbers may have fractions.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/AssetTables.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::assetsFromTheFolder();
    fuzz::writeInput("placeholder-sizes-fuzz.txt", data, size);
    auto& cache = engine::TextureCache::instance();
    cache.reloadPlaceholderSizes();
    for (const char* name : {"a.png", "Gallery Frame 1.png", "GnRBench1.png", ""})
        cache.placeholderSize(name);
    // A small one, so a run stays quick; the table itself holds sizes up to
    // the cap.
    const engine::Size made = cache.placeholderSize("a.png");
    if (made.width <= 64 && made.height <= 64) {
        engine::RefPtr<engine::Texture> texture(engine::Texture::createPlaceholder("a.png", made));
    }
    engine::detail::readAssetTables({fuzz::folder()}, "placeholder-sizes", 1,
                                    engine::detail::TableNumbers::Fractions);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
