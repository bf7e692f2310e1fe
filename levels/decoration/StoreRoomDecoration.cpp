/*
 * Gives the decoration frame the store room's pieces and categories, combined into one constant
 * that facts() returns. The two tables depend on each other by number, counted from 1, so moving
 * or inserting a row in one of them shifts what the numbers in the other mean.
 */
#include "levels/decoration/StoreRoomDecoration.h"

namespace {

using decoration::Category;
using decoration::RoomPiece;

// With every row at z-order 0, the row order alone decides which picture covers another.
constexpr RoomPiece kPieces[] = {
    {"StoreRoomRepair_Bg.png", {512, 384}, 0},         // 1 background, the lock node
    {"RP_store_full_2_1.png", {512, 507}, 0},          // 2 category 2
    {"RP_store_full_6_1.png", {512, 116}, 0},          // 3 category 6
    {"StoreRoom_MiscObj1.png", {199, 250}, 0},         // 4
    {"StoreRoom_MiscObj2.png", {364, 376}, 0},         // 5
    {"StoreRoom_MiscObj3.png", {489, 248}, 0},         // 6
    {"StoreRoom_MiscObj4.png", {574, 276}, 0},         // 7 category 8
    {"StoreRoom_Ladder1.png", {77, 479}, 0},           // 8 category 3
    {"StoreRoom_WashingMachine1.png", {739, 316}, 0},  // 9 category 1
    {"RP_store_full_5_1.png", {928, 491}, 0},          // 10 category 5
    {"StoreRoom_ElectricBoard1.png", {422, 592}, 0},   // 11 category 7
    {"RP_store_full_4_3.png", {516, 434}, 0},          // 12 category 4, its item 3
};
constexpr int kBackground = 1;

constexpr const char* kFull = "RP_store_full_%d_%d.png";
constexpr float kStretch = 1.2f;
// The leading number is a row of kPieces: category 4 names piece 12, whose picture
// RP_store_full_4_3.png carries the same 4.
constexpr Category kCategories[] = {
    {9, 4, kFull, kStretch},   // 1 washing machine: one page, no item arrows
    {2, 5, kFull, kStretch},   // 2
    {8, 6, kFull, kStretch},   // 3 ladder
    {12, 5, kFull, kStretch},  // 4
    {10, 6, kFull, kStretch},  // 5
    {3, 6, kFull, kStretch},   // 6
    {11, 7, kFull, kStretch},  // 7 electric board
    {7, 5, kFull, kStretch},   // 8 misc object 4
};

// The lambda runs at compile time, so the common facts can be adjusted before kFacts becomes
// constant.
constexpr decoration::RoomFacts kFacts = [] {
    decoration::RoomFacts facts =
        decoration::roomFacts(kPieces, kCategories, "RP_store_thumb_%d_%d.png", 7, 7, kBackground);
    facts.closeIgnoresLock = true;
    facts.hidesArrowsOfOnePage = true;
    facts.firstSelection = 1;
    return facts;
}();

}  // namespace

const decoration::RoomFacts& StoreRoomDecoration::facts() const {
    return kFacts;
}
