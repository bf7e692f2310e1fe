// The engine's single input switch: all input of all nodes.
#pragma once

namespace app {

void TouchOn();
void TouchOff();

}  // namespace app
