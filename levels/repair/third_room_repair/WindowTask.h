// Level 7, task 6: the window's pane is broken. Behind the window a cloud
// drifts and a plane flies for the whole level. The child drags the five
// broken pieces onto the plate, the plate carries them away, a new pane
// arrives and the child drags it into the frame.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/third_room_repair/TerraceTask.h"

namespace third_room_repair {

class WindowTask : public TerraceTask {
public:
    static constexpr int kPieces = 5;

    explicit WindowTask(Sprite* window);

    int piecesOnPlate() const { return onPlate_; }

private:
    bool build() override;
    void showOpeningHint() override;

    void pieceOnPlate(int k);
    void fitPane();
    void pieceHint(float delay);
    void paneHint(float delay, Vec2 from);

    Sprite* pane = nullptr;
    levelkit::Slots<Sprite*, kPieces> pieces;
    levelkit::Slots<Sprite*, kPieces> shards;
    Sprite* plate = nullptr;
    Sprite* newPane = nullptr;
    int onPlate_ = 0;
};

}  // namespace third_room_repair
