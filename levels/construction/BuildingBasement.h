// Level 2, first scene: the house raised storey by storey, seen from inside.
// Every storey gets its rough frame and cement floor from the tool panel on
// the right; storeys 1 to 3 then get walls of cement lines and brick courses
// and their plaster from the cement machine, storey 4 (the terrace) its roof
// from the board cutter and the crane; last, each storey is furnished from a
// second sliding panel. One second after the terrace's last piece of
// furniture the scene hands over to the outside view (BuildingOuterView),
// which completes the level.
//
// This class runs the storeys, the panels and the routing of the touches;
// each stage is a class of its own in building_basement/, a levelkit::Stage,
// and building_basement/HouseStages.h says which one takes the touches.
#pragma once

#include <functional>

#include "levels/construction/building_basement/Furniture.h"
#include "levels/construction/building_basement/House.h"
#include "levels/construction/building_basement/HouseStages.h"
#include "levels/construction/building_basement/Machine.h"
#include "levels/construction/building_basement/Roof.h"
#include "levels/construction/building_basement/Walls.h"
#include "levels/kit/LevelScene.h"
#include "levels/kit/Stages.h"

class BuildingBasement : public levelkit::LevelScene<BuildingBasement, 2> {
public:
    BuildingBasement() = default;

    building_basement::House house;

    // --- the storey flow -----------------------------------------------------
    // The house has come to `moment`: the part that takes the touches from
    // now on is the one after it (partAfter).
    void reach(building_basement::Moment moment);
    building_basement::Part part() const { return stages_.current(); }
    // Starts storey `storey` (the member is set to it already).
    void showNextStorey(int storey);
    // Makes panel tool `tool` pulse; 1 s later "2_add cement.mp3" if the
    // pipe is the next tool then.
    void showToolHint(int tool);
    void entryToolPanel();
    void exitToolPanel();
    void entryHouseToolPanel();
    void exitHouseToolPanel();
    void entryCementBowl();
    void exitCementBowl();
    // A drag that missed its target: the thing goes back, and the stage's
    // hint shows again where the stage has one.
    void toolTouchEnd();
    void EntrySound();

    // --- timer targets of the stages --------------------------------------------
    void showMachine() { machine.start(); }
    void animCementInMachine() { machine.mix(); }
    void stopCementInMachine() { machine.stopMixing(); }
    void createHouseHoldObj(int storey) { furniture.start(storey); }
    // The terrace's floor is poured: the roof stage begins.
    void startRoof() { roof.start(); }
    void redirToOutside();

    // --- helpers the stages share --------------------------------------------------
    // A step run later on backgrounds[1] (it never locks input).
    void later(float delay, std::function<void()> step);
    void hideHand();
    // A point of content on the screen, and back.
    Vec2 onScreen(Vec2 contentPoint) const;
    Vec2 inContent(Vec2 levelPoint) const;

private:
    bool buildRoom() override;
    void touchBegan(Vec2 p) override;
    void touchMoved(Vec2 p) override;
    void touchEnded(Vec2 p) override;
    void resetStoreyProps();

    building_basement::Walls walls{*this};
    building_basement::Machine machine{*this};
    building_basement::Furniture furniture{*this};
    building_basement::Roof roof{*this};
    levelkit::Stages<building_basement::Part, building_basement::kParts> stages_;
};
