/*
 * Furnishes one storey at a time from the kRooms table, keeping its state in the level's House.
 * start() fills the panel and puts hidden silhouettes into the room; pick() swaps the touched
 * piece for a drag copy, which drag() moves until it covers its slot. Then place() counts the
 * piece and either calls the panel back or ends the storey, while a drop elsewhere goes through
 * missed(). The piece sprites and the copy are reused for later storeys.
 */
#include "levels/construction/building_basement/Furniture.h"

#include <string>

#include "engine/Act.h"
#include "levels/construction/BuildingBasement.h"
#include "levels/construction/HousePanels.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"

namespace building_basement {

namespace {

using levelkit::kAvailable;
using levelkit::kTranslucent;

constexpr int kFurnitureZ = 10;
constexpr const char* kPanelBg = "BB_Panel.png";
constexpr Vec2 kPanelBgSpot{952, 340};
// The panel slides in 0.3 s, stopping the slide it makes.
constexpr levelkit::PanelSlide kPanelSlide{0.3f, levelkit::Ease::Linear, levelkit::Ease::Linear,
                                           true};
constexpr float kPieceScale = 0.6f;
constexpr int kOfferedAtOnce = 5;  // the panel offers five pieces at a time
constexpr int kOpenSlotUpTo = 199;
constexpr float kFlight = 0.3f;
// As long as the flight, so the sound comes as the piece lands.
constexpr float kPutSoundDelay = 0.3f;
constexpr const char* kPutSound = "put_pick_items.mp3";
constexpr float kNextStoreyDelay = 1.f;
constexpr float kPanelBackDelay = 0.5f;
constexpr float kHandOverDelay = 1.f;
constexpr float kReturnTime = 0.5f;
// The old pieces shrink from 0.3 to 0.8 s and the new ones grow from 0.5 to 1 s, so the two
// movements overlap.
constexpr float kShrinkWait = 0.3f, kGrowWait = 0.5f, kSwap = 0.5f;
// The action that shows a piece again after a missed drop.
constexpr int kReturnTag = 7;

struct Fitting {
    const char* picture;
    Vec2 spot;
    int z;
};

// Everything a storey's furniture stage needs.
struct StoreyRoom {
    const char* voice;
    const char* pieces;  // the pieces' pictures (and their slots'): this, the number, ".png"
    int count;
    Vec2 panel[kMaxPieces];
    Fitting fittings[5];
    Vec2 slots[kMaxPieces];
    int slotZ;
};

// Row s - 1 belongs to storey s, and entry i - 1 of panel and slots to piece i. Pieces 6 and 7
// take panel spots near those of the first five, which have shrunk away by then: in the first row
// piece 6 is at (959, 565) and piece 1 at (957, 565).
const StoreyRoom kRooms[kStoreys] = {
    {"1_storage room is ready. put some furniture into it..mp3",
     "BB_BasementObj",
     7,
     {{957, 565}, {961, 439}, {957, 332}, {959, 235}, {957, 118}, {959, 565}, {960, 417}},
     {{"BB_BasementFloor.png", {504, 145}, 0},
      {"BB_BasementWall.png", {509, 352}, 0},
      {"BB_BasementSeperator.png", {507, 218}, 0},
      {"BB_BasementLadder.png", {156, 346}, 0},
      {"BB_BasementMeter.png", {396, 390}, 0}},
     {{735, 282}, {584, 252}, {595, 430}, {440, 240}, {360, 314}, {253, 242}, {893, 344}},
     0},
    {"living room is ready. now put some furniture into it..mp3",
     "BB_FStoreyObj",
     5,
     {{957, 591}, {951, 500}, {956, 391}, {953, 273}, {959, 119}},
     {{"BB_FStoreyFloor.png", {512, 702}, 0},
      {"BB_FStoreyWall.png", {513, 849}, 0},
      {"BB_FStoreyLadder.png", {191, 969}, 0},
      {"BB_FStoreyCupboard.png", {777, 958}, 0}},
     {{496, 1021}, {500, 827}, {520, 648}, {789, 659}, {289, 677}},
     0},
    {"living room is ready. now put some furniture into it..mp3",
     "BB_SStoreyObj",
     6,
     {{962, 584}, {956, 491}, {954, 357}, {962, 204}, {956, 99}, {956, 552}},
     {{"BB_SStoreyFloor.png", {508, 1080}, 1},
      {"BB_SStoreyWall.png", {515, 1306}, 2},
      {"BB_SStoreyLadder.png", {139, 1350}, 2},
      {"BB_SStoreyPillar.png", {533, 1362}, 2},
      {"BB_SStoreyCarpet.png", {492, 1075}, 2}},
     {{338, 1422}, {528, 1449}, {658, 1268}, {520, 1174}, {808, 1431}, {816, 1187}},
     2},
    {"terrace is ready. now put some furniture into it.mp3",
     "BB_TStoreyObj",
     5,
     {{955, 569}, {959, 461}, {959, 366}, {956, 261}, {964, 125}},
     {},
     {{378, 1680}, {484, 1893}, {741, 1638}, {588, 1648}, {404, 1623}},
     4},
};

// Storey and piece count from 1: pieceFile(1, 3) gives "BB_BasementObj3.png".
std::string pieceFile(int storey, int piece) {
    return kRooms[storey - 1].pieces + std::to_string(piece) + ".png";
}

}  // namespace

void Furniture::start(int storey) {
    House& h = level_.house;
    if (storey < 1 || storey > kStoreys) return;
    const StoreyRoom& room = kRooms[storey - 1];
    // From here on the touches belong to the part that follows this moment.
    level_.reach(Moment::FurnitureBegins);
    levelkit::playOnce(room.voice);
    // Must come before the loop, which adds the pieces to the panel.
    buildPanel();
    for (int s = 1; s <= kStoreys; ++s) h.requiredObjects[s] = kRooms[s - 1].count;

    const float sx = level_.board().sx, sy = level_.board().sy;
    for (int i = 1; i <= kMaxPieces; ++i) {
        // The sprites are made once, with storey 1's pictures; later storeys just change the
        // texture below.
        if (h.furnitureObjects[i] == nullptr) {
            h.furnitureObjects[i] = engine::Sprite::create(pieceFile(1, i));
            h.furniturePanel->addChild(h.furnitureObjects[i]);
        }
        engine::Sprite* piece = h.furnitureObjects[i];
        // The sprite may still carry actions from the storey before, such as the shrinking, which
        // would spoil its new scale.
        piece->stopAllActions();
        piece->setVisible(true);
        piece->setOpacity(kAvailable);
        // Takes off the ticks of the storey before.
        piece->removeAllChildren();
        // Pieces 6 and 7 start at scale 0 and wait for tick() to grow them. One beyond the room's
        // count, such as piece 7 in a room of six, stays at 0.
        const bool offered = i <= kOfferedAtOnce;
        piece->setPosition(i <= room.count ? level_.pt(room.panel[i - 1])
                                           : level_.pt(room.panel[0]));
        piece->setScale(offered ? kPieceScale * sx : 0, offered ? kPieceScale * sy : 0);
        if (storey > 1) piece->setTexture(pieceFile(storey, i));
    }
    buildRoom(storey);
}

// Creates the panel, its background and the drag copy on the first call; later calls just bring
// the panel in again.
void Furniture::buildPanel() {
    House& h = level_.house;
    if (h.furniturePanel == nullptr) {
        h.furniturePanel = engine::Layer::create();
        level_.addChild(h.furniturePanel, kFurnitureZ);
        h.furniturePanelSlide =
            levelkit::ToolPanel(h.furniturePanel, house::kPanelIn, house::kPanelOut, kPanelSlide);
    }
    level_.entryHouseToolPanel();
    if (h.furniturePanelBg == nullptr)
        h.furniturePanelBg = level_.addSprite(h.furniturePanel, kPanelBg, kPanelBgSpot);
    if (h.dragCopy == nullptr) {
        h.dragCopy = engine::Sprite::create(pieceFile(1, kMaxPieces));
        const float sx = level_.board().sx, sy = level_.board().sy;
        h.dragCopy->setScale(kPieceScale * sx, kPieceScale * sy);
        h.dragCopy->setPosition(levelkit::kParkPosition);
        // A child of the level, not of the panel, so the copy stays under the finger while the
        // panel slides out.
        level_.addChild(h.dragCopy, kFurnitureZ);
    }
}

void Furniture::buildRoom(int storey) {
    House& h = level_.house;
    const StoreyRoom& room = kRooms[storey - 1];
    // Unused entries have a null picture; the fourth storey has no fittings at all.
    for (const Fitting& f : room.fittings)
        if (f.picture != nullptr) level_.addSprite(h.content, f.picture, f.spot, f.z);
    // A slot is the piece's own picture, black and translucent, hidden until that piece is picked.
    // Its real colour waits in savedColours, which is refilled for each storey.
    for (int i = 1; i <= room.count; ++i) {
        engine::Sprite* slot =
            level_.addSprite(h.content, pieceFile(storey, i), {0, 0}, room.slotZ);
        h.savedColours[i] = slot->getColor();
        slot->setColor(engine::Color3B::Black);
        slot->setOpacity(kTranslucent);
        slot->setVisible(false);
        h.furnitureSlots[storey][i] = slot;
    }
    for (int i = 1; i <= room.count; ++i)
        h.furnitureSlots[storey][i]->setPosition(level_.pt(room.slots[i - 1]));
}

void Furniture::pick(Vec2 p) {
    House& h = level_.house;
    const int s = h.storey;
    if (!h.requiredObjects.holds(s)) return;
    // A placed piece wears the translucent mark at once (see place()), so
    // only the pieces still to be placed answer here.
    const int n =
        levelkit::firstPick(h.furnitureObjects, p, {kAvailable, false}, h.requiredObjects[s]);
    if (n == 0) return;
    engine::Sprite* piece = h.furnitureObjects[n];
    // Here selectedTool holds the number of the piece; drag() and missed() check its range before
    // using it as an index.
    h.selectedTool = n;
    h.isDragging = true;
    // After a recent miss the piece is due to show again, which would put it in the panel while
    // its copy is being dragged. Stopping by tag leaves its other actions alone, such as growing
    // into the panel.
    piece->stopActionByTag(kReturnTag);
    piece->setVisible(false);
    // The panel's place when in is (0, 0), so a position inside it also serves as the level
    // position the copy flies back to.
    h.dragStart = piece->getPosition();
    h.dragCopy->stopAllActions();  // a copy still flying to its slot lands at once
    h.dragCopy->setPosition(p);
    h.dragCopy->setVisible(true);
    level_.tapSound();
    h.dragCopy->setTexture(pieceFile(s, n));
    h.furnitureSlots[s][n]->setVisible(true);
    level_.exitHouseToolPanel();
}

// Places the piece as soon as the copy's box covers the middle of the slot, without waiting for
// the release. The slot scrolls with the content, so its position is converted to the screen
// first.
void Furniture::drag(Vec2 p) {
    House& h = level_.house;
    const int s = h.storey, n = h.selectedTool;
    if (!h.requiredObjects.holds(s) || n < 1 || n > h.requiredObjects[s]) return;
    h.dragCopy->setPosition(p);
    engine::Sprite* slot = h.furnitureSlots[s][n];
    // A filled slot has been set to kAvailable and takes no further piece.
    if (slot->getOpacity() > kOpenSlotUpTo) return;
    if (!h.dragCopy->getBoundingBox().containsPoint(level_.onScreen(slot->getPosition()))) return;
    place(n);
}

// Counts the piece at once and lets the visible changes follow 0.3 s later, when the copy lands:
// the copy is parked, the slot takes its real colour and the panel piece gets its tick.
void Furniture::place(int n) {
    House& h = level_.house;
    const int s = h.storey;
    engine::Sprite* slot = h.furnitureSlots[s][n];
    engine::Sprite* piece = h.furnitureObjects[n];
    h.isDragging = false;
    ++h.placedObjects;
    // Counted: the piece is not taken again while its copy flies.
    piece->setOpacity(kTranslucent);
    level_.later(kPutSoundDelay, [] { levelkit::playOnce(kPutSound); });
    h.dragCopy->runAction(act::seq(act::moveTo(kFlight, level_.onScreen(slot->getPosition())),
                                   act::place(levelkit::kParkPosition)));
    piece->runAction(act::seq(act::wait(kFlight), act::call([this, n] { tick(n); })));
    // Captured by value, so the delayed call does not depend on savedColours.
    const engine::Color3B colour = h.savedColours[n];
    slot->runAction(act::seq(act::wait(kFlight), act::call([slot, colour] {
                                 slot->setColor(colour);
                                 slot->setOpacity(kAvailable);
                             })));

    // The storey number moves on at once, although the next storey starts 1 s later; the tick of
    // this last piece therefore already sees the new number. On the last storey the number stays
    // and the scene hands over instead.
    if (h.placedObjects == h.requiredObjects[s]) {
        level_.reach(Moment::Furnished);
        if (s == kStoreys) {
            level_.scheduleOnce(&BuildingBasement::redirToOutside, kHandOverDelay);
        } else {
            ++h.storey;
            level_.later(kNextStoreyDelay, [this] { level_.showNextStorey(level_.house.storey); });
        }
    } else {
        // 0.5 s leaves the 0.3 s flight time to end before the panel returns.
        level_.scheduleOnce(&BuildingBasement::entryHouseToolPanel, kPanelBackDelay);
    }
}

// Shows the placed piece again in the panel, dimmed and ticked, and after the fifth placement
// swaps the first five pieces for the rest. In the first room pieces 1 to 5 shrink, and 6 and 7
// grow.
void Furniture::tick(int n) {
    House& h = level_.house;
    engine::Sprite* piece = h.furnitureObjects[n];
    const float sx = level_.board().sx, sy = level_.board().sy;
    piece->setVisible(true);
    piece->setOpacity(kTranslucent);
    house::addTick(piece, sx, sy);
    if (h.placedObjects != kOfferedAtOnce) return;
    // The storey the pieces belong to: the last placement may have moved on.
    const int count =
        level_.part() == Part::Furniture ? h.requiredObjects[h.storey] : kOfferedAtOnce;
    for (int i = 1; i <= count && h.furnitureObjects.holds(i); ++i) {
        engine::Sprite* other = h.furnitureObjects[i];
        if (i <= kOfferedAtOnce)
            other->runAction(act::seq(act::wait(kShrinkWait), act::backIn(act::scaleTo(kSwap, 0))));
        else
            other->runAction(
                act::seq(act::wait(kGrowWait),
                         act::backOut(act::scaleTo(kSwap, kPieceScale * sx, kPieceScale * sy))));
    }
}

// The copy flies back in 0.5 s and hides just as the real piece shows again, so the two look like
// one. The slot's silhouette goes at once.
void Furniture::missed() {
    House& h = level_.house;
    const int s = h.storey, n = h.selectedTool;
    if (!h.requiredObjects.holds(s) || n < 1 || n > h.requiredObjects[s]) return;
    h.dragCopy->runAction(act::seq(act::moveTo(kReturnTime, h.dragStart), act::hide()));
    engine::Action* back =
        h.furnitureObjects[n]->runAction(act::seq(act::wait(kReturnTime), act::show()));
    back->setTag(kReturnTag);
    h.furnitureSlots[s][n]->setVisible(false);
    // The slide of 0.3 s is shorter than the 0.5 s flight, so the panel is there to receive the
    // piece.
    level_.scheduleOnce(&BuildingBasement::entryHouseToolPanel, 0);
}

}  // namespace building_basement
