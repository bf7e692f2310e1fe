#include "engine/RenderTexture.h"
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
    while (!host.shouldStop()) {
        // Frames run faster than a picture is written; finishing pending
        // saves first makes their completion steps run in the frame after
        // the save on every run, as a test expects.
        engine::RenderTexture::waitForPendingSaves();
        host.frame();
    }
    return host.finish();
}

}  // namespace hosts
