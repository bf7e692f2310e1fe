#include "levels/decoration/ThirdRoomDecoration.h"

namespace {

using decoration::Category;
using decoration::RoomPiece;

// The chair stands at z-order 1 above the other pieces; both panels stand
// at 2, above it.
constexpr RoomPiece kPieces[] = {
    {"ThirdRoomRepair_Bg.png", {512, 384}, 0},  // 1 background, the lock node
    {"RP_ThirdR_full_2_1.png", {514, 378}, 0},  // 2 category 2
    {"RP_ThirdR_full_7_2.png", {498, 385}, 0},  // 3 category 7, its item 2
    {"TR_Chair2.png", {232, 188}, 1},           // 4 category 1
    {"TR_Computer2.png", {269, 294}, 0},        // 5 category 5
    {"TR_Photo2.png", {536, 571}, 0},           // 6 category 6
    {"TR_Telescope2.png", {600, 205}, 0},       // 7 category 3
    {"TR_Table2.png", {891, 234}, 0},           // 8 category 4
    {"TR_Window2.png", {953, 587}, 0},          // 9
    {"TR_Light.png", {832, 508}, 0},            // 10
};
constexpr int kBackground = 1;
constexpr int kPanelZ = 2;

constexpr const char* kFull = "RP_ThirdR_full_%d_%d.png";
constexpr float kStretch = 1.2f;
constexpr Category kCategories[] = {
    {4, 7, kFull, kStretch},  // 1 chair
    {2, 7, kFull, kStretch},  // 2
    {7, 7, kFull, kStretch},  // 3 telescope
    {8, 7, kFull, kStretch},  // 4 table
    {5, 7, kFull, kStretch},  // 5 computer
    {6, 7, kFull, kStretch},  // 6 photo frame
    {3, 7, kFull, kStretch},  // 7
};

constexpr decoration::RoomFacts kFacts = [] {
    decoration::RoomFacts facts =
        decoration::roomFacts(kPieces, kCategories, "RP_ThirdR_thumb_%d_%d.png", 7, 7, kBackground);
    facts.panelZ = kPanelZ;
    return facts;
}();

}  // namespace

const decoration::RoomFacts& ThirdRoomDecoration::facts() const {
    return kFacts;
}
