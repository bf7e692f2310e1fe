// Level 3, the footpath: five loose tiles, each dragged into its own gap;
// when the fifth gap holds its tile the path is whole.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace garden_repair {

class FootpathTask : public levelkit::Task {
public:
    static constexpr int kTiles = 5;

    explicit FootpathTask(Sprite* tilesObject);

    // Tiles dropped into their gaps, and gaps that show their tile.
    int tilesPlaced() const { return placedTiles; }
    int gapsFilled() const { return filledGaps; }

private:
    bool build() override;
    void showOpeningHint() override;

    void placeTile(int k);
    void gapFilled();

    Sprite* footpathPopupBg = nullptr;
    levelkit::Slots<Sprite*, kTiles> tileSlots;
    levelkit::Slots<Sprite*, kTiles> looseTiles;
    int placedTiles = 0;
    int filledGaps = 0;
};

}  // namespace garden_repair
