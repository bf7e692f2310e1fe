// Collects the trace lines emitted while it lives, at a clock the test sets.
#pragma once

#include <string>
#include <vector>

#include "engine/Trace.h"

class TraceCapture {
public:
    TraceCapture() {
        engine::Trace::instance().setClock([this] { return now; });
        engine::Trace::instance().setSink(
            [this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() {
        engine::Trace::instance().setSink(nullptr);
        engine::Trace::instance().setClock(nullptr);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The lines since the last call, and forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

    double now = 0;
    std::vector<std::string> lines;
};
