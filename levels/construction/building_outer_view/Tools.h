// What the outside view's tools do once picked: the wood sheet, roof, pipe
// and grass jump from the finger onto the house; the cutter, dragged onto
// the first opening, cuts every opening of the storey on a 0.5 s timer; the
// colour brush paints the storey's wood in 10 s; the doors and windows are
// dragged from the window panel into their openings. The grass completes
// level 2.
#pragma once

#include "engine/Types.h"

namespace engine {
class Sprite;
}

class BuildingOuterView;

namespace building_outer_view {

class Tools {
public:
    explicit Tools(BuildingOuterView& level) : level_(level) {}

    // The pick action of panel tool `tool`, at the level point `p`.
    void picked(int tool, engine::Vec2 p);
    // The cutter, the brush or a window piece follows the finger.
    void drag(engine::Vec2 levelPoint, engine::Vec2 contentPoint);
    // A drag that missed: the thing goes back, no hint.
    void missed();
    // One tick of the cutter's timer.
    void cutStep();
    // The picture a slide-in tool drags across the house (the cutter, the
    // brush), or null for a tool that jumps onto the house.
    engine::Sprite* dragged(int tool) const;

private:
    // What each panel tool does, one row a tool.
    struct Row;
    static const Row* rowOf(int tool);

    void jump(const Row& row, int tool, engine::Vec2 p);
    void woodLanded();
    void roofLanded();
    void pipeLanded();
    void bringIn(engine::Sprite* tool, engine::Vec2 rest);
    void dropCutter();
    void endCut(float exitDistance, engine::Vec2 from);
    void cutDone();
    void dropBrush();
    void paintDone();
    void placeWindow(int piece);
    void complete();

    BuildingOuterView& level_;
};

}  // namespace building_outer_view
