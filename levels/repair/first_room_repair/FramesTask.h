// Level 5, task 2: the photo frames. The two crooked frames and then the two
// bent nails go onto the plate (each pair leaves with the plate, which comes
// back), the new nails go into the holes, the hammer drives them in, and the
// straightened frames are hung on them again.
#pragma once

#include <functional>

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace first_room_repair {

class FramesTask : public levelkit::Task {
public:
    explicit FramesTask(Sprite* framesObject) {
        setRoomObjects({framesObject});
        setDonePicture("FRRepair_Frame2.png");
    }

private:
    bool build() override;
    void showOpeningHint() override;

    void dropFrameOnPlate(int i);
    void dropBentNailOnPlate(int j);
    void dropTrayNail(int k, int n);
    void hammerNail(int l);
    void hangFrame(int i);
    void plateTrip(float delay, std::function<void()> then);
    void restHammer();
    // The first new nail whose mark is `mark`; 0 when none.
    int firstNailWithMark(int mark) const;
    void frameHint(float delay);
    void bentNailHint(float delay);
    void trayNailHint(float delay);
    void hammerHint(float delay);
    void hangHint(float delay);

    template <std::size_t N>
    using SpriteSlots = levelkit::Slots<Sprite*, N>;

    Sprite* framesPlate = nullptr;
    SpriteSlots<2> bentNails;
    SpriteSlots<2> trayNails;
    SpriteSlots<2> newNails;
    SpriteSlots<4> pictureFrames;
    Sprite* hammer = nullptr;
    Vec2 framesPlateSpot;
    levelkit::Slots<Vec2, 2> framePlateSpots;
    levelkit::Slots<Vec2, 2> bentNailPlateSpots;
    levelkit::Slots<Vec2, 2> trayNailSpots;
    levelkit::Slots<Vec2, 2> hammerStrikeSpots;
    levelkit::Slots<Vec2, 4> frameSpots;
    Vec2 hammerRestSpot;
};

}  // namespace first_room_repair
