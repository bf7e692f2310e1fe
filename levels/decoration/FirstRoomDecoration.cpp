#include "levels/decoration/FirstRoomDecoration.h"

namespace {

using decoration::Category;
using decoration::RoomPiece;

constexpr RoomPiece kPieces[] = {
    {"FirstRoomRepair_Bg.png", {512, 384}, 0},  // 1 background, the lock node
    {"RP_FirstR_full_1_1.png", {512, 507}, 0},  // 2 category 1
    {"RP_FirstR_full_7_1.png", {512, 116}, 0},  // 3 category 7
    {"FRRepair_MiscObj1.png", {74, 491}, 0},    // 4 category 3
    {"FRRepair_MiscObj2.png", {900, 443}, 0},   // 5 category 8
    {"FRRepair_Frame2.png", {515, 576}, 0},     // 6 category 5
    {"FRRepair_Table2.png", {511, 106}, 0},     // 7 category 2
    {"FRRepair_Sofa2.png", {539, 330}, 0},      // 8 category 4
    // The repaired chair, shown from the start with the picture of its
    // item 2 (and that picture's size).
    {"RP_FirstR_full_9_2.png", {475, 153}, 0},  // 9 category 9
    {"FRRepair_Light2.png", {264, 573}, 0},     // 10 category 6
};
constexpr int kBackground = 1;

constexpr const char* kFull = "RP_FirstR_full_%d_%d.png";
constexpr float kStretch = 1.2f;
constexpr Category kCategories[] = {
    {2, 7, kFull, kStretch},   // 1
    {7, 7, kFull, kStretch},   // 2 table
    {4, 7, kFull, kStretch},   // 3 misc object 1
    {8, 7, kFull, kStretch},   // 4 sofa
    {6, 7, kFull, kStretch},   // 5 frame
    {10, 7, kFull, kStretch},  // 6 light
    {3, 8, kFull, kStretch},   // 7
    {5, 7, kFull, kStretch},   // 8 misc object 2
    {9, 7, kFull, kStretch},   // 9 chair, alone on the third category page
};

constexpr decoration::RoomFacts kFacts = [] {
    decoration::RoomFacts facts =
        decoration::roomFacts(kPieces, kCategories, "RP_FirstR_thumb_%d_%d.png", 8, 7, kBackground);
    facts.touchLog = decoration::TouchLog::PosHint;
    return facts;
}();

}  // namespace

const decoration::RoomFacts& FirstRoomDecoration::facts() const {
    return kFacts;
}
