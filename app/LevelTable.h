// The level table: level number to that level's scene.
#pragma once

namespace engine {
class Scene;
}

// A new scene of level n (1 to 20), or null for any other number or when
// the level cannot be built.
engine::Scene* createLevelScene(int level);
// Opens the level of whichLevel with a 0.5 s fade replace. A number outside
// 1 to 20, or a level that cannot be built, changes nothing (and switches
// input back on, since the level select switched it off). True when the
// change to the level has begun.
bool openWhichLevel();
// What a level tap on the level select does once its delay is over: asks
// the Java side for an interstitial, switches input off and opens the level
// (whichLevel = level first). The headless runner's --level uses it.
void openLevelFromSelect(int level);
