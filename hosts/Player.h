// Player: runs a parsed script frame by frame against a Stage.
//
// Frames are counted from launch; frame F's commands run at game time F/60 s,
// before that frame's tick. Commands run one after another within a frame;
// only these let frames pass before the next command:
//   wait S   round(S * 60) frames;
//   tap P    down in frame F, up in frame F + 1;
//   drag     down on the first point in frame F, then one move a frame in
//            frames F + 1 .. F + n (n = round(S * 60), at least 1) at equal
//            steps of path length, the last on the last point, then up there
//            in frame F + n + 1.
// The next command runs in the same frame as the up of a tap or drag, right
// after it. Points are resolved when their command runs (a drag resolves all
// of its points at its down).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "hosts/Script.h"

namespace hosts {

// What a script acts on.
class Stage {
public:
    virtual ~Stage() = default;
    virtual void touch(engine::TouchPhase phase, engine::Vec2 point) = 0;
    virtual void key(int code) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual bool shot(const std::string& file) = 0;
    virtual bool dump(const std::string& file) = 0;
    // The run is to stop at the next scene change.
    virtual void stopOnSceneChange() = 0;
    // The design point of a script point now; nullopt if no node matches.
    virtual std::optional<engine::Vec2> resolve(const ScriptPoint& point) = 0;
};

class Player {
public:
    // The monkey draws from its own generator, seeded with seed.
    Player(std::vector<Command> commands, Stage& stage, unsigned seed);

    // Runs everything due in frame. False after a runtime error (error()).
    bool runFrame(long frame);
    // Every command has run and the last wait is over by frame.
    bool finished(long frame) const;
    // Events of a monkey command are still to come.
    bool monkeyPending() const;
    // "script:LINE: what went wrong" after a runtime error.
    const std::string& error() const { return error_; }

private:
    struct Step {
        long frame;
        std::function<void()> run;
    };
    // The command to run next, a monkey's events first; false when none is left.
    bool nextCommand(Command& cmd);
    bool execute(const Command& cmd, long frame);
    bool resolve(const Command& cmd, std::vector<engine::Vec2>& points);
    bool fail(const Command& cmd, const std::string& message);
    void dragMove(std::vector<engine::Vec2> path, long start, long k, long n);

    std::vector<Command> commands_;
    Stage& stage_;
    std::mt19937 monkeyRng_;
    std::size_t next_ = 0;
    // The monkey running: the commands of its current event, the next of
    // them, and the events still to draw.
    std::vector<Command> monkeyEvent_;
    std::size_t monkeyNext_ = 0;
    long monkeyLeft_ = 0;
    int monkeyLine_ = 0;
    std::string monkeySource_;
    long readyFrame_ = 0;
    std::deque<Step> steps_;
    std::string error_;
};

// The point at fraction t (0..1) of the way along a polyline, by length.
engine::Vec2 pointAlong(const std::vector<engine::Vec2>& path, double t);

}  // namespace hosts
