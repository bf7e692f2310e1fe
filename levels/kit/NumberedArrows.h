// The numbered arrows of a level: arrow n of its hint layer(s), with entry n
// of the global isHintShowing saying whether it shows.
#pragma once

#include <functional>

#include "engine/Types.h"

class Hint;

namespace levelkit {

class NumberedArrows {
public:
    // How the arrow points: down at the point (bobbing above it), or in from
    // the left or the right of it.
    enum class Pointing { Down, FromLeft, FromRight };

    NumberedArrows() = default;
    // Arrow n (1 to count) is shown by the hint layer hintFor(n): one layer
    // for all, or one per arrow.
    NumberedArrows(std::function<Hint*(int)> hintFor, int count)
        : hintFor_(std::move(hintFor)), count_(count) {}

    int count() const { return count_; }
    // Entries 1 to count of isHintShowing become false.
    void clearFlags() const;
    bool isShowing(int n) const;

    // Shows arrow n and sets its entry, unless the entry says it shows.
    void showOnce(int n, engine::Vec2 at, float delay, Pointing how = Pointing::Down) const;
    // Shows arrow n whatever its entry says, and sets it.
    void show(int n, engine::Vec2 at, float delay, Pointing how = Pointing::Down) const;
    // Hides arrow n and clears its entry.
    void hide(int n) const;
    // Hides arrows 1 to count and clears their entries.
    void hideAll() const;

private:
    bool holds(int n) const { return n >= 1 && n <= count_ && n < 20; }

    std::function<Hint*(int)> hintFor_;
    int count_ = 0;
};

}  // namespace levelkit
