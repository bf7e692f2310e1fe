// Where a hand hint starts and ends. A hand drawn at a piece stands
// kHandOffset from its position (unscaled), so that its fingertip and not
// its palm covers the piece; a point on the board is taken as it is.
//
//   handHint(0.5f, tool, target);                   // both pieces, where they stand now
//   handHint(0.3f, HandPoint::onPiece(rest), pt(kTarget));  // a piece's point, a board point
//   handHint(0.4f, kToSocket);                      // a HintPath row, design points
//   pressHint(1.f, button);
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

namespace levelkit {

constexpr engine::Vec2 kHandOffset{50, -50};

// Both constructors are implicit, so that a call names its piece or its
// point as it is.
struct HandPoint {
    // The piece where it stands when the hint is asked for, plus the offset.
    HandPoint(const engine::Node* piece) : point(piece->getPosition() + kHandOffset) {}
    // A point on the board (in the hint layer's space), as it is.
    HandPoint(engine::Vec2 onBoard) : point(onBoard) {}
    // A piece's position, given as a point, plus the offset.
    static HandPoint onPiece(engine::Vec2 piecePosition) {
        return HandPoint(piecePosition + kHandOffset);
    }

    engine::Vec2 point;
};

// A hand hint's path between two design points (a row of a level's table).
struct HintPath {
    engine::Vec2 from, to;
};

}  // namespace levelkit
