// Every scene change of the game: a replace of the running scene through a
// 0.5 s fade (never a push), and the opening of a level.
//
// The levels lie above this layer, so the screens and the panel cannot name
// them: the level table, at the top of the game, hands its maker to
// setLevelSceneMaker() when the library is loaded, and everything below it
// opens a level by number through openWhichLevel().
#pragma once

namespace engine {
class Scene;
}

constexpr float kSceneFadeSeconds = 0.5f;

// Fades to `scene`. A null scene changes nothing and returns false.
bool fadeToScene(engine::Scene* scene);

// A new scene of level n, or null when there is no such level or it cannot
// be built.
using LevelSceneMaker = engine::Scene* (*)(int level);
// Sets the maker openWhichLevel() uses; null leaves no level to open.
void setLevelSceneMaker(LevelSceneMaker maker);

// Opens the level of whichLevel with a 0.5 s fade replace. A number the
// maker has no level for, a level that cannot be built, or no maker at all
// changes nothing (and switches input back on, since the level select
// switched it off). True when the change to the level has begun.
bool openWhichLevel();
// What a level tap on the level select does once its delay is over: asks
// the Java side for an interstitial, switches input off and opens the level
// (whichLevel = level first). The headless runner's --level uses it.
void openLevelFromSelect(int level);
