// How a task ends (Task::end): how its popup closes, and when the step
// burst shows and the work sound stops, counted from the call of end().
//
// A row says only what differs from the usual end (the completion after a
// 0.5 s back-in shrink, no burst, no stop), through its builders:
//
//   constexpr auto kEnd = levelkit::TaskEnd::afterClose(2.f).burst(0.5f).stopSound(0.3f);
//   constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.f, 0.3f).eased(Ease::Linear);
//   constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(1.f).closingLater(2.5f);
//
// end() takes effect once. From its call the task takes no touch and no
// room tap opens it again; then, in this order: its ticks stop, the held
// piece is let go, the work sound's stop is asked for (Level::
// resetSndLater), the step burst is asked for (it shows after its delay),
// and the popup closes (closePopup: a wait, the shrink, the completion
// where the row's closing puts it).
//
// With closingLater(s) the task still ends at once (no touch from then on;
// the piece let go, the stop and the burst asked for at once), but the
// popup runs a wait of s seconds before its ticks stop and it starts to
// close: the closing's own wait comes after that one.
#pragma once

#include <optional>

#include "levels/kit/TaskPopup.h"

namespace levelkit {

struct TaskEnd {
    PopupClosing closing{Completion::AfterClose, 0.f, 0.5f, Ease::BackIn};
    std::optional<float> burstAfter;      // the step burst; none when empty
    std::optional<float> soundStopAfter;  // the work sound's stop; none when empty
    std::optional<float> closeAfter;      // the close itself waits this long first

    constexpr TaskEnd() = default;
    constexpr TaskEnd(PopupClosing closing, std::optional<float> burstAfter,
                      std::optional<float> soundStopAfter, std::optional<float> closeAfter)
        : closing(closing),
          burstAfter(burstAfter),
          soundStopAfter(soundStopAfter),
          closeAfter(closeAfter) {}

    // The completion (step 0, completed(), the arrow hidden, the task
    // counted) after the popup has waited `wait` s and shrunk in `shrink` s;
    // at the end of the wait, just before the shrink; or before the wait.
    static constexpr TaskEnd afterClose(float wait, float shrink = 0.5f) {
        return closingOf(Completion::AfterClose, wait, shrink);
    }
    static constexpr TaskEnd beforeShrink(float wait, float shrink = 0.5f) {
        return closingOf(Completion::BeforeShrink, wait, shrink);
    }
    static constexpr TaskEnd beforeClose(float wait, float shrink = 0.5f) {
        return closingOf(Completion::BeforeClose, wait, shrink);
    }

    // The shrink under another easing (back-in by default).
    constexpr TaskEnd eased(Ease ease) const {
        return {{closing.completion, closing.wait, closing.duration, ease},
                burstAfter,
                soundStopAfter,
                closeAfter};
    }
    // The step burst, `after` s from end().
    constexpr TaskEnd burst(float after) const {
        return {closing, after, soundStopAfter, closeAfter};
    }
    // The work sound's stop, `after` s from end().
    constexpr TaskEnd stopSound(float after) const {
        return {closing, burstAfter, after, closeAfter};
    }
    // The popup starts its closing `after` s from end().
    constexpr TaskEnd closingLater(float after) const {
        return {closing, burstAfter, soundStopAfter, after};
    }

private:
    static constexpr TaskEnd closingOf(Completion completion, float wait, float shrink) {
        return {{completion, wait, shrink, Ease::BackIn}, std::nullopt, std::nullopt, std::nullopt};
    }
};

}  // namespace levelkit
