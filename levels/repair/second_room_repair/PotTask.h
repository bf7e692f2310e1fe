// Level 6, task 3: the plant pot. The child drags the old plant into a
// bucket, which is carried off; fills a shovel at the first clay bucket and
// empties it into the pot; plants the new plant that slides in; and waters
// it with a jug, which answers to a touch anywhere.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

class PotTask : public LivingRoomTask {
public:
    explicit PotTask(Sprite* pot);

private:
    bool build() override;

    void plantInBucket();
    void fillShovel();
    void emptyShovel();
    void plantNewPlant();
    void water();

    Sprite* potSoil = nullptr;
    // The old plant; once in the bucket the same sprite waits hidden in the
    // pot as the planted plant.
    Sprite* plant = nullptr;
    Sprite* newPlant = nullptr;
    levelkit::Slots<Sprite*, 3> bucket;  // back, the plant in it, front
    levelkit::Slots<Sprite*, 3> clay;
    Sprite* shovel = nullptr;
    Sprite* shovelLoad = nullptr;
    Sprite* jug = nullptr;
    Sprite* jugWater = nullptr;
};

}  // namespace second_room_repair
