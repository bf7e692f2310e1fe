/*
 * Describes the garage as constant tables, seven room pieces and six categories that refer to them
 * by 1-based row, and returns them through facts() for the shared room code to run.
 */
#include "levels/decoration/GarageDecoration.h"

namespace {

using decoration::Category;
using decoration::kNoStretch;
using decoration::RoomPiece;

constexpr RoomPiece kPieces[] = {
    {"GarageDecorate_BackBg.png", {512, 384}, 0},  // 1 backdrop
    {"GarageRepair_Shutter.png", {514, 475}, 0},   // 2 shutter, category 1
    // An overlay centred on the board, over the shutter; the lock node.
    {"RP_Garage_full_6_1.png", {512, 384}, 0},  // 3 category 6
    {"RP_Garage_full_4_1.png", {521, 125}, 0},  // 4 category 4
    {"RP_Garage_full_2_1.png", {513, 383}, 0},  // 5 category 2
    {"RP_Garage_full_5_1.png", {499, 276}, 0},  // 6 category 5
    {"RP_Garage_full_3_1.png", {522, 693}, 0},  // 7 category 3
};
// Row 3 serves twice: it is category 6's object and the node whose running actions hold input.
constexpr int kOverlay = 3;

constexpr const char* kFull = "RP_Garage_full_%d_%d.png";
constexpr Category kCategories[] = {
    {2, 7, kFull, kNoStretch},  // 1 shutter
    {5, 7, kFull, 1.05f},       // 2
    {7, 7, kFull, 1.05f},       // 3
    {4, 7, kFull, 1.2f},        // 4
    {6, 7, kFull, 1.2f},        // 5
    {3, 7, kFull, kNoStretch},  // 6 overlay
};

constexpr decoration::RoomFacts kFacts = [] {
    // Seven item slots match the seven items of each category, so page 1 holds three. The item
    // panel is first built with category 6's thumbnails.
    decoration::RoomFacts facts =
        decoration::roomFacts(kPieces, kCategories, "RP_Garage_thumb_%d_%d.png", 7, 6, kOverlay);
    facts.touchLog = decoration::TouchLog::Point;
    return facts;
}();

}  // namespace

const decoration::RoomFacts& GarageDecoration::facts() const {
    return kFacts;
}
