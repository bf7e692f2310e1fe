// The debug log and the Android log: one trace line each, and stderr when
// OMBRISK_LOG is set.
#pragma once

namespace engine {

enum class AndroidLogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void androidLog(AndroidLogPriority priority, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace engine
