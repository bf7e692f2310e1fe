#include "game/LevelTable.h"

#include "app/LevelFacts.h"
#include "levels/cleaning/FirstRoomCleaning.h"
#include "levels/cleaning/GarageCleaning.h"
#include "levels/cleaning/GardenCleaning.h"
#include "levels/cleaning/SecondRoomCleaning.h"
#include "levels/cleaning/StoreRoomCleaning.h"
#include "levels/cleaning/ThirdFloorCleaning.h"
#include "levels/construction/BuildingBasement.h"
#include "levels/construction/BuildingView.h"
#include "levels/decoration/FirstRoomDecoration.h"
#include "levels/decoration/GarageDecoration.h"
#include "levels/decoration/GardenDecoration.h"
#include "levels/decoration/SecondRoomDecoration.h"
#include "levels/decoration/StoreRoomDecoration.h"
#include "levels/decoration/ThirdRoomDecoration.h"
#include "levels/repair/FirstRoomRepair.h"
#include "levels/repair/GarageRepair.h"
#include "levels/repair/GardenRepair.h"
#include "levels/repair/SecondRoomRepair.h"
#include "levels/repair/StoreRoomRepair.h"
#include "levels/repair/ThirdRoomRepair.h"

namespace {

using SceneFactory = engine::Scene* (*)();

// Level n's scene factory is entry n - 1. Level 2's second scene
// (BuildingOuterView) is reached only from the first and has no number.
constexpr SceneFactory kLevelScenes[] = {
    &BuildingView::createScene,          // 1
    &BuildingBasement::createScene,      // 2
    &GardenRepair::createScene,          // 3
    &StoreRoomRepair::createScene,       // 4
    &FirstRoomRepair::createScene,       // 5
    &SecondRoomRepair::createScene,      // 6
    &ThirdRoomRepair::createScene,       // 7
    &GarageRepair::createScene,          // 8
    &GardenCleaning::createScene,        // 9
    &StoreRoomCleaning::createScene,     // 10
    &FirstRoomCleaning::createScene,     // 11
    &SecondRoomCleaning::createScene,    // 12
    &ThirdFloorCleaning::createScene,    // 13
    &GarageCleaning::createScene,        // 14
    &GardenDecoration::createScene,      // 15
    &StoreRoomDecoration::createScene,   // 16
    &FirstRoomDecoration::createScene,   // 17
    &SecondRoomDecoration::createScene,  // 18
    &ThirdRoomDecoration::createScene,   // 19
    &GarageDecoration::createScene,      // 20
};
static_assert(static_cast<int>(sizeof kLevelScenes / sizeof kLevelScenes[0]) == app::kLevelCount,
              "one scene factory per level, as the level facts have rows");

// The scene flow opens levels through the table from the library's load on;
// its maker is a plain pointer, set before any code of the game runs.
[[maybe_unused]] const bool kRegistered = (setLevelSceneMaker(&createLevelScene), true);

}  // namespace

engine::Scene* createLevelScene(int level) {
    if (level < 1 || level > app::kLevelCount) return nullptr;
    return kLevelScenes[level - 1]();
}
