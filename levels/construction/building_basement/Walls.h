// The wall stage of a storey: the rough frame and the cement floor from the
// tool panel, then, on storeys 1 to 3, row after row a cement line laid
// with the shovel and a brick course; after the last course the cement
// machine comes (Machine), on the terrace the roof follows the floor (Roof).
#pragma once

#include "engine/Types.h"
#include "levels/kit/Stages.h"

class BuildingBasement;

namespace building_basement {

class Walls : public levelkit::Stage {
public:
    explicit Walls(BuildingBasement& level) : level_(level) {}

    // A touch began in the wall stage: a panel tool, then the pipe or the
    // shovel under the finger.
    void pick(engine::Vec2 p) override;
    // The dragged pipe or shovel follows the finger and is tested on its
    // target.
    void drag(engine::Vec2 p) override;
    // A drag that missed: the pipe or the shovel goes back.
    void missed() override;

private:
    // What each panel tool does, one row a tool.
    struct Row;
    static const Row* rowOf(int tool);

    void pickPanelTool(engine::Vec2 p);
    void pickDragTool(engine::Vec2 p);
    void putUpFrame();
    void slidePipeIn();
    void takeShovel();
    void throwBricks();
    void grabPipe(engine::Vec2 p);
    void grabShovel(engine::Vec2 p);
    void pipeMissed();
    void shovelMissed();
    void pourFloor(engine::Vec2 p);
    void carryCement(engine::Vec2 p);
    void floorDone();
    void lineDone();
    void afterLine();
    // The tool's pulse stops and it is back at its full size.
    void stopPulse(int tool);
    // Panel tool `tool` is spent: it turns translucent and stops pulsing
    // (it may still pulse when taken before the storey's scroll has ended,
    // which gives the tool due then a second pulse).
    void spend(int tool);

    BuildingBasement& level_;
};

}  // namespace building_basement
