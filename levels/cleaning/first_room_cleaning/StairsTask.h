// Level 11, the stairs: four tools from a tool box, one after the other, on
// three dirt patches: a bottle puts a liquid drop on each, a spray wets
// each, a brush raises foam on the steps, and a wiper wipes foam and dirt
// away. The task ends when the wiper has wiped all foam or cleaned all
// three patches, whichever comes first, once.
#pragma once

#include "levels/cleaning/first_room_cleaning/CleaningTask.h"
#include "levels/kit/Basics.h"

namespace first_room_cleaning {

class StairsTask : public CleaningTask {
public:
    static constexpr int kPatches = 3;
    static constexpr int kWaterDrops = 13;
    static constexpr int kFoams = 18;
    static constexpr int kSlots = 4;

    explicit StairsTask(Sprite* stairs) { setRoomObjects({stairs}); }

private:
    struct ToolRow;
    static const ToolRow& toolRow(int slot);

    bool build() override;
    void showOpeningHint() override;
    void addToolRule(int slot);
    void takeTool(int slot);

    void pulse(int slot);
    void stepEnd(const char* nextVoice);
    void hold();
    // The tool goes back to its slot and is parked; `then` runs after.
    void toolHome(std::function<void()> then, float delay = 0.f);
    void pour(int i);
    void spray(int i);
    void brush();
    void wipe();
    void finishStairs(bool byFoam);
    bool groupDone(int patch, bool (*done)(const Sprite*)) const;

    levelkit::Slots<Sprite*, kPatches> dirt;
    levelkit::Slots<Sprite*, kPatches> drops;
    levelkit::Slots<Sprite*, kPatches> arrows;
    levelkit::Slots<Sprite*, kWaterDrops> waterDrops;
    levelkit::Slots<Sprite*, kFoams> foam;
    levelkit::Slots<Sprite*, kSlots> slots;
    levelkit::Slots<levelkit::StepRule*, kSlots> toolRules;
    Sprite* stairsTool = nullptr;
    int foamCount = 0;
};

}  // namespace first_room_cleaning
