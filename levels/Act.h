// The action vocabulary is the engine's: include engine/Act.h. This header
// only forwards to it, for level code written before the move.
#pragma once

#include "engine/Act.h"
