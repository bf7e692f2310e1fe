// The last two stages of level 10, played in the room itself once the five
// popups are done: the mop scrubs two stains off the floor, then the sponge
// wipes two dust patches off the wall. The end of the wall stage completes
// the level, once. The mop and the sponge are taken by rules of the room's
// own book, which a touch reaches when no popup takes it.
#pragma once

#include <functional>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/cleaning/store_room_cleaning/Frame.h"
#include "levels/kit/Basics.h"

namespace levelkit {
class HeldItem;
class Level;
class RuleBook;
}  // namespace levelkit

namespace store_room_cleaning {

class RoomStages {
public:
    enum class Stage { Waiting, MopComing, Floor, SpongeComing, Wall, Done };
    static constexpr int kDirt = 2;
    static constexpr int kMopTag = 10;  // the mop can be taken

    struct Sprites {
        levelkit::Slots<engine::Sprite*, kDirt> floorStains;
        levelkit::Slots<engine::Sprite*, kDirt> wallDust;
        engine::Sprite* mopBucket = nullptr;
        engine::Sprite* mop = nullptr;
        engine::Sprite* spongeBucket = nullptr;
        engine::Sprite* sponge = nullptr;
    };

    // Writes the rules of the mop and the sponge into the room's `rules`,
    // whose piece is `held`. `complete` is the level's completion (the
    // panel's two calls).
    void attach(levelkit::Level& level, levelkit::RuleBook& rules, levelkit::HeldItem& held,
                Frame& frame, const Sprites& sprites, std::function<void()> complete);

    // The floor stage begins: the mop and its bucket come in (once).
    void begin();

private:
    // LiquidWasteFunc and WallDustFunc: the hand on the resting tool, or
    // arrows on the dirt left while it is held; the stage's end.
    void floorFunc();
    void wallFunc();
    // The common half of both: the hand on `rest` while the tool rests, or
    // arrow i at dirt i while it is left; true when all of it is clean.
    bool pointAtDirt(const levelkit::Slots<engine::Sprite*, kDirt>& dirt, engine::Vec2 rest,
                     bool fromRight);
    void scrub(engine::Vec2 p);
    void wipe(engine::Vec2 p);
    void stopScrubbing();
    void addRules(levelkit::RuleBook& rules);
    bool isHeld() const;

    levelkit::Level* level_ = nullptr;
    levelkit::HeldItem* held_ = nullptr;
    Frame* frame_ = nullptr;
    Sprites s_;
    std::function<void()> complete_;
    Stage stage_ = Stage::Waiting;
    bool mopRubbing_ = false;
};

}  // namespace store_room_cleaning
