/*
 * Lays out the outside of the house from constant tables of points and fills an OuterHouse with
 * the resulting nodes. buildOuterHouse() fills the scrolling content first, then the two panels,
 * then the flying tool, and last the points where the cutter and the brush rest and sweep. The
 * tables count from 0 while the slots of OuterHouse count from 1, so the loops start at 1 and read
 * a table at the index minus 1. Pictures that a later step reveals are created hidden.
 */
#include "levels/construction/building_outer_view/OuterHouseBuild.h"

#include <string>

#include "levels/construction/HousePanels.h"
#include "levels/kit/Marks.h"

namespace building_outer_view {

namespace {

using levelkit::PictureAt;

constexpr float kBackgroundX = 512.f;  // unscaled
constexpr float kBackgroundY[] = {1000.f, 2150.f};

// The wood sheets that cover each storey's front, drawn a little squeezed.
struct Sheet {
    PictureAt sheet;
    float scaleX, scaleY;  // times sx, sy
};
constexpr Sheet kWoodSheets[kStoreys] = {
    {{"BBOuterView_WoodSheet1.png", {519, 787}}, 0.93f, 0.94f},
    {{"BBOuterView_WoodSheet1.png", {522, 1298}}, 0.96f, 0.94f},
    {{"BBOuterView_WoodSheet3.png", {516, 1843}}, 1.f, 1.f},
};
// The cut wood and its colour stand at the same points.
constexpr Vec2 kWoodSpots[kStoreys] = {{524, 800}, {523, 1306}, {516, 1843}};
constexpr Vec2 kRoofSpots[kWindowStoreys] = {{520, 1044}, {527, 1549}};
constexpr PictureAt kDoorFrame{"BBOuterView_DoorFrame.png", {523, 729}};

// The openings to cut and the doors and windows fitted in them; a null
// picture is image 1 of the family.
struct Opening {
    PictureAt hint, window;
};
// Storey 3 has one opening, with a hint but no window. Its two empty entries only fill up the
// array and are not read, because kWindowCounts gives that storey a count of 1.
constexpr Opening kOpenings[kStoreys][kMaxOpenings] = {
    {{{nullptr, {250, 852}}, {nullptr, {250, 851}}},
     {{"BBOuterViewDoorHint.png", {527, 727}}, {"BBOuterView_Door.png", {523, 729}}},
     {{nullptr, {806, 849}}, {nullptr, {807, 853}}}},
    {{{nullptr, {195, 1315}}, {nullptr, {189, 1314}}},
     {{"BBOuterView_WndwHint2.png", {529, 1330}}, {"BBOuterView_Window2.png", {529, 1333}}},
     {{nullptr, {864, 1316}}, {nullptr, {864, 1318}}}},
    {{{"BBOuterView_WndwHint3.png", {531, 1822}}, {}}, {}, {}},
};
constexpr int kWindowCounts[kStoreys] = {3, 3, 1};
constexpr const char* kFirstHint = "BBOuterView_WndwHint1.png";
constexpr const char* kFirstWindow = "BBOuterView_Window1.png";

constexpr PictureAt kGrass{"BB_OuterView_Grass.png", {513, 1153}};
constexpr PictureAt kPipe{"BBOuterView_Pipe.png", {525, 1349}};
constexpr PictureAt kCutterAt{"BB_Cutter.png", {525, 1349}};
constexpr PictureAt kBrushAt{"BB_ColorBrush.png", {778, 1385}};

// Each storey's cut path: one loop of points round each opening, in the
// order of the storey's window hints.
constexpr Vec2 kPaths12[kWindowStoreys][kMaxOpenings][5] = {
    {{{223, 801}, {220, 969}, {327, 969}, {312, 796}, {203, 794}},
     {{463, 599}, {464, 925}, {628, 923}, {617, 601}, {473, 603}},
     {{777, 796}, {782, 961}, {875, 959}, {884, 798}, {773, 799}}},
    {{{158, 1265}, {166, 1431}, {280, 1419}, {270, 1263}, {161, 1263}},
     {{403, 1249}, {400, 1440}, {677, 1445}, {686, 1246}, {402, 1252}},
     {{820, 1263}, {825, 1424}, {922, 1420}, {931, 1258}, {812, 1262}}},
};
// Seven points, the last one close to the first, so that the cut closes round the single opening.
// The copying loop in buildContent() has the same 7 written out and Tools.cpp has it as
// kRoundPoints; a path of another length has to change all three.
constexpr Vec2 kPath3[] = {{459, 1776}, {579, 1762}, {664, 1837}, {640, 1910},
                           {551, 1941}, {446, 1870}, {468, 1776}};

constexpr int kPanelZ = 2;
constexpr PictureAt kPanelBg{"BB_Panel.png", {952, 340}};
constexpr Vec2 kPanelTools[kTools] = {{957, 535}, {957, 431}, {960, 322},
                                      {955, 219}, {954, 146}, {955, 74}};

// The doors and windows waiting on the window panel.
struct Piece {
    const char* picture;  // null: image 1 of the windows
    Vec2 spot;
    float scale;
};
// The spots of the two storeys nearly coincide, for instance (956, 499) and (955, 499), so the
// pieces of only one storey can be on show at a time. That is why they are all created hidden.
constexpr Piece kPieces[kWindowStoreys][kMaxOpenings] = {
    {{nullptr, {956, 499}, 0.5f},
     {"BBOuterView_Door.png", {957, 329}, 0.5f},
     {nullptr, {957, 155}, 0.5f}},
    {{nullptr, {955, 499}, 0.5f},
     {"BBOuterView_Window2.png", {955, 332}, 0.4f},
     {nullptr, {957, 158}, 0.5f}},
};
constexpr float kPieceScale = 0.5f;

constexpr Vec2 kScrollPositions[kStoreys] = {{0, -455}, {0, -1018}, {0, -1513}};
constexpr Vec2 kCutterRest[kStoreys] = {{861, 638}, {909, 1139}, {836, 1648}};
constexpr Vec2 kBrushRest[kStoreys] = {{868, 645}, {920, 1149}, {888, 1641}};
constexpr Vec2 kSweepStart[kStoreys] = {{104, 754}, {102, 1264}, {136, 1652}};
constexpr Vec2 kSweepEnd[kStoreys] = {{955, 754}, {954, 1264}, {882, 1648}};

engine::Sprite* hidden(engine::Sprite* s) {
    s->setVisible(false);
    return s;
}

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

void buildContent(levelkit::Level& level, OuterHouse& h) {
    engine::Layer* c = h.content;
    const float sx = level.board().sx, sy = level.board().sy;
    for (int i = 1; i <= 2; ++i) {
        h.backgrounds[i] = level.addSprite(c, numbered("BuildingView_Bg", i), {0, 0});
        h.backgrounds[i]->setPosition(kBackgroundX, kBackgroundY[i - 1] * sy);
    }
    for (int i = 1; i <= 2; ++i) {
        h.houses[i] = level.addSprite(c, numbered("BB_OuterView_House", i), {0, 0});
        h.houses[i]->setPosition(kBackgroundX, kBackgroundY[i - 1] * sy);
    }
    for (int s = 1; s <= kStoreys; ++s) {
        const Sheet& w = kWoodSheets[s - 1];
        h.woodSheets[s] = hidden(level.addSprite(c, w.sheet));
        h.woodSheets[s]->setScale(w.scaleX * sx, w.scaleY * sy);
    }
    for (int s = 1; s <= kStoreys; ++s)
        h.cutWood[s] =
            hidden(level.addSprite(c, numbered("BBOuterView_Wood", s), kWoodSpots[s - 1]));
    for (int s = 1; s <= kStoreys; ++s) {
        engine::ProgressTimer* bar = engine::ProgressTimer::create(
            engine::Sprite::create(numbered("BBOuterView_WoodColor", s)));
        bar->setType(engine::ProgressTimer::Type::Bar);
        // The bar changes along x only and its midpoint lies at the left edge, so a rising
        // percentage uncovers the coloured wood from left to right, the way the brush sweeps (x
        // 104 to x 955 on storey 1). At 0 nothing of it shows, so it needs no hidden().
        bar->setBarChangeRate({1, 0});
        bar->setMidpoint({0, 0});
        bar->setPercentage(0);
        bar->setPosition(level.pt(kWoodSpots[s - 1]));
        c->addChild(bar);
        h.wallColours[s] = bar;
    }
    for (int s = 1; s <= kWindowStoreys; ++s)
        h.roofs[s] = hidden(level.addSprite(c, numbered("BB_OuterViewRoof", s), kRoofSpots[s - 1]));
    h.doorFrame = hidden(level.addSprite(c, kDoorFrame));

    // The counts must be set before the loops below and before buildOuterHouse() makes the window
    // pieces: these all run up to windowCounts, and a count of 0 would create nothing.
    for (int s = 1; s <= kStoreys; ++s) h.windowCounts[s] = kWindowCounts[s - 1];
    for (int s = 1; s <= kStoreys; ++s)
        for (int i = 1; i <= h.windowCounts[s]; ++i)
            h.windowHints[s][i] = hidden(level.addSprite(c, kFirstHint, {0, 0}));
    for (int s = 1; s <= kWindowStoreys; ++s)
        for (int i = 1; i <= h.windowCounts[s]; ++i)
            h.windows[s][i] = hidden(level.addSprite(c, kFirstWindow, {0, 0}));
    for (int s = 1; s <= kStoreys; ++s) {
        for (int i = 1; i <= h.windowCounts[s]; ++i) {
            const Opening& o = kOpenings[s - 1][i - 1];
            // Each hint was made with image 1; a named picture replaces it and null keeps it. On
            // storey 1 the two side openings keep image 1 and the middle one becomes the door
            // hint.
            if (o.hint.picture != nullptr) h.windowHints[s][i]->setTexture(o.hint.picture);
            h.windowHints[s][i]->setPosition(level.pt(o.hint.spot));
            // h.windows has slots for storeys 1 and 2 only, so for storey 3 the hint is placed and
            // the rest is skipped.
            if (s > kWindowStoreys) continue;
            if (o.window.picture != nullptr) h.windows[s][i]->setTexture(o.window.picture);
            h.windows[s][i]->setPosition(level.pt(o.window.spot));
        }
    }

    h.grass = hidden(level.addSprite(c, kGrass));
    h.pipe = hidden(level.addSprite(c, kPipe));
    // The cutter and the brush are left visible, because bringIn() in Tools.cpp places them and
    // slides them in but does not show them.
    h.cutter = level.addSprite(c, kCutterAt);
    h.brush = level.addSprite(c, kBrushAt);

    for (int s = 1; s <= kWindowStoreys; ++s)
        for (int r = 1; r <= kMaxOpenings; ++r)
            for (int k = 1; k <= 5; ++k)
                h.cutPaths[s][r][k] = level.pt(kPaths12[s - 1][r - 1][k - 1]);
    // Storey 3 uses row 1 alone, with seven points, where the other storeys have three rows of
    // five.
    for (int k = 1; k <= 7; ++k) h.cutPaths[3][1][k] = level.pt(kPath3[k - 1]);
}

engine::Layer* addPanel(levelkit::Level& level) {
    engine::Layer* panel = engine::Layer::create();
    level.addChild(panel, kPanelZ);
    panel->setPosition(house::kPanelOut);
    return panel;
}

}  // namespace

// h.content is the parent of all the house's nodes, so without it the function returns before it
// changes the level or h.
bool buildOuterHouse(levelkit::Level& level, OuterHouse& h) {
    if (h.content == nullptr) return false;
    // Stored without level.pt(), unlike the rest and sweep points at the end, so code that scrolls
    // by them has to allow for the board's scale itself.
    for (int s = 1; s <= kStoreys; ++s) h.scrollPositions[s] = kScrollPositions[s - 1];
    buildContent(level, h);

    h.toolPanel = addPanel(level);
    h.toolPanelSlide = house::toolPanel(h.toolPanel);
    h.toolPanelBg = level.addSprite(h.toolPanel, kPanelBg);
    for (int j = 1; j <= kTools; ++j) {
        h.panelTools[j] =
            level.addSprite(h.toolPanel, numbered("BBOuterView_PnlObj", j), kPanelTools[j - 1]);
        h.panelTools[j]->setOpacity(levelkit::kTranslucent);
    }
    h.panelTools[kWoodSheet]->setOpacity(levelkit::kAvailable);

    h.windowPanel = addPanel(level);
    h.windowPanelSlide = house::toolPanel(h.windowPanel);
    h.windowPanelBg = level.addSprite(h.windowPanel, kPanelBg);
    const float sx = level.board().sx, sy = level.board().sy;
    for (int s = 1; s <= kWindowStoreys; ++s) {
        for (int i = 1; i <= h.windowCounts[s]; ++i) {
            engine::Sprite* piece = hidden(level.addSprite(h.windowPanel, kFirstWindow, {0, 0}));
            piece->setScale(kPieceScale * sx, kPieceScale * sy);
            h.windowPieces[s][i] = piece;
        }
    }
    for (int s = 1; s <= kWindowStoreys; ++s) {
        for (int i = 1; i <= h.windowCounts[s]; ++i) {
            const Piece& p = kPieces[s - 1][i - 1];
            engine::Sprite* piece = h.windowPieces[s][i];
            if (p.picture != nullptr) piece->setTexture(p.picture);
            piece->setPosition(level.pt(p.spot));
            piece->setScale(p.scale * sx, p.scale * sy);
        }
    }

    // One sprite serves all the tools that jump, as Tools::jump() swaps its texture. It belongs to
    // the level and not to a panel, so it does not slide away with one, and it waits at
    // kParkPosition between flights.
    h.flyingTool = engine::Sprite::create(numbered("BBOuterView_PnlObj", kWoodSheet));
    h.flyingTool->setScale(sx, sy);
    h.flyingTool->setPosition(levelkit::kParkPosition);
    level.addChild(h.flyingTool, kPanelZ);

    for (int s = 1; s <= kStoreys; ++s) {
        h.sweepStart[s] = level.pt(kSweepStart[s - 1]);
        h.sweepEnd[s] = level.pt(kSweepEnd[s - 1]);
        h.cutterRest[s] = level.pt(kCutterRest[s - 1]);
        h.brushRest[s] = level.pt(kBrushRest[s - 1]);
    }
    return true;
}

}  // namespace building_outer_view
