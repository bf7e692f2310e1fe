// ombrisk: the desktop and headless runner of the game.
#include <cstdio>

#include "engine/FileUtils.h"
#include "hosts/Host.h"
#include "hosts/Options.h"
#include "hosts/Runners.h"
#include "hosts/Script.h"

int main(int argc, char** argv) {
    using namespace hosts;
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "ombrisk: %s (see --help)\n", error.c_str());
        return kExitBadInput;
    }
    if (options.help) {
        std::fputs(usage(), stdout);
        return kExitOk;
    }

    std::vector<Command> script;
    if (!options.script.empty()) {
        std::string text;
        if (!engine::FileUtils::readFile(options.script, text)) {
            std::fprintf(stderr, "ombrisk: cannot read the script '%s'\n", options.script.c_str());
            return kExitBadInput;
        }
        ScriptError bad;
        if (!parseScript(text, options.script, script, bad)) {
            std::fprintf(stderr, "%s\n", bad.text().c_str());
            return kExitBadInput;
        }
    }
    return options.headless ? runHeadless(options, std::move(script))
                            : runDesktop(options, std::move(script));
}
