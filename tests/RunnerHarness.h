// Runs the ombrisk runner binary as a child process and reads what it left:
// its exit status, its standard error and its JSON Lines trace.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TempFolder.h"

namespace runnertest {

struct RunResult {
    int status = -1;
    std::string err;
    std::vector<std::string> trace;

    // Trace lines of one event.
    std::vector<std::string> events(const std::string& ev) const {
        std::vector<std::string> out;
        for (const auto& line : trace)
            if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(line);
        return out;
    }
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `env ombrisk ARGS --trace DIR/trace.jsonl` in dir, with script (if
// not empty) as DIR/script.txt.
inline RunResult runRunner(const TempFolder& dir, const std::vector<std::string>& args,
                           const std::string& script = "", const std::string& env = "") {
    std::string cmd = "cd " + quoted(dir.path()) + " && " + env + " " + quoted(OMBRISK_RUNNER);
    for (const auto& a : args) cmd += " " + quoted(a);
    if (!script.empty()) cmd += " --script " + quoted(dir.write("script.txt", script));
    cmd += " --trace trace.jsonl 2> stderr.txt > stdout.txt < /dev/null";
    RunResult run;
    int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = readAll(dir.path() + "stderr.txt");
    std::istringstream lines(readAll(dir.path() + "trace.jsonl"));
    for (std::string line; std::getline(lines, line);) run.trace.push_back(line);
    return run;
}

// The raw text of a field of a flat JSON object ("began" without quotes for
// strings); "" when absent.
inline std::string field(const std::string& line, const std::string& key) {
    auto at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    at += key.size() + 3;
    if (line[at] == '"') return line.substr(at + 1, line.find('"', at + 1) - at - 1);
    return line.substr(at, line.find_first_of(",}", at) - at);
}

}  // namespace runnertest
