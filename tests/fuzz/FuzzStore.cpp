// The key-value store's file of any content: read as at launch, then its
// keys asked for, as the game and the Java side ask for them.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::FileUtils::instance().setWritablePath(fuzz::folder());
        return true;
    }();
    (void)ready;
    fuzz::writeInput(engine::KeyValueStore::kFileName, data, size);
    auto& store = engine::KeyValueStore::instance();
    store.reload();
    for (const char* key : {"rectads", "viewScale", "banner_pos_top", "scaleRate", ""}) {
        store.has(key);
        store.getBool(key, true);
        store.getFloat(key, -1.f);
    }
    store.setBool("rectads", false);
    return 0;
}
