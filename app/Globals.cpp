/*
 * Defines the shared game state, each variable starting at zero or false.
 */
#include "app/Globals.h"

int whichLevel = 0;
bool isExitShow = false;
bool isMainScreen = false;
float lvlPosX = 0.f;
bool isHintShowing[20] = {};
