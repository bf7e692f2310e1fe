/*
 * Makes the nodes of the house scene from tables of pictures and design points and keeps their
 * pointers in House, where the stages find them. buildHouse() first fills the tall content layer
 * through buildContent(), then adds the worker, the tool panel and the machine's props, and adds
 * the terrace's pieces last. Nodes with the same parent and z are drawn in the order they are
 * added, so the order of the calls is part of the picture. Much of what later steps need starts
 * hidden, at scale 0, at opacity 0, at 0 per cent or beside the board, and the code that brings it
 * in has to undo that same state.
 */
#include "levels/construction/building_basement/HouseBuild.h"

#include <string>

#include "engine/Act.h"
#include "engine/Actions.h"
#include "levels/construction/HousePanels.h"

namespace building_basement {

namespace {

using levelkit::kParkPosition;
using levelkit::PictureAt;

// --- the tall content layer ---------------------------------------------------

constexpr float kBackgroundX = 512.f;
constexpr float kBackgroundY[] = {1000.f, 2150.f};
constexpr PictureAt kGroundDig{"BV_GroundDig.png", {511, 705}};
constexpr PictureAt kBasementDig{"BV_BasementDig.png", {510, 261}};

// Storeys 3 and 4 rest on a slab of their own; its front is drawn above it.
struct SlabRow {
    // The storey is kept in the row because the list begins at storey 3; entries 1 and 2 of
    // `slabs` and `slabFronts` are not set here.
    int storey;
    PictureAt slab, front;
    // The gap of one lets the storey's rod and floor lie between slab and front. On storey 3 they
    // share z 1 with the slab but are added after it, and the front has z 2.
    int slabZ, frontZ;
};
constexpr SlabRow kSlabs[] = {
    {3, {"BB_Slab3.png", {509, 1080}}, {"BB_SlabFront3.png", {509, 1021}}, 1, 2},
    {4, {"BB_Slab4.png", {516, 1575}}, {"BB_SlabFront4.png", {519, 1515}}, 3, 4},
};

// Each storey's rough frame and its cement floor.
struct FrameRow {
    Vec2 rod, floor;
    int z;
};
constexpr FrameRow kFrames[kStoreys] = {
    {{508, 119}, {510, 128}, 0},
    {{514, 671}, {512, 704}, 0},
    {{506, 1090}, {508, 1080}, 1},
    {{505, 1584}, {517, 1574}, 3},
};

// The wall rows: cement line r, then brick course r.
constexpr const char* kCementLine = "BB_CementBricks.png";
constexpr const char* kBricks = "BB_BricksBunch.png";
constexpr float kRowScaleX = 0.95f;
struct WallRows {
    int rows;
    Vec2 lines[kMaxRows];
    int courses;
    PictureAt bricks[kMaxCourses];  // a null picture is the common brick bunch
};
// The points are content coordinates, so they climb from storey to storey: storey 3's first cement
// line at y 1156 comes to 156 once the content is moved down by 1000.
constexpr WallRows kWalls[kWallStoreys] = {
    {3,
     {{518, 231}, {514, 340}, {517, 444}},
     3,
     {{nullptr, {513, 286}}, {nullptr, {513, 390}}, {"BB_BricksLine.png", {513, 457}}}},
    {3,
     {{509, 846}, {513, 951}, {516, 1055}},
     3,
     {{nullptr, {513, 900}}, {nullptr, {514, 1005}}, {"BB_BricksBunch4.png", {514, 1110}}}},
    {4,
     {{513, 1156}, {514, 1260}, {520, 1366}, {517, 1473}},
     5,
     {{nullptr, {515, 1210}},
      {nullptr, {515, 1314}},
      {nullptr, {515, 1420}},
      {nullptr, {515, 1526}},
      {"BB_BricksLine.png", {515, 1593}}}},
};

constexpr Vec2 kSplashPoints[kWallStoreys][kSplashes] = {
    {{166, 398}, {363, 290}, {624, 408}, {811, 319}},
    {{183, 1034}, {378, 926}, {613, 1059}, {821, 937}},
    {{205, 1423}, {387, 1264}, {594, 1515}, {816, 1348}},
};
constexpr const char* kSplash = "BB_SmallCementSplash.png";

constexpr Vec2 kWallPlasters[kWallStoreys] = {{513, 359}, {516, 993}, {512, 1379}};

// The side walls of storeys 2 and 3 and their plaster.
struct SideWalls {
    // Storey 3's side walls have the z of its slab front, 2, and are added later, so they are
    // drawn over it.
    int storey, z;
    Vec2 right, left, rightPlaster, leftPlaster;
};
constexpr SideWalls kSideWalls[] = {
    {2, 0, {949, 850}, {74, 847}, {939, 851}, {84, 852}},
    {3, 2, {956, 1315}, {73, 1315}, {947, 1312}, {81, 1314}},
};

// The offset of `content` for each storey. Storey 2's floor at y 704 comes to 704 - 524 = 180, the
// terrace's at 1574 to 1574 - 1400 = 174.
constexpr Vec2 kScrollPositions[kStoreys] = {{0, 0}, {0, -524}, {0, -1000}, {0, -1400}};
constexpr Vec2 kCranePiecePoints[kSplashes] = {{61, 20}, {39, 38}, {43, 12}, {67, 47}};

constexpr PictureAt kThrowShovel{"BB_Shovel2.png", {249, 362}};
// The anchor is the pivot of the swing and the point that a position refers to, so kThrowFrom in
// Machine.cpp depends on it.
constexpr Vec2 kThrowShovelAnchor{0.7f, 0.8f};
constexpr float kFlyingSplashScale = 0.5f;

// The terrace's pieces (z 4 in content).
constexpr int kTerraceZ = 4;
constexpr PictureAt kTopFloor{"BB_TStoreyFloor.png", {513, 1574}};
constexpr PictureAt kTopWall{"BB_TStoreyWall.png", {510, 1904}};
// Stands far to the right of the board's middle at x 512, as the cutter does, so neither of them
// is hidden when it is made.
constexpr PictureAt kGreenWall{"BB_TStoreyGreenWall.png", {1845, 2020}};
constexpr PictureAt kCutHint{"BB_TStoreyCutHint.png", {511, 1894}};
constexpr PictureAt kBottomRoofs[kRoofPieces] = {{"BB_TStoreyBottomRoof1.png", {736, 1823}},
                                                 {"BB_TStoreyBottomRoof2.png", {272, 1815}}};
constexpr PictureAt kTopRoofs[kRoofPieces] = {{"BB_TStoreyTopRoof1.png", {761, 1864}},
                                              {"BB_TStoreyTopRoof2.png", {268, 1862}}};
constexpr PictureAt kTopWindow{"BB_TStoreyWindow.png", {653, 1870}};
constexpr PictureAt kRoofAngles{"BB_TStoreyAngles.png", {512, 1835}};
constexpr PictureAt kTopLight{"BB_TStoreyLight.png", {544, 1788}};
constexpr PictureAt kCutter{"BB_Cutter.png", {1544, 1633}};
constexpr PictureAt kCrane{"BB_Crane.png", {817, 2967}};
// The top centre, so the crane hangs down from its position: y 2967 is its upper edge, which comes
// to 2967 - 1400 = 1567 when the terrace is scrolled in.
constexpr Vec2 kCraneAnchor{0.5f, 1.f};
constexpr const char* kCraneLoad = "BB_TStoreyBottomRoof1.png";
constexpr float kCraneLoadScale = 0.5f;
constexpr PictureAt kCraneFront{"BB_CraneFront.png", {43, 316}};

// --- the level layer ------------------------------------------------------------

constexpr PictureAt kWorker{"BB_ManAnim1.png", {-200, 310}};
constexpr const char* kWorkerWalk[] = {"BB_ManAnim2.png", "BB_ManAnim1.png"};
constexpr float kWorkerFrame = 0.3f;

constexpr int kToolPanelZ = 2;
constexpr PictureAt kPanelBg{"BB_Panel.png", {952, 340}};
// In the order of enum Tool, from the top of the panel down: the frame at y 537, the bricks at y
// 113. The numbers in the picture names follow the same order.
constexpr Vec2 kPanelTools[kTools] = {{958, 537}, {968, 411}, {956, 275}, {955, 113}};

constexpr PictureAt kCementPipe{"BV_CementPipe1.png", {1779, 152}};
constexpr float kPipeScale = 0.8f;
constexpr PictureAt kCementBag{"BB_CementBag.png", {-451, 126}};
constexpr const char* kSingleCementBag = "BB_SingleCementBag.png";
constexpr PictureAt kMachineBack{"BB_MachineBack.png", {1749, 207}};
// The other machine pieces wait 1000 units to the right and roll in. The cement stays at its
// working place throughout and is kept out of sight by its opacity.
constexpr PictureAt kMachineCement{"BB_MachineCement1.png", {717, 219}};
constexpr PictureAt kMachineFront{"BB_MachineFront.png", {1711, 210}};
constexpr PictureAt kBowlBack{"BB_CementBowlBack.png", {-190, 134}};
constexpr PictureAt kBowlCement{"BB_Cement.png", {-192, 50}};
// The bottom centre, so the cement keeps its lower edge in place and rises as each load adds to
// its scale.
constexpr Vec2 kBowlCementAnchor{0.5f, 0.f};
constexpr PictureAt kBowlFront{"BB_CementBowlFront.png", {-185, 101}};
constexpr PictureAt kShovelAt{"BB_Shovel1.png", {412, 141}};
constexpr const char* kFlyingBricks = "BB_PanelObj4.png";
constexpr PictureAt kWaterBucket{"BB_WaterBucket.png", {449, 150}};

// The emitters, each on its own carrier.
struct Emitter {
    const char* file;
    // In the carrier's own coordinates: the emitter is its child and moves, turns and scales with
    // it.
    Vec2 spot;
    float scaleX, scaleY;  // times sx, sy
    float rotation;
};
constexpr Emitter kCementEmitter{"cement.plist", {293, 308}, 2.f, 1.5f, 0};
// The -1 mirrors the stream. The turn of -40 cancels the tilt of 40 that the bag gets in
// Machine::dropBag(), so the stream keeps its direction while the bag leans.
constexpr Emitter kBagPourEmitter{"cementPour.plist", {79, 140}, -1.f, 1.f, -40};
constexpr Emitter kShovelPourEmitter{"cementPour.plist", {9, 38}, -1.f, 1.f, 0};
constexpr float kEndless = -1.f;

// Like parked() below, hands its argument back so that it can wrap addSprite() inside an
// assignment.
engine::Sprite* hidden(engine::Sprite* s) {
    s->setVisible(false);
    return s;
}

engine::Sprite* parked(engine::Sprite* s) {
    s->setPosition(kParkPosition);
    return s;
}

// Hangs a particle system on its carrier and leaves it stopped until a stage calls resetSystem().
// Returns null if the file gives no system, which makes buildHouse() fail.
engine::ParticleSystem* addEmitter(engine::Node* carrier, const Emitter& e, const Board& board) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(e.file);
    if (p == nullptr) return nullptr;
    p->setPosition(board.at(e.spot));
    p->setScale(e.scaleX * board.sx, e.scaleY * board.sy);
    p->setRotation(e.rotation);
    carrier->addChild(p);
    // Without this the system could pour while its carrier is still waiting for its step.
    p->stopSystem();
    return p;
}

// Adds a bar at a design point. `percent` is where it starts: 100 for the two digs, 0 for cement
// lines, walls and plaster, which fill later.
engine::ProgressTimer* addBar(levelkit::Level& level, engine::Node* parent, const char* picture,
                              Vec2 design, float percent, int z = 0) {
    engine::ProgressTimer* bar = makeBar(picture);
    bar->setPosition(level.pt(design));
    bar->setPercentage(percent);
    parent->addChild(bar, z);
    return bar;
}

// Goes by kind of node, not by storey. At equal z a later kind covers an earlier one, so the wall
// plaster, added after the bricks and the splashes, lies over both.
void buildContent(levelkit::Level& level, House& h) {
    engine::Layer* c = h.content;
    const float sx = level.board().sx, sy = level.board().sy;
    for (int i = 1; i <= 2; ++i) {
        // Slots count from 1 and the plain tables from 0, hence the `- 1` on table indices here
        // and below.
        h.backgrounds[i] = level.addSprite(c, "BuildingView_Bg" + std::to_string(i) + ".png",
                                           {kBackgroundX, kBackgroundY[i - 1]});
    }
    h.groundDig = addBar(level, c, kGroundDig.picture, kGroundDig.spot, 100);
    h.basementDig = addBar(level, c, kBasementDig.picture, kBasementDig.spot, 100);
    for (const SlabRow& s : kSlabs) {
        h.slabs[s.storey] = hidden(level.addSprite(c, s.slab, s.slabZ));
        h.slabFronts[s.storey] = hidden(level.addSprite(c, s.front, s.frontZ));
    }
    for (int s = 1; s <= kStoreys; ++s) {
        const FrameRow& f = kFrames[s - 1];
        const std::string n = std::to_string(s);
        h.frameRods[s] = hidden(level.addSprite(c, "BV_Rod" + n + ".png", f.rod, f.z));
        h.cementFloors[s] = level.addSprite(c, "BB_CementFloor" + n + ".png", f.floor, f.z);
        // The rod is hidden by visibility but the floor by opacity, so setVisible() alone does not
        // bring the floor up.
        h.cementFloors[s]->setOpacity(0);
    }
    for (int s = 1; s <= kWallStoreys; ++s) {
        const WallRows& w = kWalls[s - 1];
        for (int r = 1; r <= w.courses; ++r) {
            // There can be more courses than cement lines: storey 3 has 5 courses and 4 lines, so
            // its r = 5 gets bricks only and its line must not be touched.
            if (r <= w.rows) {
                h.cementLines[s][r] = addBar(level, c, kCementLine, w.lines[r - 1], 0);
                h.cementLines[s][r]->setScale(kRowScaleX * sx, sy);
            }
            const PictureAt& b = w.bricks[r - 1];
            h.brickRows[s][r] =
                hidden(level.addSprite(c, b.picture != nullptr ? b.picture : kBricks, b.spot));
            h.brickRows[s][r]->setScale(kRowScaleX * sx, sy);
        }
        h.rowsPerStorey[s] = w.rows;
        for (int k = 1; k <= kSplashes; ++k)
            h.splashPoints[s][k] = level.pt(kSplashPoints[s - 1][k - 1]);
    }
    for (int k = 1; k <= kSplashes; ++k) {
        h.splashes[k] = engine::Sprite::create(kSplash);
        // All four start at storey 1's points. Machine::throwOntoWall() sends the blob to the
        // splash's own position but the shovel to the storey's `splashPoints`, so the two have to
        // agree before a storey's throws.
        h.splashes[k]->setPosition(h.splashPoints[1][k]);
        h.splashes[k]->setScale(0);
        c->addChild(h.splashes[k]);
    }
    for (int s = 1; s <= kWallStoreys; ++s) {
        const std::string file = "BB_WallPlaster" + std::to_string(s) + ".png";
        h.wallPlasters[s] = addBar(level, c, file.c_str(), kWallPlasters[s - 1], 0);
    }
    for (const SideWalls& w : kSideWalls) {
        // The ending is part of `n`, so for storey 2 the names become BB_RWall2.png,
        // BB_LWallPlaster2.png and so on.
        const std::string n = std::to_string(w.storey) + ".png";
        h.rightWalls[w.storey] = addBar(level, c, ("BB_RWall" + n).c_str(), w.right, 0, w.z);
        h.leftWalls[w.storey] = addBar(level, c, ("BB_LWall" + n).c_str(), w.left, 0, w.z);
        h.rightWallPlasters[w.storey] =
            addBar(level, c, ("BB_RWallPlaster" + n).c_str(), w.rightPlaster, 0, w.z);
        h.leftWallPlasters[w.storey] =
            addBar(level, c, ("BB_LWallPlaster" + n).c_str(), w.leftPlaster, 0, w.z);
    }
}

// All pieces share one z, so the order of these lines is the order of drawing. Storey 4's slab
// front has z 4 too; buildContent() must run first for the terrace to cover it.
void buildTerrace(levelkit::Level& level, House& h) {
    engine::Layer* c = h.content;
    h.topFloor = hidden(level.addSprite(c, kTopFloor, kTerraceZ));
    h.topWall = hidden(level.addSprite(c, kTopWall, kTerraceZ));
    h.greenWall = level.addSprite(c, kGreenWall, kTerraceZ);
    h.cutHint = hidden(level.addSprite(c, kCutHint, kTerraceZ));
    for (int i = 1; i <= kRoofPieces; ++i) {
        h.bottomRoofs[i] = hidden(level.addSprite(c, kBottomRoofs[i - 1], kTerraceZ));
        h.topRoofs[i] = hidden(level.addSprite(c, kTopRoofs[i - 1], kTerraceZ));
    }
    h.topWindow = hidden(level.addSprite(c, kTopWindow, kTerraceZ));
    h.roofAngles = hidden(level.addSprite(c, kRoofAngles, kTerraceZ));
    h.topLight = hidden(level.addSprite(c, kTopLight, kTerraceZ));
    h.cutter = level.addSprite(c, kCutter, kTerraceZ);
    h.crane = level.addSprite(c, kCrane, kTerraceZ);
    h.crane->setAnchorPoint(kCraneAnchor);
    for (int k = 1; k <= kSplashes; ++k) h.cranePiecePoints[k] = level.pt(kCranePiecePoints[k - 1]);
    h.craneLoad = engine::Sprite::create(kCraneLoad);
    h.craneLoad->setPosition(h.cranePiecePoints[1]);
    h.craneLoad->setScale(kCraneLoadScale);
    // Tag 1 belongs to the picture of lower roof piece 1, so the picture and the tag have to
    // change together.
    h.crane->addChild(h.craneLoad, kTerraceZ, 1);
    h.craneFront = engine::Sprite::create(kCraneFront.picture);
    h.craneFront->setPosition(level.pt(kCraneFront.spot));
    // One z above the load, which therefore hangs behind this front.
    h.crane->addChild(h.craneFront, kTerraceZ + 1);
}

}  // namespace

// The change rate lets only the width follow the percentage, and the midpoint at x 0 holds the
// left edge still: at 25 per cent the left quarter shows at full height.
engine::ProgressTimer* makeBar(const char* picture) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 0});
    return bar;
}

// False comes from a missing content layer or a missing emitter. In the second case the nodes made
// so far stay in `level` and the terrace has not been built, so the stages must not be started.
bool buildHouse(levelkit::Level& level, House& h) {
    const Board& board = level.board();
    h.content = engine::Layer::create();
    if (h.content == nullptr) return false;
    level.addChild(h.content);
    for (int s = 1; s <= kStoreys; ++s) h.scrollPositions[s] = kScrollPositions[s - 1];
    buildContent(level, h);

    h.worker = level.addSprite(&level, kWorker);
    // The walk repeats for as long as the worker exists, and the stages move him with separate
    // actions. Stopping all his actions would also freeze his steps.
    h.worker->runAction(act::forever(
        act::frames({std::begin(kWorkerWalk), std::end(kWorkerWalk)}, kWorkerFrame, 1)));

    h.throwShovel = level.addSprite(h.content, kThrowShovel);
    h.throwShovel->setScale(0);
    h.throwShovel->setAnchorPoint(kThrowShovelAnchor);
    h.flyingSplash = parked(level.addSprite(h.content, kSplash, {0, 0}));
    h.flyingSplash->setScale(kFlyingSplashScale * board.sx, kFlyingSplashScale * board.sy);

    h.toolPanel = engine::Layer::create();
    level.addChild(h.toolPanel, kToolPanelZ);
    h.toolPanelSlide = house::toolPanel(h.toolPanel);
    h.toolPanelBg = level.addSprite(h.toolPanel, kPanelBg);
    for (int i = 1; i <= kTools; ++i)
        h.panelTools[i] = level.addSprite(h.toolPanel, "BB_PanelObj" + std::to_string(i) + ".png",
                                          kPanelTools[i - 1]);

    h.cementPipe = level.addSprite(&level, kCementPipe);
    h.cementPipe->setScale(kPipeScale * board.sx, kPipeScale * board.sy);
    h.cementBag = level.addSprite(&level, kCementBag);
    h.singleCementBag = parked(level.addSprite(&level, kSingleCementBag, {0, 0}, 1));
    // Back, cement and front are added in this order so that the cement shows between the two
    // halves. The bowl below is layered the same way, and the shovel comes after both.
    h.machineBack = level.addSprite(&level, kMachineBack);
    h.machineCement = level.addSprite(&level, kMachineCement);
    h.machineCement->setOpacity(0);
    h.machineFront = level.addSprite(&level, kMachineFront);
    h.bowlBack = level.addSprite(&level, kBowlBack);
    h.bowlCement = level.addSprite(&level, kBowlCement);
    h.bowlCement->setAnchorPoint(kBowlCementAnchor);
    h.bowlFront = level.addSprite(&level, kBowlFront);
    h.shovel = level.addSprite(&level, kShovelAt);
    h.shovel->setScale(0);
    // Has the panel's z and is added after it, so the bricks fly over the panel.
    h.flyingBricks = parked(level.addSprite(&level, kFlyingBricks, {0, 0}, kToolPanelZ));
    h.waterBucket = level.addSprite(&level, kWaterBucket);
    h.waterBucket->setScale(0);

    // The emitters need their carriers, so they come after the pipe, the bag and the shovel.
    h.cementParticles = addEmitter(h.cementPipe, kCementEmitter, board);
    h.bagPourParticles = addEmitter(h.singleCementBag, kBagPourEmitter, board);
    h.shovelPourParticles = addEmitter(h.shovel, kShovelPourEmitter, board);
    if (h.cementParticles == nullptr || h.bagPourParticles == nullptr ||
        h.shovelPourParticles == nullptr)
        return false;
    // The shovel's pour uses the same file as the bag's. Without an end of its own it runs until
    // Machine::fillBowl() stops it.
    h.shovelPourParticles->setDuration(kEndless);

    buildTerrace(level, h);
    return true;
}

}  // namespace building_basement
