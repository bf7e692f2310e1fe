// Game-wide state shared by the screens, the panel and the levels.
#pragma once

// The level being played, 1 to 20 (0 until the first level tap). Written only
// by the level select.
extern int whichLevel;
// A modal layer (intro popup or quit overlay) is up; levels ignore touches.
extern bool isExitShow;
// Set by the home screen; the level select then starts at its left end.
extern bool isMainScreen;
// Horizontal scroll offset of the level select.
extern float lvlPosX;
// Numbered arrow hint i is showing (store-room and terrace cleaning).
extern bool isHintShowing[20];
