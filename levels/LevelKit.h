// Small pieces every level scene uses: the design-board factors, the park
// position, the first touch of an event, one-shot sounds and 1-based slot
// tables. The creation steps every level shares are in LevelSetup.h.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace levelkit {

// Where the construction levels and the living-room repair put sprites they
// do not use. It is never multiplied by the board factors.
constexpr engine::Vec2 kParkPosition{1.2345679e10f, 1.2345679e10f};

// Window size / design size (1024 x 768); both 1 under the fixed design
// resolution. Design points are multiplied by them before use.
struct Board {
    float sx = 1.f;
    float sy = 1.f;

    static Board fromWindow();
    engine::Vec2 operator()(engine::Vec2 p) const { return {p.x * sx, p.y * sy}; }
    engine::Vec2 operator()(float x, float y) const { return {x * sx, y * sy}; }
};

// The first touch of an event in the space of `space` (and its ancestors).
// False for an event without touches.
bool firstTouch(const std::vector<engine::Touch*>& touches, const engine::Node* space,
                engine::Vec2& out);

// Plays an effect once with pitch 1, pan 0 and gain 1 and returns its id.
unsigned playOnce(const std::string& file);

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
