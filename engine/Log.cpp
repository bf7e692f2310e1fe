/*
 * Turns printf-style messages into text and passes each to Trace as one event, echoing it to
 * stderr when the environment asks for that. Both entry points return before formatting when the
 * trace has no listener and the echo is off, so an unheard message costs little.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Trace.h"

namespace engine {

namespace {

std::string format(const char* fmt, va_list args) {
    if (!fmt) return {};
    // Most lines fit the buffer and are formatted once.
    char buf[512];
    // The first pass consumes its argument list, so it works on a copy and leaves args intact for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    // n leaves out the terminator: 511 characters still fit the buffer, while 512 take the second
    // pass.
    if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<size_t>(n));
    return text;
}

bool echoToStderr() {
    // Read once, at the first call; changing the variable later has no effect.
    static const bool echo = std::getenv("OMBRISK_LOG") != nullptr;
    return echo;
}

const char* priorityLetter(AndroidLogPriority priority) {
    switch (priority) {
        case AndroidLogPriority::Verbose:
            return "V";
        case AndroidLogPriority::Debug:
            return "D";
        case AndroidLogPriority::Info:
            return "I";
        case AndroidLogPriority::Warn:
            return "W";
        case AndroidLogPriority::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void log(const char* fmt, ...) {
    if (!Trace::instance().listening() && !echoToStderr()) return;
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);

    Trace::instance().emit("log", {{"text", text}});
    if (echoToStderr()) std::fprintf(stderr, "%s\n", text.c_str());
}

void androidLog(AndroidLogPriority priority, const char* tag, const char* fmt, ...) {
    if (!Trace::instance().listening() && !echoToStderr()) return;
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);

    Trace::instance().emit("android_log", {{"tag", tag}, {"text", text}});
    if (echoToStderr()) {
        std::fprintf(stderr, "%s/%s: %s\n", priorityLetter(priority), tag ? tag : "", text.c_str());
    }
}

}  // namespace engine
