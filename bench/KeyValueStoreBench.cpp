// The key-value store's reads in a frame when the file has not changed: the
// banner scaler's three reads, each frame, with the once-a-frame look at
// the file. The frame itself (an empty director tick) is measured alone
// with no reads, so the reads' share is the difference.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "testing/TempFolder.h"

namespace {

// A writable folder holding the Java side's three keys and the game's one.
class StoreFolder {
public:
    StoreFolder() {
        folder_.write(engine::KeyValueStore::kFileName, R"(<?xml version="1.0"?>
<userDefaultRoot>
  <entry key="banner_pos_top" type="bool" value="false" />
  <entry key="rectads" type="bool" value="false" />
  <entry key="scaleRate" type="float" value="0.85" />
  <entry key="viewScale" type="bool" value="true" />
</userDefaultRoot>
)");
        engine::FileUtils::instance().setWritablePath(folder_.path());
        engine::KeyValueStore::instance().reload();
    }

private:
    TempFolder folder_;
};

// Arg: the reads a frame (0: the frame alone).
void BM_StoreReadsOfAnUnchangedFrame(benchmark::State& state) {
    StoreFolder folder;
    engine::Director& director = engine::Director::instance();
    director.reset();
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const bool reads = state.range(0) > 0;
    const unsigned long long parses = store.parseCount();
    for (auto _ : state) {
        director.mainLoopTick(1.f / 60);
        if (reads) {
            benchmark::DoNotOptimize(store.getBool("viewScale"));
            benchmark::DoNotOptimize(store.getBool("banner_pos_top"));
            benchmark::DoNotOptimize(store.getFloat("scaleRate"));
        }
    }
    if (store.parseCount() != parses) state.SkipWithError("the unchanged file was parsed again");
    state.counters["reads"] = static_cast<double>(state.range(0));
    director.reset();
}
BENCHMARK(BM_StoreReadsOfAnUnchangedFrame)->Arg(0)->Arg(3);

}  // namespace
