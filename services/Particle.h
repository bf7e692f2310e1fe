// Particle: the layer that rewards progress with a particle burst and, after
// a step in most levels, a spoken word of praise.
//
// showParticle() stores the burst position and starts a one-shot timer of
// the given delay for its kind (level complete or step). The timers are the
// engine's per-method timers: while one kind waits, a second request of the
// same kind adds no burst and does not restart the wait; only the position
// changes. The two kinds wait side by side. Burst nodes stay children of the
// layer after they stop emitting. The layer takes no touches.
#pragma once

#include "engine/Layer.h"
#include "engine/Types.h"

class Particle : public engine::Layer {
public:
    static Particle* create();
    ~Particle() override = default;
    bool init() override;

    void showParticle(engine::Vec2 position, bool levelComplete, float delay);

    // Timer targets and the praise step; nothing outside the layer calls them.
    void levelCompleteParticle();
    void eventCompleteParticle();
    void appreciationVocal();

    engine::Vec2 burstPosition() const { return burstPosition_; }
    unsigned praiseVoiceId() const { return praiseVoiceId_; }

    Particle() = default;

private:
    engine::Vec2 burstPosition_;
    unsigned praiseVoiceId_ = 0;
};
