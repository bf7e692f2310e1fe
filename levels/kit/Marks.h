// Opacity marks: the levels keep a piece's state in its opacity. The values
// are the ones every level shares; a level names its own meaning for them
// where it differs ("kOnPlate = kUsed").
#pragma once

namespace levelkit {

constexpr int kAvailable = 255;       // available, untouched, in its place
constexpr int kUsed = 250;            // used, placed, carried
constexpr int kWorked = 251;          // worked by a tool (some levels)
constexpr int kWorkedAgain = 253;     // worked by a second tool (some levels)
constexpr int kFinishedButton = 254;  // a room button whose task is done
constexpr int kTranslucent = 150;     // a placeholder slot, a spent tool, a disabled arrow
// Any opacity up to this one is translucent in the sense above.
constexpr int kTranslucentUpTo = 249;

// A rule that does not look at the opacity.
constexpr int kAnyMark = -1;

}  // namespace levelkit
