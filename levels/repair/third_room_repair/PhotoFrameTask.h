// Level 7, task 3: the framed map on the wall is torn. The child takes the
// glass off onto the plate, pulls the four pins, puts the three torn pieces
// on the plate, drags the new map into the frame, puts the pins back and
// then the glass; the plate carries the old things away and brings back
// the pins and the glass.
#pragma once

#include <functional>

#include "levels/kit/Basics.h"
#include "levels/repair/third_room_repair/TerraceTask.h"

namespace third_room_repair {

class PhotoFrameTask : public TerraceTask {
public:
    explicit PhotoFrameTask(Sprite* photo);

    int pinCount() const { return pins_; }

private:
    bool build() override;
    void showOpeningHint() override;

    void glassOff();
    void pinOut(int i);
    void pieceOut(int n);
    void newMapIn();
    void pinBack(int k, int hole);
    void glassBack();
    int firstPieceInFrame() const;
    void pieceHint(float delay);
    // Shown and running no action: what every pick of this popup asks.
    bool canTake(const Sprite* piece) const;

    levelkit::Slots<Sprite*, 3> backings;
    levelkit::Slots<Sprite*, 3> mapPieces;
    Sprite* frameMap = nullptr;
    levelkit::Slots<Sprite*, 4> pins;
    Sprite* frameGlass = nullptr;
    Sprite* plate = nullptr;
    Sprite* plateGlass = nullptr;
    levelkit::Slots<Sprite*, 4> platePins;
    levelkit::Slots<Sprite*, 3> platePieces;
    Sprite* newMap = nullptr;
    int pins_ = 0;  // 1 to 4 while they come out, 5 to 8 while they go back
};

}  // namespace third_room_repair
