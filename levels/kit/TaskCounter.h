// The finished-task counter of the repair and cleaning levels. Each task is
// counted once however often its end is reported; when the last one is
// counted the counter moves past its limit and reports the level complete,
// exactly once.
#pragma once

#include <bitset>

namespace levelkit {

class TaskCounter {
public:
    static constexpr int kMaxTasks = 32;

    explicit TaskCounter(int tasks) : limit_(tasks > kMaxTasks ? kMaxTasks : tasks) {}

    // Counts task `task` (1 to the limit). True only for the call that counts
    // the last unfinished task. Repeats and unknown tasks count nothing.
    bool finish(int task) {
        if (task < 1 || task > limit_ || done_.test(static_cast<std::size_t>(task - 1)))
            return false;
        done_.set(static_cast<std::size_t>(task - 1));
        if (++count_ < limit_) return false;
        count_ = limit_ + 1;
        return true;
    }
    bool isFinished(int task) const {
        return task >= 1 && task <= limit_ && done_.test(static_cast<std::size_t>(task - 1));
    }
    // Tasks counted so far; limit + 1 once the level is complete.
    int count() const { return count_; }
    bool isComplete() const { return count_ > limit_; }

private:
    std::bitset<kMaxTasks> done_;
    int limit_;
    int count_ = 0;
};

}  // namespace levelkit
