// The 1024 x 768 design board and the small helpers every screen, panel and
// level uses to place its pictures on it and to play its sounds.
//
// Positions are written in design units and multiplied by sx = window width
// / 1024 and sy = window height / 768 (both 1 under the fixed design
// resolution); "scaled" sprites get scale (sx, sy).
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

struct Board {
    engine::Size win;
    float sx = 1.f;
    float sy = 1.f;
    float mean() const { return (sx + sy) / 2; }
    engine::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
    engine::Vec2 at(engine::Vec2 design) const { return at(design.x, design.y); }

    // The board of the running window.
    static Board current();
    // The board whose factors are sx and sy.
    static Board scaled(float sx, float sy);
};

// A picture at a point: the row type of every screen, popup and room table.
struct PictureAt {
    const char* picture;
    engine::Vec2 spot;
};

// A sprite of `file` at `position` (already in the parent's units), added to
// `parent` at z-order `z`. Null only if the sprite cannot be made.
engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 position,
                          int z = 0);
engine::Sprite* addSprite(engine::Node& parent, const PictureAt& row, int z = 0);
// The same, at a design position times (sx, sy) and scaled (sx, sy).
engine::Sprite* addBoardSprite(engine::Node& parent, const std::string& file, engine::Vec2 design,
                               const Board& board, int z = 0);
engine::Sprite* addBoardSprite(engine::Node& parent, const PictureAt& row, const Board& board,
                               int z = 0);

// The first touch of an event in `node`'s space (every ancestor's transform
// included); false when there is no touch.
bool firstTouchIn(const engine::Node& node, const std::vector<engine::Touch*>& touches,
                  engine::Vec2& out);

// Plays an effect once with pitch 1, pan 0 and gain 1 and returns its id.
unsigned playOnce(const std::string& file);

// Frame file names from a printf pattern with one %d, for first..last.
std::vector<std::string> frameNames(const char* pattern, int first, int last);
