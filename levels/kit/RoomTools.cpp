/*
 * Creates the room's tool sprites from a table and moves them by row number. build has to come
 * first: it converts the rest and work points to board coordinates and fills the list in which
 * slide and glide look up their tool. For a row not in that list both do nothing, and `then` does
 * not run.
 */
#include "levels/kit/RoomTools.h"

#include <utility>

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"

namespace levelkit {

bool RoomTools::build(Level& level, const RoomToolRow* rows, std::size_t count, engine::Vec2 rest,
                      engine::Vec2 work, int z) {
    rest_ = level.pt(rest);
    work_ = level.pt(work);
    sprites_.clear();
    const Board& board = level.board();
    for (std::size_t i = 0; i < count; ++i) {
        const RoomToolRow& row = rows[i];
        engine::Sprite* t = engine::Sprite::create(row.picture);
        // The rows made before a failure are already on the level and in the list.
        if (t == nullptr) return false;
        const float mean = board.mean();
        // Per-axis factors stretch the picture: scale 0.5 with sx 1.2 and sy 1 gives 0.6 by 0.5.
        // The mean keeps its proportions.
        if (row.ofMean)
            t->setScale(row.scale * mean, row.scale * mean);
        else
            t->setScale(row.scale * board.sx, row.scale * board.sy);
        if (row.tag) t->setTag(*row.tag);
        t->setPosition(row.resting ? rest_ : kParkPosition);
        level.addChild(t, z);
        sprites_.push_back(t);
    }
    return true;
}

void RoomTools::slide(std::size_t n, engine::Vec2 to, float wait, float seconds,
                      std::function<void()> then) const {
    engine::Sprite* tool = sprite(n);
    if (tool == nullptr) return;
    std::vector<engine::FiniteTimeAction*> steps;
    if (wait > 0.f) steps.push_back(act::wait(wait));
    steps.push_back(act::moveTo(seconds, to));
    if (then) steps.push_back(act::call(std::move(then)));
    tool->runAction(act::seq(std::move(steps)));
}

void RoomTools::glide(std::size_t n, engine::Vec2 to, float wait, float seconds,
                      std::function<void()> then) const {
    if (engine::Sprite* tool = sprite(n)) levelkit::glide(tool, to, seconds, wait, std::move(then));
}

}  // namespace levelkit
