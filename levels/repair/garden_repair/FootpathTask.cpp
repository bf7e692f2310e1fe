#include "levels/repair/garden_repair/FootpathTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"

namespace garden_repair {
namespace {

using engine::Vec2;

// A loose tile is 255 until it is dropped into its gap; it then glides
// there (250) and vanishes. A gap is a translucent outline until its tile
// is in.
constexpr int kLoose = levelkit::kAvailable;
constexpr int kGliding = levelkit::kUsed;
constexpr int kOutline = 100;
constexpr int kGapFilled = levelkit::kAvailable;

constexpr Vec2 kSlotSpots[FootpathTask::kTiles] = {
    {523, 316}, {660, 220}, {648, 485}, {319, 598}, {322, 264}};
constexpr Vec2 kTileSpots[FootpathTask::kTiles] = {
    {87, 275}, {96, 87}, {87, 495}, {921, 500}, {909, 265}};
constexpr float kSnap = 0.3f;

constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f).burst(0.8f);

}  // namespace

FootpathTask::FootpathTask(Sprite* tilesObject) {
    setRoomObjects({tilesObject});
    setDonePicture(nullptr);
}

bool FootpathTask::build() {
    setOpening({"fix the tiles.mp3", 0.f, nullptr});
    footpathPopupBg = add("Gnr_FootPathBG1.png", {512, 384});
    std::vector<engine::Node*> tiles, gaps;
    for (int i = 1; i <= kTiles; ++i) {
        const std::string picture = engine::format("Gnr_FootPathTiles%d.png", i);
        tileSlots[i] = add(picture, kSlotSpots[i - 1]);
        tileSlots[i]->setOpacity(kOutline);
        tileSlots[i]->setVisible(false);
        looseTiles[i] = add(picture, kTileSpots[i - 1]);
        looseTiles[i]->setOpacity(kLoose);
        tiles.push_back(looseTiles[i]);
        gaps.push_back(tileSlots[i]);
    }

    // A tile goes only into its own gap. The popup has no input lock: the
    // next tile can be taken while one glides into its gap, but not the
    // gliding one itself.
    drag(0, tiles)
        .mark(kLoose)
        .picked([this](int k) { tileSlots[k]->setVisible(true); })
        .onto(gaps, [](int tile, int gap) { return tile == gap; })
        .hit([this](int k, int) { placeTile(k); })
        .missed([this](int k) { tileSlots[k]->setVisible(false); });
    return true;
}

void FootpathTask::showOpeningHint() {
    handHint(0.5f, looseTiles[1], tileSlots[1]);
}

void FootpathTask::placeTile(int k) {
    level().putSoundLater();
    placedTiles += 1;
    looseTiles[k]->setOpacity(kGliding);
    looseTiles[k]->runAction(act::seq(act::moveTo(kSnap, tileSlots[k]->getPosition()), act::hide(),
                                      act::scaleTo(0.f, 0.f)));
    Sprite* gap = tileSlots[k];
    gap->runAction(act::seq(act::wait(kSnap), act::call([this, gap] {
                                gap->setOpacity(kGapFilled);
                                gapFilled();
                            })));
}

// The path is whole when the fifth gap shows its tile: each gap fills once,
// so two tiles dropped within the glide end the task once.
void FootpathTask::gapFilled() {
    filledGaps += 1;
    if (filledGaps != kTiles) return;
    footpathPopupBg->setTexture("Gnr_FootPathBG.png");
    end(kEnd);
}

}  // namespace garden_repair
