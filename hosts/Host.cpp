#include "hosts/Host.h"

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Trace.h"
#include "game/AppEntry.h"
#include "game/LevelTable.h"
#include "hosts/SceneDump.h"
#include "hosts/ScenePoint.h"

#ifndef OMBRISK_ASSETS_DIR
#define OMBRISK_ASSETS_DIR "assets"
#endif

namespace hosts {

using engine::Director;
using engine::TouchPhase;

namespace {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "";
}

// Whole design units are traced as integers ("x":100).
engine::Trace::Field coordinate(const char* key, float v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return {key, static_cast<long long>(v)};
    return {key, v};
}

// The signals that end a process where it stands, but faults (the trace's
// crash handler takes those) and SIGQUIT, which is for a core dump there
// (and a Java VM's thread dump). The timers' SIGPROF and SIGVTALRM are left
// to the profilers that ask for them.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU};

volatile std::sig_atomic_t caughtSignal = 0;

void onStopSignal(int signal) {
    if (caughtSignal == 0) {
        caughtSignal = signal;
        return;
    }
    // A second one ends the process at once, with what was traced written out.
    engine::Trace::writeOutFromSignal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeFolder(std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    folder.clear();
}

int startFailed(const std::string& message) {
    std::fprintf(stderr, "ombrisk: %s\n", message.c_str());
    return kExitStartFailed;
}

// A new folder under the system's temporary folder, or "" on failure.
std::string makeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ombrisk-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Whether files can be made in a folder: one is made there and removed.
bool canWriteIn(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    std::string probe = folder + "/.ombrisk-probe-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

Host::Host(Options options, std::vector<Command> script)
    : options_(std::move(options)),
      player_(std::move(script), *this, options_.seed),
      hasScript_(!options_.script.empty()) {}

Host::~Host() {
    // The trace must not call back into a host that is gone.
    if (ownsTraceClock_) engine::Trace::instance().setClock({});
    removeFolder(tempWritable_);  // when finish() did not run
}

void Host::stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;  // the next one ends the process
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
    // A write to a pipe whose reader has gone, or past the file size limit,
    // fails as one to a full disk does, instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

int Host::stopSignal() {
    return caughtSignal;
}

int Host::start(std::unique_ptr<engine::AudioBackend> audio) {
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths(options_.assets.empty() ? std::vector<std::string>{OMBRISK_ASSETS_DIR}
                                                 : options_.assets);
    std::string writable = options_.writable;
    if (writable.empty()) {
        writable = tempWritable_ = makeTempFolder();
        if (writable.empty()) return startFailed("cannot make a temporary writable folder");
    } else {
        std::error_code ec;
        std::filesystem::create_directories(writable, ec);
        if (!canWriteIn(writable))
            return startFailed("cannot use '" + writable + "' as the writable folder");
    }
    files.setWritablePath(writable);
    // A folder removed at exit gains nothing from files made to last.
    engine::FileUtils::setDurableWrites(tempWritable_.empty());
    engine::TextureCache::instance().reloadPlaceholderSizes();
    engine::KeyValueStore::instance().reload();

    auto& trace = engine::Trace::instance();
    trace.setClock([this] { return clock(); });
    ownsTraceClock_ = true;
    if (!options_.trace.empty() && !trace.open(options_.trace))
        return startFailed("cannot open the trace '" + options_.trace + "'");

    engine::seedRandom(options_.seed);
    engine::Audio::instance().setBackend(std::move(audio));

    JNIEnv* env = nullptr;
    if (!options_.javaClasspath.empty()) {
        if (!engine::Jni::startJavaVM(options_.javaClasspath, options_.checkJni))
            return startFailed("cannot start a Java VM");
        env = engine::Jni::getEnv();
    }

    ombrisk_android_app_init(env);
    engine::Application* app = engine::Application::getInstance();
    if (app == nullptr) return startFailed("the game created no application");
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) return startFailed("the game did not launch");
    if (options_.level) openLevelFromSelect(*options_.level);
    return kExitOk;
}

void Host::frame() {
    if (Director::instance().hasEnded() && player_.monkeyPending()) relaunch();
    if (!player_.runFrame(frames_)) {
        std::fprintf(stderr, "%s\n", player_.error().c_str());
        scriptFailed_ = true;
        return;
    }
    ++frames_;
    // Clips advance before the game's tick, so one started during this tick
    // first advances next frame, as actions and timers do.
    engine::Audio::instance().tick(kFrameSeconds);
    Director::instance().mainLoopTick(kFrameSeconds);
}

// The game quit (the back key on the home screen) while monkey events were
// still to come: the child opens the app again. The process and its globals
// stay, as they would for an app brought back from the task list; the scene
// graph, timers, listeners, music and effects start over from the launch.
void Host::relaunch() {
    engine::Trace::instance().emit("relaunch");
    Director::instance().reset();
    engine::Audio::instance().reset();
    engine::Application::getInstance()->applicationDidFinishLaunching();
    if (frameSizeSet_) setFrameSize(viewWidth_, viewHeight_);
}

bool Host::shouldStop() const {
    if (scriptFailed_ || caughtSignal != 0 || engine::Trace::instance().hasFailed()) return true;
    if (stopAfterSceneChange_ &&
        Director::instance().getSceneChangeCount() > *stopAfterSceneChange_)
        return true;
    if (Director::instance().hasEnded() && !player_.monkeyPending()) return true;
    if (options_.frames && frames_ >= *options_.frames) return true;
    if (options_.seconds) return frames_ >= secondsToFrames(*options_.seconds);
    // Without a script, --frames alone says how long to run.
    if (!hasScript_ && options_.frames) return false;
    return stopAtScriptEnd_ && player_.finished(frames_);
}

int Host::finish() {
    Director::instance().reset();
    engine::Audio::instance().setBackend(engine::makeSilentAudioBackend());
    auto& trace = engine::Trace::instance();
    trace.close();
    engine::FileUtils::setDurableWrites(true);
    removeFolder(tempWritable_);
    if (trace.hasFailed()) return startFailed("cannot write the trace '" + options_.trace + "'");
    return scriptFailed_ ? kExitScriptFailed : kExitOk;
}

void Host::setFrameSize(int width, int height) {
    frameSizeSet_ = true;
    viewWidth_ = width;
    viewHeight_ = height;
    if (auto* view = Director::instance().getOpenGLView())
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

bool Host::inputOpen() const {
    auto& dispatcher = Director::instance().getEventDispatcher();
    return dispatcher.isEnabled() && !dispatcher.isBlockedByTransition();
}

void Host::touch(TouchPhase phase, engine::Vec2 point) {
    if (phase == TouchPhase::Began) {
        finger_ = std::make_unique<engine::Touch>(0, point);
    } else if (finger_ == nullptr) {
        return;
    } else {
        finger_->moveTo(point);
    }
    bool delivered = inputOpen();
    engine::Trace::instance().emit("touch", {{"phase", phaseName(phase)},
                                             coordinate("x", point.x),
                                             coordinate("y", point.y),
                                             {"delivered", delivered}});
    if (delivered)
        Director::instance().getEventDispatcher().dispatchTouches(phase, {finger_.get()});
}

void Host::keyPress(int code) {
    if (inputOpen())
        Director::instance().getEventDispatcher().dispatchKey(static_cast<engine::KeyCode>(code),
                                                              true);
}

void Host::keyRelease(int code) {
    bool delivered = inputOpen();
    engine::Trace::instance().emit("key", {{"code", code}, {"delivered", delivered}});
    if (delivered)
        Director::instance().getEventDispatcher().dispatchKey(static_cast<engine::KeyCode>(code),
                                                              false);
}

void Host::key(int code) {
    keyPress(code);
    keyRelease(code);
}

void Host::background() {
    engine::Application::getInstance()->applicationDidEnterBackground();
}

void Host::foreground() {
    engine::Application::getInstance()->applicationWillEnterForeground();
}

bool Host::shot(const std::string& file) {
    engine::Canvas canvas(kBoardWidth, kBoardHeight);
    Director::instance().render(canvas);
    return canvas.savePng(file);
}

bool Host::dump(const std::string& file) {
    // As a shot is: through a fresh temporary file renamed over the name, so
    // that a link planted there is replaced, not written through.
    return engine::FileUtils::writeThroughTemporary(
        file, dumpScene(Director::instance().getRunningScene(), clock()), false);
}

void Host::stopOnSceneChange() {
    stopAfterSceneChange_ = Director::instance().getSceneChangeCount();
}

std::optional<engine::Vec2> Host::resolve(const ScriptPoint& point) {
    return resolvePoint(point, Director::instance().getRunningScene());
}

}  // namespace hosts
