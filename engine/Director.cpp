#include "engine/Director.h"

#include <atomic>

#include "engine/Canvas.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Trace.h"
#include "engine/Transition.h"

namespace engine {

GLContextAttrs GLView::contextAttrs_;

GLView* GLView::create(const std::string& viewName) {
    return initAutoreleased(new (std::nothrow) GLView(), viewName);
}

bool GLView::init(const std::string& viewName) {
    name_ = viewName;
    return true;
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    design_ = Size(w, h);
}

// --- director ------------------------------------------------------------------

namespace {
std::atomic<Director*> g_alive{nullptr};
constexpr Size kBoardSize{1024.f, 768.f};

}  // namespace

// Ends a scene for good: it leaves the stage, drops its actions, timers and
// listeners, and gives up the director's reference. The pictures only it
// showed go from the texture cache at the end of the frame.
void Director::retire(Scene* scene) {
    if (scene == nullptr) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
    sceneRetired_ = true;
}

Director& Director::instance() {
    // Never destroyed: at exit the scene graph stays reachable and intact,
    // rather than being torn down while other singletons (caches, audio)
    // may already be gone.
    static Director* director = new Director();
    return *director;
}

Director* Director::alive() {
    return g_alive.load(std::memory_order_acquire);
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), dispatcher_(std::make_unique<EventDispatcher>()) {
    g_alive.store(this, std::memory_order_release);
}

Director::~Director() {
    reset();
    g_alive.store(nullptr, std::memory_order_release);
}

void Director::traceSceneChange(Scene* scene) const {
    auto* fade = dynamic_cast<TransitionFade*>(scene);
    const Scene* shown = fade ? fade->getInScene() : scene;
    const auto& children = shown->getChildren();
    const Node& named = children.empty() ? static_cast<const Node&>(*shown) : *children.front();
    const std::string name = className(named);
    Trace::instance().emit("scene", {{"name", name},
                                     {"transition", fade ? "fade" : "none"},
                                     {"duration", fade ? fade->getDuration() : 0.f}});
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    ++sceneChanges_;
    traceSceneChange(scene);
    // A new change cuts a running fade short: its new scene becomes the
    // running one at once.
    if (isTransitionRunning()) finishTransition();
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

bool Director::isTransitionRunning() const {
    return dynamic_cast<TransitionFade*>(running_) != nullptr;
}

void Director::setNextScene() {
    if (next_ == nullptr) return;
    Scene* incoming = next_;
    next_ = nullptr;
    // A fade still running here was asked to end as it began (its new scene
    // changed scenes from onEnter): it ends first, so both its scenes retire.
    if (isTransitionRunning()) finishTransition();
    if (auto* fade = dynamic_cast<TransitionFade*>(incoming)) {
        // The old scene keeps running under the fade, which now owns it.
        fade->begin(running_);
        if (running_) running_->release();
        running_ = fade;
        dispatcher_->setBlockedByTransition(true);
        return;
    }
    retire(running_);
    running_ = incoming;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::advanceTransition(float dt) {
    auto* fade = dynamic_cast<TransitionFade*>(running_);
    if (fade == nullptr) return;
    RefPtr<TransitionFade> keep(fade);  // the fade's end may replace the scene
    fade->advance(dt);
    if (fade->isFinished()) finishTransition();
}

void Director::finishTransition() {
    auto* fade = dynamic_cast<TransitionFade*>(running_);
    if (fade == nullptr) return;
    RefPtr<TransitionFade> keep(fade);
    // The new scene hears that the fade is over and may change scenes from
    // there, which finishes this same fade from inside; then it is done.
    fade->finish();
    if (running_ != fade) return;
    Scene* in = fade->getInScene();
    in->retain();
    running_ = in;
    if (fade->isRunning()) fade->onExit();
    fade->release();
    sceneRetired_ = true;  // the fade held the scene it faded out
    dispatcher_->setBlockedByTransition(false);
}

void Director::end() {
    ended_ = true;
    Trace::instance().emit("director", {{"op", "end"}});
}

void Director::stopAnimation() {
    animating_ = false;
    Trace::instance().emit("director", {{"op", "stop_animation"}});
}

void Director::startAnimation() {
    animating_ = true;
    Trace::instance().emit("director", {{"op", "start_animation"}});
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kBoardSize;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : kBoardSize;
}

void Director::mainLoopTick(float dt) {
    // A stopped animation is a paused game: no time passes at all.
    if (!animating_) return;
    // The clock moves first, so everything that happens in this tick is
    // stamped with the time the tick reaches.
    gameTime_ += dt;
    ++frames_;
    setNextScene();
    scheduler_->tick(dt);
    advanceTransition(dt);
    endFrame();
}

void Director::endFrame() {
    AutoreleasePool::instance().drain();
    TextureCache::instance().frameEnded(sceneRetired_);
    sceneRetired_ = false;
}

void Director::render(Canvas& canvas) {
    canvas.clear(Color4B{0, 0, 0, 255});
    if (running_) running_->visit(canvas, Affine::identity());
}

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (isTransitionRunning()) finishTransition();
    retire(running_);
    running_ = nullptr;
    scheduler_->clear();
    RenderTexture::forgetPendingSaves();  // their steps belong to the run that ends here
    dispatcher_->removeAllListeners();
    dispatcher_->setBlockedByTransition(false);
    endFrame();
    setOpenGLView(nullptr);
    // Back to a fresh dispatcher: input on, without tracing a switch call.
    dispatcher_ = std::make_unique<EventDispatcher>();
    interval_ = 1.f / 60.f;
    stats_ = false;
    animating_ = true;
    ended_ = false;
    gameTime_ = 0;
    frames_ = 0;
}

}  // namespace engine
