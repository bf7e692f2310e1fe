/*
 * Holds one constant table of level facts, indexed by level number, and answers questions about
 * it. Small constexpr builders start from the default ServiceLayout and change only what a row
 * needs. Lookups go through levelFacts, which maps unknown numbers to row 0; the group it yields
 * can then be passed to hasIntro and takesPhoto.
 */
#include "app/LevelFacts.h"

namespace app {

namespace {

constexpr ServiceLayout withHint(int hintZ, int hintCount = 1) {
    ServiceLayout layout;
    layout.hintZ = hintZ;
    layout.hintCount = hintCount;
    return layout;
}

// hintZ and hintCount keep their defaults of 99 and 1 here, so hasHint has to be tested before
// either is used.
constexpr ServiceLayout withoutHint() {
    ServiceLayout layout;
    layout.hasHint = false;
    return layout;
}

constexpr ServiceLayout garageCleaning() {
    ServiceLayout layout = withHint(200);
    layout.panelZ = 110;
    return layout;
}

using G = LevelGroup;

// Panel, particle and ViewScale stand at z-order 100 unless a row says
// otherwise.
constexpr LevelFacts kFacts[] = {
    {G::None, "", withHint(99)},                    // 0: the common row
    {G::Construction, "", withHint(100)},           // 1 BuildingView
    {G::Construction, "", withHint(100)},           // 2 BuildingBasement
    {G::Repair, "garden", withHint(99)},            // 3 GardenRepair
    {G::Repair, "store room", withHint(100)},       // 4 StoreRoomRepair
    {G::Repair, "living room", withHint(99)},       // 5 FirstRoomRepair
    {G::Repair, "living room", withHint(99)},       // 6 SecondRoomRepair
    {G::Repair, "terrace", withHint(99)},           // 7 ThirdRoomRepair
    {G::Repair, "garage", withHint(99)},            // 8 GarageRepair
    {G::Cleaning, "garden", withHint(99)},          // 9 GardenCleaning
    {G::Cleaning, "store room", withHint(99, 11)},  // 10 StoreRoomCleaning: a hand
                                                    //    hint and ten arrow hints
    {G::Cleaning, "living room", withHint(99)},     // 11 FirstRoomCleaning
    {G::Cleaning, "living room", withHint(99)},     // 12 SecondRoomCleaning
    {G::Cleaning, "terrace", withHint(99)},         // 13 ThirdFloorCleaning
    {G::Cleaning, "garage", garageCleaning()},      // 14 GarageCleaning: panel 110,
                                                    //    hint 200
    {G::Decoration, "garden", withoutHint()},       // 15 GardenDecoration
    {G::Decoration, "store room", withHint(100)},   // 16 StoreRoomDecoration
    {G::Decoration, "living room", withHint(99)},   // 17 FirstRoomDecoration
    {G::Decoration, "living room", withHint(99)},   // 18 SecondRoomDecoration
    {G::Decoration, "terrace", withHint(99)},       // 19 ThirdRoomDecoration
    {G::Decoration, "garage", withHint(99)},        // 20 GarageDecoration
    {G::Construction, "", withHint(100)},           // 21 BuildingOuterView: hint
                                                    //    inside the content layer
};
constexpr int kEntries = static_cast<int>(sizeof kFacts / sizeof kFacts[0]);
// Checks the number of rows (21 + 1 = 22), not their order: a row's position is its level number,
// so swapping two rows still compiles but gives both levels the wrong facts.
static_assert(kEntries == kOutsideView + 1,
              "one row per level, the outside view and the common row");

}  // namespace

const LevelFacts& levelFacts(int entry) {
    // Entry 21 passes because kEntries is 22; 22, 0 and -1 all give row 0. The reference points
    // into static storage, so callers may keep it.
    return kFacts[(entry > 0 && entry < kEntries) ? entry : 0];
}

const ServiceLayout& serviceLayoutOf(int entry) {
    return levelFacts(entry).services;
}

bool hasIntro(LevelGroup group) {
    // None and Construction are left out, matching the rows whose room is empty: level 1 has no
    // intro, level 5 has one.
    return group == LevelGroup::Repair || group == LevelGroup::Cleaning ||
           group == LevelGroup::Decoration;
}

bool takesPhoto(LevelGroup group) {
    return group == LevelGroup::Decoration;
}

}  // namespace app
