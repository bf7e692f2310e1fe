// Level 13, the spiders: four spiders crawl up and down their threads in
// front of a web, with random timing, from the moment the level is built.
// A tap kills every spider under the finger; once all four are dead the
// duster comes in and rubs the web away.
#pragma once

#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"
#include "levels/kit/Basics.h"

namespace third_floor_cleaning {

class SpiderTask : public TerraceTask {
public:
    static constexpr int kSpiders = 4;
    static constexpr int kKilled = 50;  // a killed spider's tag

    explicit SpiderTask(Sprite* spider) { setRoomObjects({spider}); }

private:
    bool build() override;
    void addRules();
    void crawl(int n);
    void kill(int n);
    bool allKilled() const;

    Sprite* net = nullptr;
    levelkit::Slots<Sprite*, kSpiders> spiders;
    levelkit::Slots<Sprite*, kSpiders> threads;
};

}  // namespace third_floor_cleaning
