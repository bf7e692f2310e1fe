// The house of level 2 seen from inside: every node of the scene and the
// state of the storey being built, shared by the level and its stages
// (walls, cement machine, furniture, roof).
//
// Storeys 1 to 4 stand one above the other in `content`, which is moved down
// so that the storey being built fills the board. Tables are indexed from 1,
// as the storeys, rows and pieces are numbered.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/ToolPanel.h"

namespace building_basement {

using engine::Vec2;
using levelkit::Slots;

constexpr int kStoreys = 4;
constexpr int kWallStoreys = 3;  // storey 4, the terrace, has no wall rows
constexpr int kMaxRows = 4;      // cement lines of a storey
constexpr int kMaxCourses = 5;   // brick courses: storey 3 shows a fifth with its last row
constexpr int kMaxPieces = 7;    // furniture pieces of a storey
constexpr int kSplashes = 4;
constexpr int kRoofPieces = 2;  // lower and upper pieces each

// The panel tools of the wall stage.
enum Tool : int { kFrame = 1, kPipe = 2, kShovel = 3, kBricks = 4 };
constexpr int kTools = 4;

struct House {
    // --- the storey being built ---------------------------------------------
    int storey = 1;
    // Wall stage: the panel tool in hand (set back to the shovel when the
    // flying bricks land). Furniture stage: the number of the picked piece.
    int selectedTool = 0;
    int wallStep = 1;  // odd: a cement line is next; even: a brick course
    int wallRow = 1;
    int subStage = 0;  // step of the machine or the roof stage
    int nextTool = 1;
    Slots<int, kWallStoreys> rowsPerStorey;
    int placedObjects = 0;
    Slots<int, kStoreys> requiredObjects;  // 0 until the first furniture stage
    bool isDragging = false;
    Vec2 dragStart;
    float throwDelay = 0;
    Slots<Vec2, kStoreys> scrollPositions;
    Slots<Slots<Vec2, kSplashes>, kWallStoreys> splashPoints;  // content coordinates
    Slots<Vec2, kSplashes> cranePiecePoints;                   // crane coordinates

    // --- the level layer's own children ---------------------------------------
    engine::Layer* content = nullptr;
    engine::Sprite* worker = nullptr;
    engine::Layer* toolPanel = nullptr;
    levelkit::ToolPanel toolPanelSlide;  // the tool panel's slides
    engine::Sprite* toolPanelBg = nullptr;
    Slots<engine::Sprite*, kTools> panelTools;
    engine::Sprite* cementPipe = nullptr;
    engine::Sprite* cementBag = nullptr;
    engine::Sprite* singleCementBag = nullptr;
    engine::Sprite* machineBack = nullptr;
    engine::Sprite* machineCement = nullptr;
    engine::Sprite* machineFront = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* bowlCement = nullptr;
    engine::Sprite* bowlFront = nullptr;
    levelkit::ToolPanel bowlSlide;  // the bowl's three sprites slide together
    engine::Sprite* shovel = nullptr;
    engine::Sprite* flyingBricks = nullptr;
    engine::Sprite* waterBucket = nullptr;
    engine::ParticleSystem* cementParticles = nullptr;
    engine::ParticleSystem* bagPourParticles = nullptr;
    engine::ParticleSystem* shovelPourParticles = nullptr;

    // --- children of content ---------------------------------------------------
    // backgrounds[1] carries the delayed steps; backgrounds[2] is the input lock.
    Slots<engine::Sprite*, 2> backgrounds;
    engine::ProgressTimer* groundDig = nullptr;
    engine::ProgressTimer* basementDig = nullptr;
    Slots<engine::Sprite*, kStoreys> slabs;  // storeys 3 and 4 only
    Slots<engine::Sprite*, kStoreys> slabFronts;
    Slots<engine::Sprite*, kStoreys> frameRods;
    Slots<engine::Sprite*, kStoreys> cementFloors;
    Slots<Slots<engine::ProgressTimer*, kMaxRows>, kWallStoreys> cementLines;
    Slots<Slots<engine::Sprite*, kMaxCourses>, kWallStoreys> brickRows;
    Slots<engine::Sprite*, kSplashes> splashes;
    Slots<engine::ProgressTimer*, kWallStoreys> wallPlasters;
    Slots<engine::ProgressTimer*, kWallStoreys> rightWalls;  // storeys 2 and 3 only
    Slots<engine::ProgressTimer*, kWallStoreys> leftWalls;
    Slots<engine::ProgressTimer*, kWallStoreys> rightWallPlasters;
    Slots<engine::ProgressTimer*, kWallStoreys> leftWallPlasters;
    engine::Sprite* throwShovel = nullptr;
    engine::Sprite* flyingSplash = nullptr;
    engine::Sprite* topFloor = nullptr;
    engine::Sprite* topWall = nullptr;
    engine::Sprite* greenWall = nullptr;
    engine::Sprite* cutHint = nullptr;
    Slots<engine::Sprite*, kRoofPieces> bottomRoofs;
    Slots<engine::Sprite*, kRoofPieces> topRoofs;
    engine::Sprite* topWindow = nullptr;
    engine::Sprite* roofAngles = nullptr;
    engine::Sprite* topLight = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* crane = nullptr;
    engine::Sprite* craneLoad = nullptr;  // its tag: the number of the roof piece it carries
    engine::Sprite* craneFront = nullptr;

    // --- the furniture stage (made when the first one starts) -----------------
    engine::Layer* furniturePanel = nullptr;
    levelkit::ToolPanel furniturePanelSlide;  // no slide until the panel is made
    engine::Sprite* furniturePanelBg = nullptr;
    Slots<engine::Sprite*, kMaxPieces> furnitureObjects;
    engine::Sprite* dragCopy = nullptr;
    Slots<Slots<engine::Sprite*, kMaxPieces>, kStoreys> furnitureSlots;
    Slots<engine::Color3B, kMaxPieces> savedColours;

    // The storey's wall rows, or 0 on the terrace.
    int rows() const { return storey <= kWallStoreys ? rowsPerStorey[storey] : 0; }
    bool wallStorey() const { return storey >= 1 && storey <= kWallStoreys; }
};

// Bar progress sprites of the house fill from the left edge to the right.
engine::ProgressTimer* makeBar(const char* picture);

}  // namespace building_basement
