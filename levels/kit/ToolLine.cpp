/*
 * Keeps a popup's tools and their rest points under the same numbers and moves each tool by an
 * action sequence on its sprite. A tool has to be added before it is brought in or retired: when
 * tool() gives null, those calls return at once and `then` does not run, so a chain of steps built
 * on it stops there.
 */
#include "levels/kit/ToolLine.h"

#include <vector>

#include "engine/Act.h"
#include "levels/kit/HeldItem.h"
#include "levels/kit/Level.h"
#include "levels/kit/SprayPuff.h"
#include "levels/kit/Task.h"

namespace levelkit {

void ToolLine::add(int n, engine::Sprite* tool, engine::Vec2 rest, float waiting) {
    if (!holds(n) || tool == nullptr) return;
    tools_[n] = tool;
    rests_[n] = rest;
    // With rest (300, 200) and waiting 700, tool 1 stands at (300, 200) and tool 2 at (1000, 200).
    // The rest point stored is the unshifted one, which is where bringIn() sends the tool.
    tool->setPosition(n == 1 ? rest : rest + engine::Vec2(waiting, 0));
}

engine::Sprite* ToolLine::add(Task& task, int n, const ToolRow& row, float waiting) {
    Level& level = task.level();
    engine::Sprite* t = level.addSprite(&task, row.builtFrom, row.rest);
    if (t == nullptr) return nullptr;
    if (row.shows != nullptr) t->setTexture(row.shows);
    t->setScale(row.scale * level.board().sx, row.scale * level.board().sy);
    // The row's rest is in design units while this add() takes layer units, hence pt().
    add(n, t, level.pt(row.rest), waiting);
    return t;
}

void ToolLine::bringIn(int n, std::function<void()> then, float delay, float seconds) const {
    engine::Sprite* t = tool(n);
    if (t == nullptr) return;
    std::vector<engine::FiniteTimeAction*> moves;
    if (delay > 0.f) moves.push_back(act::wait(delay));
    moves.push_back(act::moveTo(seconds, rests_[n]));
    if (then) moves.push_back(act::call(std::move(then)));
    t->runAction(act::seq(std::move(moves)));
}

void ToolLine::retire(int n, engine::Vec2 pickedAt, std::function<void()> then, float delay,
                      float seconds) const {
    engine::Sprite* t = tool(n);
    if (t == nullptr) return;
    std::vector<engine::FiniteTimeAction*> moves;
    if (delay > 0.f) moves.push_back(act::wait(delay));
    moves.push_back(act::moveTo(seconds, pickedAt));
    // The jump to the parking place follows the slide, so the tool is seen going back first.
    moves.push_back(act::place(kParkPosition));
    if (then) moves.push_back(act::call(std::move(then)));
    t->runAction(act::seq(std::move(moves)));
}

void ToolLine::retireHeld(HeldItem& held, int n, std::function<void()> then, float delay) const {
    // start() is read after release(), so release() has to leave the picked-up point intact.
    held.release();
    retire(n, held.start(), std::move(then), delay);
}

void sprayPuffs(engine::Sprite* spray, float burstScale, std::function<void()> then) {
    spray->runAction(act::seq(sprayPress(spray, burstScale), sprayPress(spray, burstScale),
                              act::call(std::move(then))));
}

}  // namespace levelkit
