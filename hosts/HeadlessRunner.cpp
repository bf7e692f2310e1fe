#include "hosts/Host.h"
#include "hosts/Runners.h"

namespace hosts {

int runHeadless(const Options& options, std::vector<Command> script) {
    Host host(options, std::move(script));
    int status = host.start(engine::makeSilentAudioBackend());
    if (status != kExitOk) {
        host.finish();
        return status;
    }
    while (!host.shouldStop()) host.frame();
    return host.finish();
}

}  // namespace hosts
