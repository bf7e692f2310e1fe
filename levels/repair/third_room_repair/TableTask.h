// Level 7, task 5: insects live under the table. The child drags the spray
// bottle onto the table top; 5 s later five insects jump out and crawl over
// the table for ever, each along its own path, until the child taps them
// one by one.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/third_room_repair/TerraceTask.h"

namespace third_room_repair {

class TableTask : public TerraceTask {
public:
    static constexpr int kInsects = 5;

    explicit TableTask(Sprite* table);

    int insectsKilled() const { return killed_; }

private:
    bool build() override;
    void showOpeningHint() override;

    void spray();
    void showBugs();
    void crawl(int insect);
    void kill(int insect);

    levelkit::Slots<Sprite*, kInsects> insects;
    Sprite* tableTop = nullptr;
    Sprite* bottle = nullptr;
    Sprite* cloud = nullptr;
    bool sprayed_ = false;
    int killed_ = 0;
};

}  // namespace third_room_repair
