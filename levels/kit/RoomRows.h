// The rows a room is built from: its pictures (Level::addRoom) and the
// bobbing arrows over its task objects (TaskRoom::addArrows).
//
//   constexpr levelkit::RoomRow kRoom[] = {
//       {{"Garage_Bg.png", {512, 384}}},                 // z 0, scaled (sx, sy)
//       {{"Sofa.png", {514, 260}}, 1},                   // at z-order 1
//       {{"Button.png", {509, 352}}, 0, 1.f},            // then scaled 1 x the mean factor
//       {{"Marker.png", {512, 384}}, 0, {}, false},      // hidden
//       {{"Bucket.png", {1300, 87}}, 0, {}, true, true}, // parked off the board
//   };
//   constexpr levelkit::ArrowRow kArrows[] = {
//       levelkit::ArrowRow::down({540, 321}, kCar),
//       levelkit::ArrowRow::down({890, 450}, kOil).flipped().atZ(1),
//       {{{170, 521}, 90, {-10, 0}}, kLadder},          // turned, bobbing sideways
//   };
#pragma once

#include <cstddef>
#include <optional>

#include "engine/Sprite.h"
#include "levels/kit/Basics.h"
#include "levels/kit/TaskArrow.h"

namespace levelkit {

struct RoomRow {
    PictureAt picture;
    int z = 0;                         // local z-order in the level
    std::optional<float> meanScale{};  // then scaled this times the board's mean factor
    bool shown = true;                 // false: hidden
    bool parked = false;               // true: at kParkPosition
};

struct ArrowRow {
    TaskArrowSpot spot;
    int task;                // the task (number) the arrow is handed to
    bool flippedY = false;   // drawn upside down
    std::optional<int> z{};  // set after it is added (it keeps its arrival order)

    // An arrow pointing down at `spot` (design units) that bobs 10 units
    // down and back.
    static constexpr ArrowRow down(engine::Vec2 spot, int task) {
        return {{spot, 0.f, {0, -10}}, task, false, std::nullopt};
    }
    constexpr ArrowRow flipped() const { return {spot, task, true, z}; }
    constexpr ArrowRow atZ(int zOrder) const { return {spot, task, flippedY, zOrder}; }
};

// One sprite a row, made by `make`, in row order into `sprites`; false at
// the first that cannot be made.
template <class Row, std::size_t N, class Make>
bool spritesOfRows(const Row (&rows)[N], engine::Sprite* (&sprites)[N], Make make) {
    for (std::size_t i = 0; i < N; ++i) {
        sprites[i] = make(rows[i]);
        if (sprites[i] == nullptr) return false;
    }
    return true;
}

}  // namespace levelkit
