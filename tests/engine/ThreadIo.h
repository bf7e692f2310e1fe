// This thread's read or write system calls so far, or the bytes it has read,
// as Linux counts them in /proc/thread-self/io, for tests that check a loop
// makes none of them or a reader stops early.
#pragma once

#include <fstream>
#include <string>

// "syscr" (reads), "syscw" (writes) or "rchar" (bytes read); -1 where the
// count is not to be had.
inline long threadSystemCalls(const std::string& which) {
    std::ifstream io("/proc/thread-self/io");
    for (std::string name; io >> name;) {
        long count = -1;
        io >> count;
        if (name == which + ":") return count;
    }
    return -1;
}
