/*
 * Gives the popups their shared steps: the opening voices, the single task end, the duster's
 * change into a cloth and back, rubbing by opacity, and the carrying of loose items. The tool
 * slides take callbacks, so what must happen at the end of a slide is done there and not when the
 * method returns.
 */
#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"

#include <utility>
#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace third_floor_cleaning {
namespace {

constexpr int kDustStep = 3;  // of 255 a move: 85 moves clean the dirt
constexpr int kItemHeldZ = 5;
constexpr float kItemHomeSeconds = 0.3f;

constexpr const char* kCloth = "DustCleenHand.png";
constexpr float kClothScale = 0.75f;  // times s
constexpr const char* kDuster = "DustCleenTool.png";
constexpr float kDusterScale = 0.6f;  // times s

}  // namespace

void TerraceTask::setVoices(const char* voice, const char* secondVoice, float gap) {
    setOpening({voice, gap, secondVoice, 1.f, terrace().openScale(), levelkit::Ease::BackOut});
}

// A second call returns at once, so a task that goes on getting moves after its end can't close
// the popup or schedule the arrows twice.
void TerraceTask::finish(const levelkit::TaskEnd& row, float openTaskUntil) {
    if (hasEnded()) return;
    ThirdFloorCleaning& level = terrace();
    level.resetSnd();
    end(row);
    level.unmarkAfter(number(), openTaskUntil);
    level.scheduleOnce(&ThirdFloorCleaning::popupHint, 2.f);
}

void TerraceTask::bringCloth(float wait, std::function<void()> arrived) const {
    const ThirdFloorCleaning& room = terrace();
    Sprite* cloth = tool(Room::kDuster);
    cloth->setTexture(kCloth);
    cloth->setScale(kClothScale * room.openScale());
    tools().slide(Room::kDuster, tools().work(), wait, 1.f, std::move(arrived));
}

// The texture and scale change on arrival, so the sprite still looks like the cloth while it
// slides home.
void TerraceTask::sendClothHome() const {
    const ThirdFloorCleaning& room = terrace();
    Sprite* cloth = tool(Room::kDuster);
    const float s = room.openScale();
    tools().slide(Room::kDuster, tools().rest(), 0.5f, 1.f, [cloth, s] {
        cloth->setTexture(kDuster);
        cloth->setScale(kDusterScale * s);
    });
}

// Stops at 0 instead of going negative: opacity 2 rubbed by 3 gives 0.
void TerraceTask::rub(Sprite* sprite, int by) {
    const int opacity = sprite->getOpacity();
    sprite->setOpacity(opacity > by ? opacity - by : 0);
}

bool TerraceTask::dust(Vec2 p, Sprite* dirt, const levelkit::WorkSoundRow& sound) const {
    Sprite* duster = tool(Room::kDuster);
    duster->setPosition(p);
    terrace().playWorkSound(sound);
    // Read before the rub, so the move that takes 3 to 0 still returns false. From 255, 85 moves
    // over the dirt clear it and the next move returns true, wherever the duster then is.
    const int opacity = dirt->getOpacity();
    if (levelkit::boxesMeet(duster, dirt) && opacity != 0) {
        rub(dirt, kDustStep);
        return false;
    }
    return opacity == 0;
}

void TerraceTask::pickItem(Sprite* item, engine::Node* toward) const {
    level().tapSound();
    terrace().hideAllArrows();
    item->setLocalZOrder(kItemHeldZ);
    hint().OneWayHinttimes(0.1f, item->getPosition(), toward->getPosition(), 1);
}

void TerraceTask::sendItemHome(Sprite* item, Vec2 home, const int& selected,
                               std::function<void()> arrows) const {
    hint().HideHandHint();
    // `selected` is captured by reference because it is read on arrival: the caller may clear it
    // after this call, and a new pick during the 0.3 s makes it non-zero and holds the arrows
    // back. It must outlive the glide.
    levelkit::sendBack(item, home, kItemHomeSeconds, [&selected, arrows] {
        if (selected == 0) arrows();
    });
}

}  // namespace third_floor_cleaning
