// The runner's script language: one command a line, '#' starts a comment.
//
//   wait S                  let S seconds of game time pass
//   tap P                   finger down on P, up one frame later
//   down P | move P | up P | cancel P
//   drag P1 P2 [P3 ...] [in S]
//                           down on P1, one move a frame along the path
//                           (S seconds for the whole path, 0.5 by default),
//                           then up on the last point one frame later
//   key back | key CODE     key press and release (back is code 6)
//   background | foreground the app's lifecycle hooks
//   shot FILE.png           render the frame and save it
//   dump FILE.json          the scene graph as JSON
//   monkey N                N random events at a child's pace
//   stop-on-scene-change    from here on, the run stops at the next scene
//                           change the game asks for
//   include FILE            the commands of another script, read from FILE
//                           relative to the including script's folder
//
// A point P is X,Y in design units (origin lower left) or @IMAGE, @IMAGE#K,
// @IMAGE+DX,DY or @IMAGE#K+DX,DY: the centre of the world box of the first
// (K-th) shown node showing that picture, plus the offset. Names with spaces
// are written in double quotes (@"a b.png", shot "my shot.png").
//
// The parser checks the whole script before anything runs, included files
// too, including the finger: down, tap, drag and monkey need it up; move, up
// and cancel need it down, wherever the command that moved it stands.
// Includes may nest up to kMaxIncludeDepth deep; a file that includes itself,
// directly or through others, is an error at the include line.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace hosts {

constexpr int kFramesPerSecond = 60;
// The design board, in design units.
constexpr int kBoardWidth = 1024;
constexpr int kBoardHeight = 768;
constexpr double kDefaultDragSeconds = 0.5;
// Bounds that keep a script's numbers sane: about 11 days, a million events.
constexpr double kMaxSeconds = 1e6;
constexpr long kMaxMonkeyEvents = 1000000;
// Points (and the offsets of @IMAGE points) stay within this many design
// units of the origin on both axes.
constexpr double kMaxCoordinate = 1e6;
constexpr int kBackKeyCode = 6;
// How deep includes may nest, and how many a whole script may run: a few
// lines including each other many times cannot grow without bound.
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxIncludes = 1000;

// A point of the board: a fixed point (empty picture), or the centre of the
// world box of the index-th shown node that shows picture, plus offset.
struct ScriptPoint {
    std::string picture;
    int index = 1;
    engine::Vec2 offset;  // the fixed point itself when picture is empty

    bool isFixed() const { return picture.empty(); }
    bool operator==(const ScriptPoint& o) const {
        return picture == o.picture && index == o.index && offset == o.offset;
    }
};

enum class CommandKind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    Key,
    Background,
    Foreground,
    Shot,
    Dump,
    Monkey,
    StopOnSceneChange,
};

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    std::vector<ScriptPoint> points;  // one for tap..cancel, two or more for drag
    double seconds = 0;               // wait; drag: time of the whole path
    long count = 0;                   // key: the code; monkey: number of events
    std::string file;                 // shot, dump
    bool fromMonkey = false;          // one of the events a monkey command made
    std::string source;               // the included file it came from; "" for the script
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string source;  // the included file of the line; "" for the script
    // "script:LINE: message", or "FILE:LINE: message" for a line of an
    // included file
    std::string text() const;
};

// Scripts are a few kilobytes of text; a bigger file, or one that never ends
// (a device), is refused. A whole run, the script with every file it
// includes (each as often as it is included), parses at most
// kMaxScriptTotalBytes: past that an include line is an error.
constexpr std::size_t kMaxScriptBytes = 1 << 20;
constexpr std::size_t kMaxScriptTotalBytes = 4 << 20;

// Reads a script file of at most kMaxScriptBytes; false with a message
// ("cannot read the script 'FILE'", "the script 'FILE' is over N bytes")
// otherwise.
bool readScriptText(const std::string& path, std::string& text, std::string& error);

// Reads a file a script includes; false when it cannot be read.
using ScriptReader = std::function<bool(const std::string& path, std::string& text)>;
// Reads from disk, as readScriptText does.
bool readScriptFile(const std::string& path, std::string& text);

// Parses a whole script whose file is path ("" when it has none: includes
// are then relative to the current folder); on the first bad line returns
// false and fills error. Included files are read with read.
bool parseScript(const std::string& text, const std::string& path, std::vector<Command>& commands,
                 ScriptError& error, const ScriptReader& read = readScriptFile);
inline bool parseScript(const std::string& text, std::vector<Command>& commands,
                        ScriptError& error) {
    return parseScript(text, "", commands, error);
}

// Strict number syntax shared with the options: decimal, optional minus
// sign, no exponent.
std::optional<double> parseNumber(const std::string& s);
std::optional<long> parseInteger(const std::string& s);
// A point token as described above; nullopt when malformed.
std::optional<ScriptPoint> parsePoint(const std::string& token);

// Whole frames of 1/60 s for a time in seconds (rounded to the nearest).
long secondsToFrames(double seconds);

}  // namespace hosts
