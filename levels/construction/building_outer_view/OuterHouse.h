// The house of level 2 seen from outside: every node of the scene and the
// state of the storey being finished, shared by the level and its tools.
//
// Three storeys stand one above the other in `content`, which scrolls so
// that the storey being worked on fills the board. The hint layer lives in
// `content` too, so every hint point is a content point. Tables are indexed
// from 1, as the storeys, tools and openings are numbered.
#pragma once

#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/ToolPanel.h"

namespace building_outer_view {

using engine::Vec2;
using levelkit::Slots;

constexpr int kStoreys = 3;
constexpr int kWindowStoreys = 2;  // storey 3 has no doors or windows to fit
constexpr int kMaxOpenings = 3;
constexpr int kPathRows = 15;  // each storey's cut path: a grid of 15 rows of 15 points
constexpr int kPathPoints = 15;

// The tools of the tool panel, in the order of their turns.
enum Tool : int { kWoodSheet = 1, kCutter = 2, kBrush = 3, kRoof = 4, kPipe = 5, kGrass = 6 };
constexpr int kTools = 6;
constexpr int kAllDone = 7;  // nextTool once the grass is placed

struct OuterHouse {
    // --- the storey being worked on ----------------------------------------------
    int storey = 1;
    int nextTool = 1;
    int selectedTool = 0;
    int selectedPiece = 0;
    bool isDragging = false;
    Vec2 dragStart;
    int cutRow = 0;
    int cutPoint = 0;
    int placedWindows = 0;
    Slots<int, kStoreys> windowCounts;
    Slots<Vec2, kStoreys> scrollPositions;  // unscaled
    Slots<Vec2, kStoreys> cutterRest;       // the rest are content points
    Slots<Vec2, kStoreys> brushRest;
    Slots<Vec2, kStoreys> sweepStart;
    Slots<Vec2, kStoreys> sweepEnd;
    Slots<Slots<Slots<Vec2, kPathPoints>, kPathRows>, kStoreys> cutPaths;

    // --- nodes --------------------------------------------------------------------
    engine::Layer* content = nullptr;
    engine::Layer* toolPanel = nullptr;
    engine::Layer* windowPanel = nullptr;
    levelkit::ToolPanel toolPanelSlide;  // the two panels' slides
    levelkit::ToolPanel windowPanelSlide;
    engine::Sprite* flyingTool = nullptr;
    Slots<engine::Sprite*, 2> backgrounds;  // backgrounds[1] carries the delayed voices
    Slots<engine::Sprite*, 2> houses;
    Slots<engine::Sprite*, kStoreys> woodSheets;
    Slots<engine::Sprite*, kStoreys> cutWood;
    Slots<engine::ProgressTimer*, kStoreys> wallColours;
    Slots<engine::Sprite*, kWindowStoreys> roofs;
    engine::Sprite* doorFrame = nullptr;
    Slots<Slots<engine::Sprite*, kMaxOpenings>, kStoreys> windowHints;
    Slots<Slots<engine::Sprite*, kMaxOpenings>, kWindowStoreys> windows;
    engine::Sprite* grass = nullptr;
    engine::Sprite* pipe = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* toolPanelBg = nullptr;
    Slots<engine::Sprite*, kTools> panelTools;
    engine::Sprite* windowPanelBg = nullptr;
    Slots<Slots<engine::Sprite*, kMaxOpenings>, kWindowStoreys> windowPieces;

    bool validStorey() const { return storey >= 1 && storey <= kStoreys; }
    bool windowStorey() const { return storey >= 1 && storey <= kWindowStoreys; }
};

}  // namespace building_outer_view
