// Level 5, tasks 3 and 4: sewing the sofa (two tears) and the armchair (one
// tear). The child taps the reel that works, drags the needle onto a tear,
// and the needle sews along it by itself for 5 s.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace engine {
class ProgressTimer;
}

namespace first_room_repair {

struct SewingLayout {
    struct Path {
        engine::Vec2 from, to;
    };
    const char* firstVoice;
    const char* background;
    const char* tearPicture;  // a %d format for the sofa's two tears
    const char* stitchPicture;
    engine::Vec2 tearSpots[2];
    engine::Vec2 stitchSpots[2];
    int tearCount;
    const char* needlePicture;
    engine::Vec2 needleSpot;  // placed there, then parked
    bool needleAnchoredAtCorner;
    int workingReel;
    const char* workingReelPicture;  // a new picture for the working reel, or null
    engine::Vec2 firstHint;          // the hand pressing on the working reel
    engine::Vec2 hintStart;          // of the hand's slide toward a tear
    Path paths[2];                   // where the needle sews tear 1, 2
    engine::Vec2 restPoint;          // after a missed drop
    engine::Vec2 returnPoint;        // after a tear while one is left (sofa)
    engine::Vec2 fadePoint;          // where the faded needle goes at the end
    const char* repairedRoomPicture;
};

class SewingTask : public levelkit::Task {
public:
    static const SewingLayout& sofa();
    static const SewingLayout& armchair();

    SewingTask(const SewingLayout& layout, Sprite* roomObject) : layout_(layout) {
        setRoomObjects({roomObject});
    }

private:
    bool build() override;
    void showOpeningHint() override;
    void takeReel(Vec2 p);
    void sewTear(int i);
    int firstUnsewnTear() const;
    void hintTowardTear(float delay);

    const SewingLayout& layout_;
    Sprite* plate = nullptr;
    levelkit::Slots<Sprite*, 3> reels;
    Sprite* needle = nullptr;
    levelkit::Slots<engine::ProgressTimer*, 2> tears;
    levelkit::Slots<engine::ProgressTimer*, 2> stitches;
};

}  // namespace first_room_repair
