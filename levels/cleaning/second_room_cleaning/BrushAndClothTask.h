// Level 12, the photo frame and the sofa: the dirt is brushed down to half,
// then rubbed away with a cloth. The two differ only in their table rows.
#pragma once

#include "levels/cleaning/second_room_cleaning/ToolTask.h"
#include "levels/kit/RubGroup.h"
#include "levels/kit/WorkSound.h"

namespace second_room_cleaning {

struct BrushAndCloth {
    levelkit::PopupOpening opening;
    const char* background;
    levelkit::PictureAt dirt;
    levelkit::ToolRow tools[2];  // the brush, the cloth
    levelkit::Rub brushing, wiping;
    levelkit::WorkSoundRow brushSound;
    levelkit::WorkSoundRow clothSound;
    const char* clothVoice;
    bool voiceWhenClothArrives;  // or once the brush is parked
    levelkit::TaskEnd end;
    const char* cleanPicture;
};

class BrushAndClothTask : public ToolTask {
public:
    static const BrushAndCloth& photoFrame();
    static const BrushAndCloth& sofa();

    BrushAndClothTask(const BrushAndCloth& rows, Sprite* roomObject) : rows_(rows) {
        setRoomObjects({roomObject});
    }

private:
    bool build() override;
    void showOpeningHint() override;
    void toolMoved(int n) override;
    // What each tool's work does once it is done (ToolWork).
    void brushed(const engine::Rect&);
    void wiped(const engine::Rect&);

    const BrushAndCloth& rows_;
    // One row a tool, in line order; the work sounds are the popup's rows.
    const ToolWork<BrushAndClothTask> work_[2] = {
        {&rows_.brushSound, &BrushAndClothTask::brushing, &BrushAndClothTask::brushed},
        {&rows_.clothSound, &BrushAndClothTask::wiping, &BrushAndClothTask::wiped},
    };
    Sprite* dirt = nullptr;
    levelkit::RubGroup brushing;
    levelkit::RubGroup wiping;
};

}  // namespace second_room_cleaning
