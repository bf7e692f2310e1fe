/*
 * Runs the game in an SDL window. Each pass of the loop turns pending window events into host
 * calls, advances the host by one frame, flushes the trace, draws the board into a texture
 * stretched over the window and sleeps until the next frame is due. Mouse positions are converted
 * from window pixels to design units on the way in. SDL has to be started before the window is
 * opened and has to outlive it, and the view exists only after the host has started, so the set-up
 * order matters.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Trace.h"
#include "hosts/Host.h"
#include "hosts/Runners.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hosts {
namespace {

// SDL's video drivers load the system's EGL and GL libraries, which keep some
// allocations for good. Under the leak checker, what is allocated while one
// of these guards lives (around calls into SDL only) is not counted as leaked.
class SystemLibraryAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    SystemLibraryAllocations() {
        // Disabling is counted per thread, so guards may nest, but each one needs its matching
        // enable; that is why copying is deleted.
        __lsan_disable();
    }
    ~SystemLibraryAllocations() {
        __lsan_enable();
    }
#else
    // A constructor written out by hand, unlike a defaulted one, keeps compilers from warning that
    // the guard variables are unused.
    SystemLibraryAllocations() {}
#endif
    SystemLibraryAllocations(const SystemLibraryAllocations&) = delete;
    SystemLibraryAllocations& operator=(const SystemLibraryAllocations&) = delete;
};

constexpr int kBackKeys[] = {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE};

bool isBackKey(SDL_Keycode key) {
    for (int k : kBackKeys)
        if (key == k) return true;
    return false;
}

// The window, its renderer and the streaming texture the board is shown in.
class Window {
public:
    // Goes from the dependent object to its owner: destroying a renderer also frees its textures,
    // so the texture must go first. Handles that open() never reached are null and skipped.
    ~Window() {
        SystemLibraryAllocations ignored;
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open(int width, int height) {
        SystemLibraryAllocations ignored;
        // SDL reads this hint when a texture is created, so it must be set before
        // SDL_CreateTexture below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow("Ombrisk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;
        // The texture has the board's size, not the window's, so resizing the window needs no new
        // texture; SDL_RenderCopy does the stretching.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kBoardWidth, kBoardHeight);
        return texture_ != nullptr;
    }

    void size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

    engine::Vec2 toDesign(int x, int y) const {
        int w = 1, h = 1;
        size(w, h);
        engine::Size design(kBoardWidth, kBoardHeight);
        if (auto* view = engine::Director::instance().getOpenGLView())
            design = view->getDesignResolutionSize();
        return windowToDesign(x, y, w, h, design);
    }

    // Draws the frame and shows it stretched to the window. Where the driver
    // lets the texture be locked, the board is drawn straight into it;
    // otherwise into the spare canvas, which is then copied over.
    void show(engine::Canvas& spare) {
        void* pixels = nullptr;
        int pitch = 0;
        bool locked = false;
        if (lockable_) {
            SystemLibraryAllocations ignored;
            locked = SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0;
        }
        // The canvas addresses 32-bit pixels, so the pitch must be a multiple of 4 and hold at
        // least one full board row. A longer, padded row is fine because the pitch is handed to
        // the canvas.
        if (locked && pixels != nullptr && pitch % 4 == 0 && pitch >= kBoardWidth * 4) {
            engine::Canvas canvas(static_cast<std::uint32_t*>(pixels), kBoardWidth, kBoardHeight,
                                  pitch);
            engine::Director::instance().render(canvas);
        } else {
            lockable_ = false;  // an unfit lock stays unfit: copy from now on
            engine::Director::instance().render(spare);
        }
        // Declared only after the game has drawn, so that the game's own allocations in render()
        // stay visible to the leak checker.
        SystemLibraryAllocations ignored;
        // Unlocking comes before the update and the copy. In the frame where an unfit lock is
        // found, the texture is unlocked first and then filled from the spare canvas, so that
        // frame is still shown.
        if (locked) SDL_UnlockTexture(texture_);
        if (!lockable_) SDL_UpdateTexture(texture_, nullptr, spare.pixels(), spare.stride());
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool lockable_ = true;
};

// Turns window events into the host's input and lifecycle calls.
class EventPump {
public:
    // Keeps references only, so the host and the window must outlive the pump.
    EventPump(Host& host, Window& window) : host_(host), window_(window) {}

    // False once the window is closed.
    bool poll() {
        SDL_Event e;
        while (nextEvent(e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    window(e.window);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // The left button acts as a single finger: fingerDown_ lets moves and the
                    // release through only after a press, so hovering sends no touches.
                    if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                        fingerDown_ = true;
                        host_.touch(engine::TouchPhase::Began,
                                    window_.toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (fingerDown_)
                        host_.touch(engine::TouchPhase::Moved,
                                    window_.toDesign(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                        fingerDown_ = false;
                        host_.touch(engine::TouchPhase::Ended,
                                    window_.toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_KEYDOWN:
                    // A held key makes SDL repeat the key-down event; dropping repeats gives the
                    // game one press for each release.
                    if (isBackKey(e.key.keysym.sym) && !e.key.repeat) host_.keyPress(kBackKeyCode);
                    break;
                case SDL_KEYUP:
                    if (isBackKey(e.key.keysym.sym)) host_.keyRelease(kBackKeyCode);
                    break;
                default:
                    break;
            }
        }
        return true;
    }

private:
    static bool nextEvent(SDL_Event& e) {
        SystemLibraryAllocations ignored;
        return SDL_PollEvent(&e) != 0;
    }

    void window(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                host_.setFrameSize(e.data1, e.data2);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising can report both a minimise and a loss of focus. The flag turns such a
                // pair into one background() call, and likewise one foreground() call on return.
                if (!inBackground_) {
                    inBackground_ = true;
                    host_.background();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (inBackground_) {
                    inBackground_ = false;
                    host_.foreground();
                }
                break;
            default:
                break;
        }
    }

    Host& host_;
    Window& window_;
    bool fingerDown_ = false;
    bool inBackground_ = false;
};

// Holds the loop to 60 frames a second of wall time; after a long stall it
// starts counting afresh instead of rushing to catch up.
class Pacer {
public:
    Pacer() : freq_(static_cast<double>(SDL_GetPerformanceFrequency())), next_(now()) {}

    // Advances the due time by a fixed step instead of measuring from now, so rounding does not
    // add up: a frame that took 4 ms leaves about 12.7 ms, sleeps 12, and the rest shortens
    // nothing but the next wait. When late by up to 0.25 s it skips sleeping until it has caught
    // up.
    void wait() {
        next_ += kFrameSeconds;
        double ahead = next_ - now();
        if (ahead > 0)
            SDL_Delay(static_cast<Uint32>(ahead * 1000));
        else if (ahead < -0.25)
            next_ = now();
    }

private:
    double now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / freq_; }
    // Must stay declared before next_, whose initialiser calls now() and divides by this.
    double freq_;
    double next_;
};

}  // namespace

// Scales each axis separately and flips y, as window rows count down from the top. In a 512 x 384
// window with a 1024 x 768 design, pixel (128, 96) gives x = 128 * 1024 / 512 = 256 and y = (1 -
// 0.25) * 768 = 576. A zero width or height is taken as 1 to avoid dividing by zero.
engine::Vec2 windowToDesign(int x, int y, int width, int height, engine::Size design) {
    return {
        static_cast<float>(x) * design.width / static_cast<float>(std::max(width, 1)),
        (1.f - static_cast<float>(y) / static_cast<float>(std::max(height, 1))) * design.height};
}

int runDesktop(const Options& options, std::vector<Command> script) {
    bool sdlStarted = [] {
        SystemLibraryAllocations ignored;
        return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }();
    if (!sdlStarted) {
        std::fprintf(stderr, "ombrisk: cannot start SDL video: %s\n", SDL_GetError());
        return kExitStartFailed;
    }
    int status = kExitOk;
    {
        Window window;
        if (!window.open(options.windowWidth, options.windowHeight)) {
            std::fprintf(stderr, "ombrisk: cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return kExitStartFailed;
        }
        Host host(options, std::move(script));
        host.setStopAtScriptEnd(!options.script.empty());
        auto audio = [] {
            SystemLibraryAllocations ignored;
            return engine::makeMixerAudioBackend();
        }();
        // Without a sound device the silent backend stands in, so effects still take their game
        // time.
        if (!audio) audio = engine::makeSilentAudioBackend();
        status = host.start(std::move(audio));
        if (status == kExitOk) {
            int w = options.windowWidth, h = options.windowHeight;
            // The window may not have got the size asked for, so the real one is read back. It is
            // passed on after start(), which launches the game and so creates the view that
            // receives it.
            window.size(w, h);
            host.setFrameSize(w, h);
            EventPump events(host, window);
            engine::Canvas spare(kBoardWidth, kBoardHeight);
            Pacer pacer;
            while (events.poll() && !host.shouldStop()) {
                host.frame();
                // Whoever follows the trace sees each frame's lines as it ends.
                engine::Trace::instance().flush();
                window.show(spare);
                pacer.wait();
            }
            status = host.finish();
        } else {
            // Still cleans up, but its result is dropped so that the caller gets the reason the
            // start failed.
            host.finish();
        }
    }
    // The block above has ended, so the host and then the window were destroyed while SDL was
    // still running.
    SDL_Quit();
    return status;
}

}  // namespace hosts
