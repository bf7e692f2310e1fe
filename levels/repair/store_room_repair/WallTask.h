// Level 4, task 4: the wall. The scraper scrapes the crack out (dust flies
// while it is held), the shovel fetches cement and spreads it as plaster,
// and the brush, dipped in the bucket, paints the patch. The tool in hand
// and the marks of the tools and the wall say what a move does.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

namespace store_room_repair {

class WallTask : public levelkit::Task {
public:
    enum Tool : int { kScraper = 1, kShovel, kBrush };

    // The crack is gone from the room once the wall is mended.
    explicit WallTask(Sprite* crackObject) {
        setRoomObjects({crackObject});
        setDonePicture(nullptr);
    }

private:
    bool build() override;
    void showOpeningHint() override;

    void scrape();
    void loadShovel();
    void spread();
    void dipBrush();
    void paint();

    Sprite* crack = nullptr;
    Sprite* plaster = nullptr;
    engine::ProgressTimer* plasterBar = nullptr;
    engine::ProgressTimer* paintBar = nullptr;
    levelkit::Slots<Sprite*, 3> tools;
    engine::ParticleSystem* scraperDust = nullptr;
    Sprite* cement = nullptr;
    Sprite* bucket = nullptr;
    // The loaded shovel has started its sweep along the wall, its last
    // action: it is not taken again.
    bool sweepStarted = false;
};

}  // namespace store_room_repair
