// Director: the scene manager and the frame clock.
//
// The host calls mainLoopTick(dt) once a frame (1/60 s of game time in the
// headless runner). A tick, when the animation is not stopped:
//   1. a pending scene change takes effect (run or replace);
//   2. the scheduler runs (posted functions, updates, actions, timers);
//   3. a running transition advances;
//   4. the autorelease pool drains.
// Input is dispatched by the host between ticks. Drawing is separate: the
// host calls render() when it wants a picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Canvas;
class Scene;

enum class ResolutionPolicy { ExactFit };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// The view the engine draws into: a name, a frame (window) size in pixels and
// a design resolution. With exact fit the design board is stretched to the
// whole frame in both directions and the visible size is the design size.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    bool init(const std::string& viewName);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float w, float h) { frame_ = Size(w, h); }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Frame pixels per design unit.
    float getScaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1.f; }
    float getScaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1.f; }

    static void setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs_ = attrs; }
    static GLContextAttrs getGLContextAttrs() { return contextAttrs_; }

private:
    std::string name_;
    Size frame_{1024, 768};
    Size design_{1024, 768};
    static GLContextAttrs contextAttrs_;
};

class Director {
public:
    // The one director; it lives until the process ends.
    static Director& instance();
    // The director if it has been made, without making it; safe to call from
    // any thread (to post work to the engine thread, say).
    static Director* alive();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes ----------------------------------------------------------
    void runWithScene(Scene* scene);
    // Replaces the running scene (never pushes). A TransitionFade may be
    // passed to fade between the two. Traced as {"ev":"scene"}.
    void replaceScene(Scene* scene);
    // Scene changes asked for since the process started (each one traced);
    // a reset does not set it back.
    unsigned long long getSceneChangeCount() const { return sceneChanges_; }
    // While a fade runs this is the TransitionFade; its in-scene becomes the
    // running scene when the fade ends.
    Scene* getRunningScene() const { return running_; }
    bool isTransitionRunning() const;

    // Quits: the host leaves its loop after the current frame.
    void end();
    bool hasEnded() const { return ended_; }

    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }

    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }

    Scheduler& getScheduler() { return *scheduler_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }

    // --- frame -----------------------------------------------------------
    void mainLoopTick(float dt);
    // Draws the running scene (and a running transition) into the canvas.
    void render(Canvas& canvas);
    // Seconds of game time the director has ticked.
    double getGameTime() const { return gameTime_; }
    unsigned long long getFrameCount() const { return frames_; }

    // Tears everything down (scenes, scheduler, listeners, view) so that a
    // test can start over.
    void reset();

private:
    Director();
    void setNextScene();
    void advanceTransition(float dt);
    void finishTransition();
    void traceSceneChange(Scene* scene) const;
    void retire(Scene* scene);
    // Drains the autorelease pool and lets the texture cache release what
    // no one holds any more.
    void endFrame();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    GLView* view_ = nullptr;
    float interval_ = 1.f / 60.f;
    bool stats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double gameTime_ = 0;
    unsigned long long frames_ = 0;
    unsigned long long sceneChanges_ = 0;
    bool sceneRetired_ = false;  // since the last end of a frame
};

}  // namespace engine
