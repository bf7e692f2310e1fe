// The easings the kit's slides and popups are run with.
#pragma once

#include "engine/Actions.h"

namespace levelkit {

enum class Ease { Linear, BackIn, BackOut };

// `action` under `ease`; Linear gives the action itself, not wrapped.
engine::ActionInterval* eased(engine::ActionInterval* action, Ease ease);

}  // namespace levelkit
