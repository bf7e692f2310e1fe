// Task popups: the full-screen layers in which repair and cleaning tasks are
// played. A popup is built at scale 0, opens with an eased scale-up followed
// by the task's two spoken instructions, counts as open only while its scale
// is exactly its open scale, and closes with an eased scale to 0 with the
// task's completion closure run before or after the close.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/Layer.h"
#include "levels/kit/Basics.h"
#include "levels/kit/Ease.h"

namespace levelkit {

// A null voice is not played (a popup with one voice, or none).
struct PopupOpening {
    const char* firstVoice;
    float voiceGap;  // seconds from the first voice to the second
    const char* secondVoice;
    float duration = 0.5f;
    float openScale = 1.f;
    Ease ease = Ease::BackOut;
};

// When the task's completion runs: before the wait, after the wait (just
// before the scale-down), or after the scale-down.
enum class Completion { BeforeClose, BeforeShrink, AfterClose };

struct PopupClosing {
    Completion completion;
    float wait;      // before the scale-down
    float duration;  // of the scale-down
    Ease ease = Ease::BackIn;
};

// A plain board-sized layer added to `level` (local z-order `z`) at scale 0.
engine::Layer* addTaskPopup(engine::Node* level, int z = 0);

bool isPopupOpen(const engine::Node* popup, float openScale = 1.f);
// Scale exactly 0: neither opening, open nor closing.
bool isPopupShut(const engine::Node* popup);

void openPopup(engine::Node* popup, const PopupOpening& opening);
// `beforeShrink` runs at the end of the wait, just before the scale-down
// (a room picture that changes as the popup starts to close).
void closePopup(engine::Node* popup, const PopupClosing& closing, std::function<void()> completion,
                std::function<void()> beforeShrink = {});

}  // namespace levelkit
