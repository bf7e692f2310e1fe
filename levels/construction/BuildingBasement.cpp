/*
 * Runs a building level storey by storey. buildRoom registers the stages and builds the house, and
 * showNextStorey resets the progress, scrolls to the storey and puts the props back at their
 * starts. Touches go to whichever stage is current, and reach moves the stages on when something
 * has been achieved. Nearly all state lives in `house`, above all isDragging, which decides
 * whether moves and releases are passed on.
 */
#include "levels/construction/BuildingBasement.h"

#include "app/SceneFlow.h"
#include "engine/Act.h"
#include "levels/construction/BuildingOuterView.h"
#include "levels/construction/HousePanels.h"
#include "levels/construction/building_basement/HouseBuild.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Marks.h"
#include "services/Hint.h"

using building_basement::House;
using engine::Vec2;

namespace {

constexpr const char* kEntryVoice = "1_construct rough framing.mp3";
constexpr float kEntryVoiceDelay = 0.5f;
constexpr const char* kNextFloorVoice = "let us construct the next floor now.mp3";
constexpr const char* kRoofVoice = "all floors are ready. now let us build the rooof.mp3";
constexpr const char* kAddCementVoice = "2_add cement.mp3";

// A storey's start: the scroll waits, moves, then the tool hint; the panel
// comes in after a while.
constexpr float kScrollWait = 0.5f;
constexpr float kScrollTime = 1.f;
// Equal to the scroll's wait and travel, 0.5 + 1 s, so the panel starts in as the storey comes to
// rest.
constexpr float kPanelEntryDelay = 1.5f;
constexpr float kAddCementDelay = 1.f;

// Where the stage props stand at a storey's start.
constexpr Vec2 kPipeAway{1779, 152};
constexpr Vec2 kBagAway{-451, 126};
constexpr Vec2 kMachineBackAway{1749, 207};
constexpr Vec2 kMachineCementSpot{717, 219};
constexpr Vec2 kMachineFrontAway{1711, 210};
constexpr Vec2 kShovelRest{412, 141};
constexpr Vec2 kBucketRest{449, 150};

// The cement bowl's three sprites: where they stand in and out, and how
// they slide (each stops what it runs first).
constexpr Vec2 kBowlIn[] = {{190, 134}, {192, 50}, {185, 101}};
// The same heights with x negated, so the bowl moves sideways only: the first sprite goes from 190
// to -190.
constexpr Vec2 kBowlOut[] = {{-190, 134}, {-192, 50}, {-185, 101}};
constexpr levelkit::PanelSlide kBowlSlide{1.f, levelkit::Ease::BackOut, levelkit::Ease::BackIn,
                                          true};

}  // namespace

// The order matters: the stages are registered before showNextStorey enters one through reach, and
// the bowl's slide is made after buildHouse because it takes the bowl sprites from the house. If
// the house can't be built, the method stops before any storey starts.
bool BuildingBasement::buildRoom() {
    using building_basement::Part;
    stages_.add(Part::Walls, walls);
    stages_.add(Part::Machine, machine);
    stages_.add(Part::Furniture, furniture);
    stages_.add(Part::Roof, roof);
    House& h = house;
    h.storey = 1;
    h.wallStep = 1;
    h.wallRow = 1;
    h.nextTool = 1;
    if (!building_basement::buildHouse(*this, h)) return false;
    h.bowlSlide = levelkit::ToolPanel({{h.bowlBack, pt(kBowlIn[0]), pt(kBowlOut[0])},
                                       {h.bowlCement, pt(kBowlIn[1]), pt(kBowlOut[1])},
                                       {h.bowlFront, pt(kBowlIn[2]), pt(kBowlOut[2])}},
                                      kBowlSlide);
    showNextStorey(h.storey);
    scheduleOnce(&BuildingBasement::EntrySound, kEntryVoiceDelay);
    return true;
}

void BuildingBasement::EntrySound() {
    levelkit::playOnce(kEntryVoice);
}

// Starts a storey from scratch. A number without a scroll position is ignored before anything is
// reset, so progress stays as it was.
void BuildingBasement::showNextStorey(int storey) {
    House& h = house;
    if (!h.scrollPositions.holds(storey)) return;
    h.placedObjects = 0;
    h.wallStep = 1;
    h.wallRow = 1;
    h.nextTool = 1;
    h.subStage = 0;
    h.selectedTool = 0;

    // Storey 1 has no voice here, as buildRoom schedules the entry voice for it.
    if (storey == 2 || storey == 3) levelkit::playOnce(kNextFloorVoice);
    if (storey == 4) levelkit::playOnce(kRoofVoice);

    // The tool is looked up when the scroll has ended, 1.5 s from now, so the hint follows
    // nextTool as it is then.
    h.content->runAction(act::seq(act::wait(kScrollWait),
                                  act::moveTo(kScrollTime, h.scrollPositions[storey]),
                                  act::call([this] { showToolHint(house.nextTool); })));
    scheduleOnce(&BuildingBasement::entryToolPanel, kPanelEntryDelay);

    for (engine::Sprite* tool : h.panelTools) tool->setOpacity(levelkit::kAvailable);
    // Comes after the counters are reset, so the stage entered here finds the new storey's values.
    reach(building_basement::Moment::StoreyStarts);
    for (int k = 1; k <= building_basement::kSplashes; ++k)
        if (h.splashPoints.holds(storey)) h.splashes[k]->setPosition(h.splashPoints[storey][k]);
    resetStoreyProps();

    // The slabs of storeys 3 and 4 are revealed when their own storey begins, and nothing here
    // hides them again.
    if (h.slabs.holds(storey) && (storey == 3 || storey == 4)) {
        h.slabs[storey]->setVisible(true);
        h.slabFronts[storey]->setVisible(true);
    }
    // Scale 0 takes the shovel and the bricks out of view in the panel for the roof.
    if (storey == 4) {
        h.panelTools[building_basement::kShovel]->setScale(0);
        h.panelTools[building_basement::kBricks]->setScale(0);
    }
}

// Returns the props to their starting look, undoing what the last storey left in position, scale,
// texture and opacity. The bowl goes to the same out spots that its slide uses, so the next slide
// in starts from there.
void BuildingBasement::resetStoreyProps() {
    House& h = house;
    h.cementPipe->setPosition(pt(kPipeAway));
    h.cementBag->setPosition(pt(kBagAway));
    h.cementBag->setScale(sx, sy);
    h.cementBag->setVisible(true);
    h.machineBack->setPosition(pt(kMachineBackAway));
    h.machineCement->setPosition(pt(kMachineCementSpot));
    // This sprite already stands at its working spot, unlike the machine's back and front, so
    // opacity 0 is what hides it.
    h.machineCement->setOpacity(0);
    h.machineFront->setPosition(pt(kMachineFrontAway));
    h.bowlBack->setPosition(pt(kBowlOut[0]));
    h.bowlCement->setPosition(pt(kBowlOut[1]));
    h.bowlCement->setScale(sx, sy);
    h.bowlFront->setPosition(pt(kBowlOut[2]));
    h.shovel->setTexture("BB_Shovel1.png");
    h.shovel->setScale(0);
    h.shovel->setPosition(pt(kShovelRest));
    h.shovel->setOpacity(levelkit::kAvailable);
    h.waterBucket->setScale(0);
    h.waterBucket->setPosition(pt(kBucketRest));
    h.waterBucket->setTexture("BB_WaterBucket.png");
    h.cementParticles->stopSystem();
    h.bagPourParticles->stopSystem();
    h.shovelPourParticles->stopSystem();
}

// Pulses the tool at once and checks for the cement voice 1 s later. The check reads nextTool at
// that moment, so a player who has moved on from the pipe by then doesn't hear it.
void BuildingBasement::showToolHint(int tool) {
    House& h = house;
    if (!h.panelTools.holds(tool)) return;
    house::pulseTool(h.panelTools[tool], sx, sy);
    later(kAddCementDelay, [this] {
        if (house.nextTool == building_basement::kPipe) levelkit::playOnce(kAddCementVoice);
    });
}

void BuildingBasement::entryToolPanel() {
    house.toolPanelSlide.slideIn();
}

void BuildingBasement::exitToolPanel() {
    house.toolPanelSlide.slideOut();
}

void BuildingBasement::entryHouseToolPanel() {
    house.furniturePanelSlide.slideIn();
}

void BuildingBasement::exitHouseToolPanel() {
    house.furniturePanelSlide.slideOut();
}

void BuildingBasement::entryCementBowl() {
    house.bowlSlide.slideIn();
}

void BuildingBasement::exitCementBowl() {
    house.bowlSlide.slideOut();
}

// The next part depends on both the current part and the moment, so callers report what happened
// and don't choose the stage themselves.
void BuildingBasement::reach(building_basement::Moment moment) {
    stages_.enter(building_basement::partAfter(stages_.current(), moment));
}

// The second background carries the input hold set by toolTouchEnd; a touch that begins during its
// 0.5 s picks nothing.
void BuildingBasement::touchBegan(Vec2 p) {
    if (levelkit::isInputHeld(house.backgrounds[2])) return;
    stages_.now().pick(p);
}

void BuildingBasement::touchMoved(Vec2 p) {
    if (!house.isDragging) return;
    stages_.now().drag(p);
}

// The stage gets the release first. If it ends the drag there, toolTouchEnd finds isDragging false
// and the miss isn't reported.
void BuildingBasement::touchEnded(Vec2 p) {
    // Only the roof tests where the finger lets go.
    if (house.isDragging) stages_.now().release(p);
    toolTouchEnd();
}

// Handles a drag that is still open as a miss. The flag is cleared before missed runs, so a
// repeated call does nothing.
void BuildingBasement::toolTouchEnd() {
    House& h = house;
    if (!h.isDragging) return;
    levelkit::holdInput(h.backgrounds[2], 0.5f);
    h.isDragging = false;
    stages_.now().missed();
}

void BuildingBasement::redirToOutside() {
    fadeToScene(BuildingOuterView::createScene());
}

// Runs the step as an action on the first background, apart from the scroll that runs on the
// content. Several delayed steps can wait side by side, but stopping that sprite's actions would
// drop them all.
void BuildingBasement::later(float delay, std::function<void()> step) {
    house.backgrounds[1]->runAction(act::seq(act::wait(delay), act::call(std::move(step))));
}

void BuildingBasement::hideHand() {
    hint->HideHandHint();
}

// The result includes the content's current scroll, so it holds only until the content moves: with
// the content shifted by -300 and nothing scaled, y 500 comes out as 200.
Vec2 BuildingBasement::onScreen(Vec2 contentPoint) const {
    return house.content->convertToWorldSpace(contentPoint);
}

// Goes through world space because the level and the content have separate coordinate systems;
// this takes the scroll back out of a point given in level coordinates.
Vec2 BuildingBasement::inContent(Vec2 levelPoint) const {
    return house.content->convertToNodeSpace(convertToWorldSpace(levelPoint));
}
