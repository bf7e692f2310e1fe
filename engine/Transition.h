// Fade transition between two scenes (see Director::replaceScene).
#pragma once

#include "engine/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::Black);
    bool init(float duration, Scene* scene, Color3B color);
    ~TransitionFade() override;

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    double getElapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }

    // Used by the director. begin() starts the in-scene under the fade;
    // advance() ends the fade once its duration has passed; finish() ends it
    // at once: the out-scene exits with cleanup and is released.
    void begin(Scene* outgoing);
    void advance(float dt);
    void finish();
    void visit(Canvas& canvas, const Affine& parentToWorld) override;

protected:
    TransitionFade() = default;

private:
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0.f;
    double elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
};

}  // namespace engine
