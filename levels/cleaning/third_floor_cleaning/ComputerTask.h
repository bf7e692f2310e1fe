// Level 13, the computer: three pencils go into the pen stand, then the
// cloth (the duster showing its cloth picture) rubs the dust off the
// monitor, the keyboard and the mouse.
#pragma once

#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"
#include "levels/kit/Basics.h"

namespace third_floor_cleaning {

class ComputerTask : public TerraceTask {
public:
    static constexpr int kPencils = 3;
    static constexpr int kDusts = 3;

    explicit ComputerTask(Sprite* computer) { setRoomObjects({computer}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void addRules();
    void rubbed(Vec2 p);
    void clothBack();

    void pencilArrows() const;
    void dustArrows() const;
    bool isLoose(int n) const;
    void dropPencil(int n);
    void clothComesIn();
    void endTask();

    levelkit::Slots<Sprite*, kPencils> pencils;
    levelkit::Slots<Sprite*, kDusts> dusts;
    Sprite* standBack = nullptr;
    Sprite* standFront = nullptr;
    // The steps: the pencils into the stand, then the cloth.
    enum Step : int { kPencilStep = 0, kClothStep };
    int selected = 0;  // the pencil being dragged
};

}  // namespace third_floor_cleaning
