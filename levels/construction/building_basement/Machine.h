// The cement machine of storeys 1 to 3, after their last brick course: the
// child drags a bag of cement and a bucket of water into the machine, which
// mixes; carries three shovel loads into the bowl and one onto the wall;
// the scene then throws four splashes onto the wall, the worker plasters it
// and the storey's furniture stage begins.
#pragma once

#include "engine/Types.h"
#include "levels/kit/Stages.h"

class BuildingBasement;

namespace engine {
class Sprite;
}

namespace building_basement {

struct House;

class Machine : public levelkit::Stage {
public:
    // The steps of the stage (the house's subStage).
    enum Step : int { kBag = 0, kWater = 1, kIntoBowl = 2, kOntoWall = 3 };

    explicit Machine(BuildingBasement& level) : level_(level) {}

    // The machine and the bowl roll in.
    void start();
    void mix();
    void stopMixing();

    void pick(engine::Vec2 p) override;
    void drag(engine::Vec2 p) override;
    void missed() override;

private:
    // What each step's piece does, one row a step.
    struct Row;
    static const Row* rowOf(int step);

    void takeBag(engine::Vec2 p);
    void takeBucket(engine::Vec2 p);
    void takeShovel(engine::Vec2 p);
    // The held piece has reached `target`, or the storey's plaster point
    // when `target` is null.
    bool reaches(const engine::Sprite* held, engine::Sprite* House::*target) const;
    void bagMissed();
    void bucketMissed();
    void shovelMissedIntoBowl();
    void shovelMissedOntoWall();
    void dropBag();
    void pourWater();
    // The shovel is let go and takes a load: its sound comes a little
    // later.
    engine::Sprite* loadShovel();
    void scoopFromMachine();
    void pourIntoBowl();
    void fillBowl();
    void scoopFromBowl();
    void throwOntoWall();
    void plasterWall();
    void plasterDone();
    engine::Vec2 plasterOnScreen() const;

    BuildingBasement& level_;
};

}  // namespace building_basement
