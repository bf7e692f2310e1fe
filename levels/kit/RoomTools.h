// Tools the room owns and lends to the open popup, drawn above the popups:
// one sprite a row, resting off the board or parked until a popup calls
// for it.
//
//   constexpr RoomToolRow kTools[] = {
//       {"DustCleenTool.png", 0.6f, false, std::nullopt, true},
//       {"Layer_Tool_02.png", 0.75f, true, 1, true},
//   };
//   tools.build(*this, kTools, {1300, 180}, {830, 180}, 51);
//   tools.slide(0, tools.work(), 1.f, 0.5f, [this] { ... });
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Types.h"

namespace levelkit {

class Level;

struct RoomToolRow {
    const char* picture;
    float scale;  // times (sx, sy), or times the mean factor on both axes
    bool ofMean;
    std::optional<int> tag;  // none: the tag is left alone
    bool resting;            // at the rest point, else parked
};

class RoomTools {
public:
    // Per row, in row order: Sprite::create, the scale, the tag, the
    // position (the rest point, a design point, or parked), added to the
    // level at z-order z. `work` is the design point where a lent tool
    // works. False if a sprite cannot be made.
    template <std::size_t N>
    bool build(Level& level, const RoomToolRow (&rows)[N], engine::Vec2 rest, engine::Vec2 work,
               int z) {
        return build(level, rows, N, rest, work, z);
    }
    bool build(Level& level, const RoomToolRow* rows, std::size_t count, engine::Vec2 rest,
               engine::Vec2 work, int z);

    // The sprite of row n (0-based, the row's place in the table); null for
    // any other n.
    engine::Sprite* sprite(std::size_t n) const {
        return n < sprites_.size() ? sprites_[n] : nullptr;
    }
    // The rest and the work point, on the board.
    engine::Vec2 rest() const { return rest_; }
    engine::Vec2 work() const { return work_; }

    // The tool of row n slides to `to`: after `wait` (none for 0) a move of
    // `seconds`, then `then`, one sequence added to what the tool runs.
    void slide(std::size_t n, engine::Vec2 to, float wait, float seconds,
               std::function<void()> then = {}) const;
    // The same move as a glide (levelkit::glide): it replaces the tool's
    // glide still on its way and nothing else the tool runs.
    void glide(std::size_t n, engine::Vec2 to, float wait, float seconds,
               std::function<void()> then = {}) const;

private:
    std::vector<engine::Sprite*> sprites_;
    engine::Vec2 rest_, work_;
};

}  // namespace levelkit
