// The level table: level number to that level's scene. It registers
// createLevelScene() as the scene flow's level maker when the library is
// loaded, so that the level select and the panel open levels through
// openWhichLevel() (app/SceneFlow.h, included here for the callers of both).
#pragma once

#include "app/SceneFlow.h"

namespace engine {
class Scene;
}

// A new scene of level n (1 to 20), or null for any other number or when
// the level cannot be built.
engine::Scene* createLevelScene(int level);
