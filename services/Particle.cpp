/*
 * Turns a reward request into a delayed burst with sound. showParticle() keeps one position for
 * both kinds, and the timer methods read it only when they fire, so the latest request decides
 * where a waiting burst appears. A step burst also looks up the group of the level in whichLevel
 * to decide whether a praise voice follows.
 */
#include "services/Particle.h"

#include "app/Board.h"
#include "app/Globals.h"
#include "app/InputSwitch.h"
#include "app/LevelFacts.h"
#include "app/SceneFactory.h"
#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"

namespace {

// Praise voice n is entry n - 1.
constexpr const char* kPraise[6] = {"excellent.mp3", "great.mp3",     "fantastic.mp3",
                                    "very_nice.mp3", "well_done.mp3", "awesome.mp3"};

}  // namespace

Particle* Particle::create() {
    return app::create<Particle>();
}

bool Particle::init() {
    if (!engine::Layer::init()) return false;
    app::TouchOn();
    return true;
}

void Particle::showParticle(engine::Vec2 position, bool levelComplete, float delay) {
    burstPosition_ = position;
    if (levelComplete)
        scheduleOnce(&Particle::levelCompleteParticle, delay);
    else
        scheduleOnce(&Particle::eventCompleteParticle, delay);
}

void Particle::levelCompleteParticle() {
    // A burst that cannot be created is skipped, but the sound still plays.
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("success (7).plist")) {
        burst->setPosition(burstPosition_);
        burst->setDuration(0.5f);
        addChild(burst);
    }
    playOnce("particle_final.mp3");
}

void Particle::eventCompleteParticle() {
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("comicsSparkle.plist")) {
        burst->setPosition(burstPosition_);
        burst->setDuration(0.3f);
        addChild(burst);
    }
    bool praise = false;
    // whichLevel is read when the timer fires, not when the burst was asked for.
    switch (app::levelFacts(whichLevel).group) {
        case app::LevelGroup::Decoration:
            praise = engine::randomInt(1, 3) == 2;  // one step in three
            break;
        case app::LevelGroup::Repair:
        case app::LevelGroup::Cleaning:
            praise = true;
            break;
        case app::LevelGroup::None:
        case app::LevelGroup::Construction:
            break;
    }
    if (praise) appreciationVocal();
}

void Particle::appreciationVocal() {
    engine::Audio::instance().stopEffect(praiseVoiceId_);  // praise voices never overlap
    // The id is kept so that the next praise can stop this one. A draw of 4 plays entry 3,
    // very_nice.mp3.
    praiseVoiceId_ = playOnce(kPraise[engine::randomInt(1, 6) - 1]);
}
