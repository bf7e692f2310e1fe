// Level 2, second scene: the house seen from outside, three storeys. For
// each storey the child takes the tools of the sliding panel in turn: a
// wood sheet covers its front, the cutter cuts the openings, the colour
// brush paints the wood; then, on storeys 1 and 2, the roof goes on and the
// doors and windows are dragged into their openings, and on storey 3 the
// pipe and the grass follow the paint. The grass completes level 2.
//
// The scene is reached only from the inside of the house (BuildingBasement)
// and is not in the level table; the completion popup's replay opens level
// 2 again from its first storey. Its hint layer lives in the scrolling
// content, so every hint point is a content point.
#pragma once

#include "app/LevelFacts.h"
#include "levels/construction/building_outer_view/OuterHouse.h"
#include "levels/construction/building_outer_view/Tools.h"
#include "levels/kit/LevelScene.h"

class BuildingOuterView : public levelkit::LevelScene<BuildingOuterView, app::kOutsideView> {
public:
    BuildingOuterView() = default;

    building_outer_view::OuterHouse house;

    // Starts storey `storey` (the member is set to it already).
    void showNextStorey(int storey);
    // Makes panel tool `tool` pulse; "paint the walls.mp3" when the brush is
    // the next tool.
    void showToolHint(int tool);
    void entryToolPanel();
    void exitToolPanel();
    void entryWindowPanel();
    void exitWindowPanel();
    void EntrySound();
    // The repeating timer of the cutter, every 0.5 s while it cuts.
    void cutterEffect() { tools.cutStep(); }
    // 1.5 s after a storey's last window: the next storey.
    void nextStoreyLater();

    // A voice or step run later on backgrounds[1].
    void later(float delay, std::function<void()> step);

private:
    engine::Node* hintParent() override;
    bool buildRoom() override;
    void touchBegan(Vec2 p) override;
    void touchMoved(Vec2 p) override;
    void touchEnded(Vec2 p) override;
    Vec2 inContent(Vec2 levelPoint) const;

    building_outer_view::Tools tools{*this};
};
