// The terrace's roof, after its floor: the child drags the board cutter to
// the marked corner twice, and each time the cutter runs along the outline
// of the roof board by itself; the crane then brings the four roof pieces,
// which the child drags to their places, and the terrace's furniture stage
// begins.
#pragma once

#include "engine/Types.h"
#include "levels/kit/Stages.h"

class BuildingBasement;

namespace building_basement {

class Roof : public levelkit::Stage {
public:
    // The steps of the stage (the house's subStage).
    enum Step : int {
        kFirstCut = 0,
        kSecondCut = 1,
        kLowerPieces = 2,
        kUpperPieces = 3,
        kDone = 4
    };

    explicit Roof(BuildingBasement& level) : level_(level) {}

    void start();
    void pick(engine::Vec2 p) override;
    void drag(engine::Vec2 p) override;
    // The finger lifts with the crane's load: tested on the roof pieces.
    void release(engine::Vec2 p) override;
    void missed() override;

private:
    // What each step's piece does, one row a step.
    struct Row;
    static const Row* rowOf(int step);

    void takeCutter(engine::Vec2 p);
    void takeLoad(engine::Vec2 p);
    void moveCutter(engine::Vec2 p);
    void moveLoad(engine::Vec2 p);
    void cut();
    void firstCutDone();
    void secondCutDone();
    void placed(int piece);

    BuildingBasement& level_;
};

}  // namespace building_basement
