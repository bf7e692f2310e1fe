// Host: what both runners share. It starts the game as the Android glue
// does, keeps the game clock and runs one frame at a time:
//   1. the script commands due now (input goes through the director's event
//      dispatcher, only while it is enabled and no transition blocks it);
//   2. Audio::tick(1/60), so a clip started during a tick first advances in
//      the next frame, as actions and timers do;
//   3. Director::mainLoopTick(1/60) (which does nothing while the animation
//      is stopped; the host's clock advances all the same).
// The trace clock is the host's: seconds of game time since launch.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "hosts/Options.h"
#include "hosts/Player.h"

namespace hosts {

constexpr float kFrameSeconds = 1.f / kFramesPerSecond;

// Exit statuses of the runner.
enum ExitStatus { kExitOk = 0, kExitStartFailed = 1, kExitBadInput = 2, kExitScriptFailed = 3 };

class Host : public Stage {
public:
    Host(Options options, std::vector<Command> script);
    ~Host() override;

    // Folders, trace, seed, audio, Java VM, the game's entry and launch, then
    // --level. Returns kExitOk or kExitStartFailed (message on stderr).
    int start(std::unique_ptr<engine::AudioBackend> audio);
    void frame();
    // Whether the run is over: a script error, the director ended (unless a
    // monkey still has events: then the next frame launches the game again,
    // traced as {"ev":"relaunch"}), --frames
    // or --seconds reached, or (without --seconds, when stopAtScriptEnd) the
    // script is done; without a script, --frames alone sets the length.
    bool shouldStop() const;
    // Tears the game down; the exit status of the run. A trace that could
    // not be written in full makes it kExitStartFailed, with a message.
    int finish();

    // From now on SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM and
    // SIGXCPU stop the run at its next frame instead of ending the process at once, so that
    // finish() still removes the temporary writable folder; a second one ends the process. SIGPIPE
    // and SIGXFSZ are ignored: the write fails instead, and a trace that cannot be written stops
    // the run.
    static void stopOnSignals();
    // The signal that stopped the run, or 0.
    static int stopSignal();

    // The desktop keeps running after its script unless told otherwise.
    void setStopAtScriptEnd(bool on) { stopAtScriptEnd_ = on; }
    double clock() const { return static_cast<double>(frames_) / kFramesPerSecond; }
    long frames() const { return frames_; }
    // The size of the window the board is stretched to.
    void setFrameSize(int width, int height);

    // Input and lifecycle from the script or the window.
    void touch(engine::TouchPhase phase, engine::Vec2 point) override;
    void keyPress(int code);
    void keyRelease(int code);  // traced as {"ev":"key"}
    void key(int code) override;
    void background() override;
    void foreground() override;
    bool shot(const std::string& file) override;
    bool dump(const std::string& file) override;
    void stopOnSceneChange() override;
    std::optional<engine::Vec2> resolve(const ScriptPoint& point) override;

private:
    bool inputOpen() const;
    void relaunch();

    Options options_;
    Player player_;
    bool hasScript_;
    bool stopAtScriptEnd_ = true;
    // Read by the trace clock on whatever thread traces (a Java thread's log).
    std::atomic<long> frames_{0};
    std::unique_ptr<engine::Touch> finger_;
    std::string tempWritable_;
    bool scriptFailed_ = false;
    // stop-on-scene-change: the director's scene change count when it ran.
    std::optional<unsigned long long> stopAfterSceneChange_;
    bool ownsTraceClock_ = false;
    bool frameSizeSet_ = false;  // the window gave the board a frame size
    int viewWidth_ = 0, viewHeight_ = 0;
};

}  // namespace hosts
