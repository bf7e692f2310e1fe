/*
 * Fades between two scenes through a solid colour, holding a reference to each. The time advance()
 * adds up decides which scene visit() draws, and brings on finish(), which lets the old scene go.
 * init() must succeed first, as begin(), finish() and visit() dereference the new scene.
 */
#include "engine/Transition.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Canvas.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return initAutoreleased(new (std::nothrow) TransitionFade(), duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, Color3B color) {
    if (scene == nullptr || !Scene::init()) return false;
    scene->retain();
    in_ = scene;
    duration_ = std::max(0.f, duration);
    color_ = color;
    return true;
}

TransitionFade::~TransitionFade() {
    if (out_) out_->release();
    if (in_) in_->release();
}

void TransitionFade::begin(Scene* outgoing) {
    // Retaining before releasing keeps the scene alive if the same one is passed again.
    if (outgoing) outgoing->retain();
    if (out_) out_->release();
    out_ = outgoing;
    elapsed_ = 0;
    finished_ = false;
    Node::onEnter();
    // The new scene starts now, under the fade; the old one keeps running
    // until the fade is over.
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionFade::advance(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) finish();
}

void TransitionFade::finish() {
    if (finished_) return;
    // Set before the callbacks below, so a finish() call from inside one returns at once.
    finished_ = true;
    if (out_) {
        Scene* out = out_;
        // Callbacks already see no outgoing scene; the local carries the reference until
        // release().
        out_ = nullptr;
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out->release();
    }
    in_->onEnterTransitionDidFinish();
}

void TransitionFade::visit(Canvas& canvas, const Affine& parentToWorld) {
    // First half: the old scene under a darkening overlay; second half: the
    // new scene under a clearing one.
    const double progress = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    double cover = 0;
    if (progress < 0.5) {
        if (out_) out_->visit(canvas, parentToWorld);
        cover = progress * 2;
    } else {
        in_->visit(canvas, parentToWorld);
        cover = 1 - (progress - 0.5) * 2;
    }
    // Adding 0.5 rounds to nearest: a quarter through, cover is 0.5 and alpha 128; halfway it is
    // 255, hiding the swap.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(cover, 0.0, 1.0) * 255 + 0.5);
    if (alpha == 0) return;
    const Size board = getContentSize();
    canvas.fillRect(Rect(Vec2(), board), parentToWorld,
                    Color4B{color_.r, color_.g, color_.b, alpha});
}

}  // namespace engine
