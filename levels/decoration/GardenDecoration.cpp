#include "levels/decoration/GardenDecoration.h"

namespace {

using decoration::Category;
using decoration::kNoStretch;
using decoration::RoomPiece;

// The garden, bottom-most first. The backdrop is category 2's object and
// the lock node, so a backdrop item holds input for its 0.6 s stretch.
constexpr RoomPiece kPieces[] = {
    {"RP_garden_sull_2_1.png", {512, 384}, 0},  // 1 backdrop
    {"GnRGreenPlant.png", {520, 595}, 0},       // 2
    {"GnR_Flower1.png", {512, 358}, 0},         // 3 flower bed 1
    {"GnR_Flower2.png", {535, 366}, 0},         // 4 flower bed 2
    {"GnRBench2.png", {520, 445}, 0},           // 5
    {"GnRFountain2.png", {516, 360}, 0},        // 6 fountain
    {"GnRFence2.png", {512, 81}, 0},            // 7 fence
    {"GnRGate2.png", {538, 102}, 0},            // 8 gate
};
constexpr int kBackdrop = 1;

constexpr const char* kSull = "RP_garden_sull_%d_%d.png";
constexpr Category kCategories[] = {
    {8, 7, "RP_garden_full_%d_%d.png", 1.1f, true},  // 1 gate: the stretch starts first
    {1, 7, kSull, 1.05f},                            // 2 backdrop
    {4, 7, kSull, 1.05f},                            // 3 flower bed 2
    {6, 7, kSull, 1.1f},                             // 4 fountain
    {3, 5, kSull, 1.1f},                             // 5 flower bed 1
    {7, 7, kSull, kNoStretch},                       // 6 fence
};

constexpr decoration::RoomFacts kFacts =
    decoration::roomFacts(kPieces, kCategories, "RP_garden_thumb_%d_%d.png", 7, 6, kBackdrop);

}  // namespace

const decoration::RoomFacts& GardenDecoration::facts() const {
    return kFacts;
}
