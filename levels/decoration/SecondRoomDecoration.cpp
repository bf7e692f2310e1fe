#include "levels/decoration/SecondRoomDecoration.h"

namespace {

using decoration::Category;
using decoration::RoomPiece;

// The sofa stands at z-order 1, above both panels where they overlap.
constexpr RoomPiece kPieces[] = {
    {"SecondRoomRepair_Bg.png", {512, 384}, 0},  // 1 background, the lock node
    // Category 2's object starts with category 7's first picture.
    {"RP_SecondR_full_7_1.png", {512, 507}, 0},  // 2 category 2
    {"RP_SecondR_full_1_1.png", {510, 153}, 0},  // 3 category 1
    {"SRRepair_MiscObj1.png", {69, 488}, 0},     // 4
    {"SRRepair_MiscObj2.png", {498, 80}, 0},     // 5 category 3
    {"SRRepair_MiscObj3.png", {867, 599}, 0},    // 6 category 5
    {"SRRepair_Sofa2.png", {514, 260}, 1},       // 7 category 6
    {"SRRepair_Pot2.png", {297, 558}, 0},        // 8 category 7
    {"SRRepair_Clock2.png", {523, 610}, 0},      // 9 category 9
    {"SRRepair_Lamp2.png", {717, 422}, 0},       // 10 category 4
    {"SRRepair_TV2.png", {874, 233}, 0},         // 11 category 8
};
constexpr int kBackground = 1;

constexpr const char* kFull = "RP_SecondR_full_%d_%d.png";
constexpr float kStretch = 1.2f;
constexpr Category kCategories[] = {
    {3, 7, kFull, kStretch},   // 1
    {2, 8, kFull, kStretch},   // 2
    {5, 8, kFull, kStretch},   // 3 misc object 2
    {10, 8, kFull, kStretch},  // 4 lamp
    {6, 7, kFull, kStretch},   // 5 misc object 3
    {7, 7, kFull, kStretch},   // 6 sofa
    {8, 8, kFull, kStretch},   // 7 plant pot
    {11, 6, kFull, kStretch},  // 8 TV
    {9, 7, kFull, kStretch},   // 9 wall clock
};

constexpr decoration::RoomFacts kFacts = [] {
    decoration::RoomFacts facts = decoration::roomFacts(
        kPieces, kCategories, "RP_SecondR_thumb_%d_%d.png", 8, 2, kBackground);
    facts.silentCategoryTap = true;
    facts.touchLog = decoration::TouchLog::Point;
    return facts;
}();

}  // namespace

const decoration::RoomFacts& SecondRoomDecoration::facts() const {
    return kFacts;
}
