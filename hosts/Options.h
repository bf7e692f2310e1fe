// Command-line options of the ombrisk runner.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hosts {

struct Options {
    bool headless = false;
    std::vector<std::string>
        assets;            // asset folders in search order; none: the repository's assets/
    std::string writable;  // empty: a new temporary folder, removed at exit
    std::string script;    // empty: none
    std::string trace;     // "-" for standard output; empty: no trace
    std::optional<double> seconds;
    std::optional<long> frames;
    unsigned seed = 1;
    std::optional<int> level;
    std::string javaClasspath;
    bool checkJni = false;
    int windowWidth = 1024, windowHeight = 768;
    bool help = false;
};

// Parses argv. On a bad option returns false and sets error to a one-line
// message.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The usage text printed by --help.
const char* usage();

}  // namespace hosts
