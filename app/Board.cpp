/*
 * Places pictures on the design board, reads a touch, plays effects and builds frame names.
 * Overloads taking a PictureAt row unpack it and forward to those taking a file and a point. The
 * Board versions turn the design point into window units, then go through addSprite, so creation
 * and parenting happen in one place.
 */
#include "app/Board.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

Board Board::current() {
    Board board;
    board.win = engine::Director::instance().getVisibleSize();
    // A zero width or height leaves its factor at 1, so positions do not collapse to 0; a width of
    // 2048 gives sx = 2.
    if (board.win.width > 0) board.sx = board.win.width / 1024;
    if (board.win.height > 0) board.sy = board.win.height / 768;
    return board;
}

Board Board::scaled(float sx, float sy) {
    Board board;
    board.win = engine::Size(1024 * sx, 768 * sy);
    board.sx = sx;
    board.sy = sy;
    return board;
}

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 position,
                          int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(position);
    parent.addChild(sprite, z);
    return sprite;
}

engine::Sprite* addSprite(engine::Node& parent, const PictureAt& row, int z) {
    return addSprite(parent, row.picture, row.spot, z);
}

engine::Sprite* addBoardSprite(engine::Node& parent, const std::string& file, engine::Vec2 design,
                               const Board& board, int z) {
    engine::Sprite* sprite = addSprite(parent, file, board.at(design), z);
    if (sprite != nullptr) sprite->setScale(board.sx, board.sy);
    return sprite;
}

engine::Sprite* addBoardSprite(engine::Node& parent, const PictureAt& row, const Board& board,
                               int z) {
    return addBoardSprite(parent, row.picture, row.spot, board, z);
}

bool firstTouchIn(const engine::Node& node, const std::vector<engine::Touch*>& touches,
                  engine::Vec2& out) {
    if (touches.empty() || touches.front() == nullptr) return false;
    // Reached only with a usable first touch; on false, out keeps the caller's value.
    out = node.convertTouchToNodeSpace(touches.front());
    return true;
}

unsigned playOnce(const std::string& file) {
    return engine::Audio::instance().playEffect(file, false, 1.f, 0.f, 1.f);
}

std::vector<std::string> frameNames(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    // Both ends are included: 1 to 3 gives three names, and first above last gives none.
    for (int i = first; i <= last; ++i) names.push_back(engine::format(pattern, i));
    return names;
}
