// The runner's script parser on any text. An include reads the input again,
// so nesting, cycles and the include caps are reached too; a file named
// *.flat reads as the input with its includes made comments, so that many
// includes of one big file reach the cap on what a run includes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/Player.h"
#include "hosts/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<hosts::Command> commands;
    hosts::ScriptError error;
    const hosts::ScriptReader again = [&text](const std::string& path, std::string& out) {
        out = text;
        const std::string flat = ".flat";
        if (path.size() >= flat.size() &&
            path.compare(path.size() - flat.size(), flat.size(), flat) == 0) {
            for (auto at = out.find("include"); at != std::string::npos;
                 at = out.find("include", at))
                out[at] = '#';
        }
        return true;
    };
    if (hosts::parseScript(text, "fuzz/script.txt", commands, error, again)) {
        // What the player does with the points: a drag's path.
        for (const hosts::Command& command : commands) {
            std::vector<engine::Vec2> path;
            for (const hosts::ScriptPoint& point : command.points) path.push_back(point.offset);
            for (double t : {0.0, 0.3, 1.0}) hosts::pointAlong(path, t);
        }
    } else {
        error.text();
    }
    hosts::parsePoint(text);
    return 0;
}
