// Level 9, the gate: its dust rubbed off in three steps, brush, dryer and
// cloth, each taking it down by a third.
#pragma once

#include "levels/kit/RubGroup.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace garden_cleaning {

class GateTask : public levelkit::Task {
public:
    static constexpr int kTools = 3;

    explicit GateTask(Sprite* gate) { setRoomObjects({gate}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void rubbed(int n);

    Sprite* dust = nullptr;
    levelkit::ToolLine tools;
    levelkit::RubGroup rubs[kTools];
};

}  // namespace garden_cleaning
