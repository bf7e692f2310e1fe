/*
 * Plays a script against the stage: runFrame first runs the step that is due, then takes commands
 * from nextCommand and hands them to execute until readyFrame_ lies ahead or none is left. A tap
 * or drag sends its first touch at once, leaves the later ones in steps_ and moves readyFrame_ to
 * the frame of its up. The first runtime error stays in error_, and from then on runFrame returns
 * false without doing anything.
 */
#include "hosts/Player.h"

#include <algorithm>
#include <cmath>

#include "hosts/Monkey.h"

namespace hosts {

using engine::TouchPhase;
using engine::Vec2;

// Walks the segments, taking each length off the distance wanted until the rest falls inside one.
// For (0,0), (30,0), (30,10) and t = 0.5 the total is 40 and the distance 20, two thirds along the
// first segment: (20,0).
Vec2 pointAlong(const std::vector<Vec2>& path, double t) {
    if (path.empty()) return {};
    // In double: the lengths of a long path add up past what a float holds.
    auto length = [&path](std::size_t i) {
        return std::hypot(static_cast<double>(path[i].x) - path[i - 1].x,
                          static_cast<double>(path[i].y) - path[i - 1].y);
    };
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += length(i);
    // Repeated points alone give a total of 0, with no segment to divide by, so an end of the path
    // is returned.
    if (t >= 1 || total <= 0) return t >= 1 ? path.back() : path.front();
    double want = t * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double len = length(i);
        // Segments of no length are skipped, which keeps the division below from being by zero.
        if (want <= len && len > 0) {
            const double f = want / len;
            auto along = [f](float from, float to) {
                return static_cast<float>(from + (static_cast<double>(to) - from) * f);
            };
            return Vec2(along(path[i - 1].x, path[i].x), along(path[i - 1].y, path[i].y));
        }
        want -= len;
    }
    // Reached when rounding leaves a little of want after the last segment.
    return path.back();
}

Player::Player(std::vector<Command> commands, Stage& stage, unsigned seed)
    : commands_(std::move(commands)), stage_(stage), monkeyRng_(seed) {}

// A last wait counts too: a wait of 1 s run in frame 10 sets readyFrame_ to 70, so the script is
// finished at 70 and not at 69.
bool Player::finished(long frame) const {
    return next_ >= commands_.size() && !monkeyPending() && steps_.empty() && frame >= readyFrame_;
}

bool Player::monkeyPending() const {
    return monkeyNext_ < monkeyEvent_.size() || monkeyLeft_ > 0;
}

bool Player::nextCommand(Command& cmd) {
    // A new event is drawn only when the current one is used up, and before commands_ is read, so
    // a monkey's events all come ahead of the next script command.
    if (monkeyNext_ >= monkeyEvent_.size() && monkeyLeft_ > 0) {
        monkeyEvent_.clear();
        monkeyNext_ = 0;
        addMonkeyEvent(monkeyEvent_, monkeyRng_, monkeyLine_);
        // addMonkeyEvent sets the line but not the source, which fail needs for its message.
        for (Command& event : monkeyEvent_) event.source = monkeySource_;
        --monkeyLeft_;
    }
    if (monkeyNext_ < monkeyEvent_.size()) {
        cmd = std::move(monkeyEvent_[monkeyNext_++]);
        return true;
    }
    if (next_ >= commands_.size()) return false;
    cmd = commands_[next_++];
    return true;
}

bool Player::runFrame(long frame) {
    if (!error_.empty()) return false;
    for (;;) {
        // No command starts while a step waits, so steps_ holds at most one, and the up of a tap
        // or drag goes out before the next command.
        if (!steps_.empty()) {
            if (steps_.front().frame > frame) return true;
            Step step = std::move(steps_.front());
            // Removed before it runs, because a drag's step appends its successor to the same
            // queue.
            steps_.pop_front();
            step.run();
            continue;
        }
        Command cmd;
        // readyFrame_ is tested first because nextCommand uses up the command it returns.
        if (readyFrame_ > frame || !nextCommand(cmd)) return true;
        if (!execute(cmd, frame)) return false;
    }
}

bool Player::fail(const Command& cmd, const std::string& message) {
    error_ = ScriptError{cmd.line, message, cmd.source}.text();
    return false;
}

bool Player::resolve(const Command& cmd, std::vector<Vec2>& points) {
    for (const ScriptPoint& point : cmd.points) {
        auto p = stage_.resolve(point);
        if (!p) {
            if (point.index == 1) return fail(cmd, "no shown node shows '" + point.picture + "'");
            return fail(cmd, "fewer than " + std::to_string(point.index) + " shown nodes show '" +
                                 point.picture + "'");
        }
        points.push_back(*p);
    }
    return true;
}

// Schedules move k of n of a drag that went down in frame start; each move
// schedules the next, and the last the up, so a long drag holds one step.
void Player::dragMove(std::vector<Vec2> path, long start, long k, long n) {
    // A drag begun in frame 100 with n = 3 moves in 101, 102 and 103 and goes up in 104, which is
    // also when the next command may run.
    readyFrame_ = start + n + 1;
    steps_.push_back({start + k, [this, path = std::move(path), start, k, n]() mutable {
                          Vec2 p =
                              pointAlong(path, static_cast<double>(k) / static_cast<double>(n));
                          stage_.touch(TouchPhase::Moved, p);
                          if (k < n) {
                              // The path is handed on rather than copied for each move, so p has
                              // to be worked out before this call.
                              dragMove(std::move(path), start, k + 1, n);
                          } else {
                              Vec2 last = path.back();
                              steps_.push_back({start + n + 1, [this, last] {
                                                    stage_.touch(TouchPhase::Ended, last);
                                                }});
                          }
                      }});
}

bool Player::execute(const Command& cmd, long frame) {
    std::vector<Vec2> points;
    // All points are resolved before the first touch, so a drag whose second point is not found
    // sends no down at all.
    if (!resolve(cmd, points)) return false;

    switch (cmd.kind) {
        case CommandKind::Wait:
            readyFrame_ = frame + secondsToFrames(cmd.seconds);
            return true;
        case CommandKind::Tap: {
            Vec2 p = points[0];
            stage_.touch(TouchPhase::Began, p);
            steps_.push_back({frame + 1, [this, p] { stage_.touch(TouchPhase::Ended, p); }});
            // The next command may start in the frame of the up, but runFrame empties steps_
            // first, so it follows the up.
            readyFrame_ = frame + 1;
            return true;
        }
        case CommandKind::Down:
            // readyFrame_ stays as it is for single touches: a down and an up with no wait between
            // them happen in one frame.
            stage_.touch(TouchPhase::Began, points[0]);
            return true;
        case CommandKind::Move:
            stage_.touch(TouchPhase::Moved, points[0]);
            return true;
        case CommandKind::Up:
            stage_.touch(TouchPhase::Ended, points[0]);
            return true;
        case CommandKind::Cancel:
            stage_.touch(TouchPhase::Cancelled, points[0]);
            return true;
        case CommandKind::Drag:
            stage_.touch(TouchPhase::Began, points[0]);
            // At least one move is made, so even a drag of 0 s reaches its last point before the
            // up.
            dragMove(std::move(points), frame, 1, std::max(1L, secondsToFrames(cmd.seconds)));
            return true;
        case CommandKind::Key:
            stage_.key(static_cast<int>(cmd.count));
            return true;
        case CommandKind::Background:
            stage_.background();
            return true;
        case CommandKind::Foreground:
            stage_.foreground();
            return true;
        case CommandKind::Shot:
        case CommandKind::Dump: {
            bool ok = cmd.kind == CommandKind::Shot ? stage_.shot(cmd.file) : stage_.dump(cmd.file);
            return ok || fail(cmd, "cannot write '" + cmd.file + "'");
        }
        case CommandKind::StopOnSceneChange:
            stage_.stopOnSceneChange();
            return true;
        case CommandKind::Monkey:
            // Its events run before the next command, drawn as they come due.
            monkeyLeft_ = cmd.count;
            monkeyLine_ = cmd.line;
            monkeySource_ = cmd.source;
            return true;
    }
    return true;
}

}  // namespace hosts
