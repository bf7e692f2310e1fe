// Small pieces every level uses: the park position and 1-based tables.
#pragma once

#include <array>
#include <cstddef>

#include "app/Board.h"
#include "engine/Types.h"

namespace levelkit {

// Where the construction levels and the living-room repair put sprites they
// do not use. It is never multiplied by the board factors.
constexpr engine::Vec2 kParkPosition{1.2345679e10f, 1.2345679e10f};

// The frame's row type for a picture at a design point (app/Board.h).
using ::PictureAt;

using ::Board;
using ::playOnce;

// A fixed-size table indexed from 1, as the levels number their pieces
// (frame 1 and 2, glass piece 1 to 8). An index outside 1..N is a
// programming error and throws rather than reading past the table.
template <class T, std::size_t N>
class Slots {
public:
    static constexpr int kCount = static_cast<int>(N);
    T& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
    static bool holds(int i) { return i >= 1 && i <= kCount; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T, N> items_{};
};

}  // namespace levelkit
