// What the frame knows about each level, in one table: its group, the room
// word of its intro popup and where it puts its services. A new level adds
// its row here and its factory to the level table; nothing else in the
// frame names level numbers.
#pragma once

namespace app {

enum class LevelGroup {
    None,  // no level: what a number outside the table reads as
    Construction,
    Repair,
    Cleaning,
    Decoration,
};

// Where a level puts its services. They are always created and added in the
// order panel, particle, ViewScale, hint; equal z-orders draw in that order.
struct ServiceLayout {
    int panelZ = 100;  // 110 in the garage cleaning
    int particleZ = 100;
    int viewScaleZ = 100;
    bool hasHint = true;  // false only in the garden decoration
    int hintZ = 99;       // 100 or 200 in some levels
    int hintCount = 1;    // the store-room cleaning creates eleven; the first is kept
};

struct LevelFacts {
    LevelGroup group = LevelGroup::None;
    // The room the intro popup names; its clip is "<room>.mp3". Empty where
    // there is no intro.
    const char* room = "";
    ServiceLayout services;
};

constexpr int kLevelCount = 20;
// Level 2's second scene, the outside view of the house: it has a row of its
// own but no level number.
constexpr int kOutsideView = 21;

// Entries 1 to kLevelCount are the levels, kOutsideView the outside view;
// anything else reads as entry 0, the common row (group None, no room, the
// common service layout).
const LevelFacts& levelFacts(int entry);
const ServiceLayout& serviceLayoutOf(int entry);

// The intro popup opens in the repair, cleaning and decoration levels.
bool hasIntro(LevelGroup group);
// The photo button shows, and the completion popup stays shut, in the
// decoration levels.
bool takesPhoto(LevelGroup group);

}  // namespace app
