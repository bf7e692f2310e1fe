// ombrisk: the desktop and headless runner of the game.
#include <csignal>
#include <cstdio>
#include <exception>

#include "hosts/Host.h"
#include "hosts/Options.h"
#include "hosts/Runners.h"
#include "hosts/Script.h"

namespace {

int run(int argc, char** argv) {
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
        if (!readScriptText(options.script, text, error)) {
            std::fprintf(stderr, "ombrisk: %s\n", error.c_str());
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

}  // namespace

// Nothing the runner does may end it with an uncaught exception: any that
// comes this far (a filesystem call, memory running out) ends the run with
// a message and the status of a runner that could not go on.
int main(int argc, char** argv) {
    hosts::Host::stopOnSignals();
    try {
        const int status = run(argc, argv);
        // Stopped by a signal: now that the run is cleaned up, end as that
        // signal ends a process.
        if (const int signal = hosts::Host::stopSignal()) {
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrisk: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "ombrisk: an unknown error stopped the run\n");
    }
    return hosts::kExitStartFailed;
}
