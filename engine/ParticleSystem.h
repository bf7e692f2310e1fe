// ParticleSystem: particles described by a property-list file with the common
// particle-designer keys (gravity and radial emitter modes, colours, sizes,
// spins, lifespans, an image file or an embedded gzip+base64 picture).
// A missing or damaged file gives an empty system that emits nothing.
//
// Particles are emitted in the parent's space (free movement): moving the
// system moves the emitter, not the particles already out.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    bool init(const std::string& plistFile);
    ~ParticleSystem() override;

    // Emission time in seconds; -1 emits for ever.
    void setDuration(float seconds);
    float getDuration() const;
    void stopSystem();
    void resetSystem();
    bool isActive() const;
    std::size_t getParticleCount() const;
    void setAutoRemoveOnFinish(bool on);
    bool isAutoRemoveOnFinish() const;
    bool isEmpty() const;  // made from a missing or damaged file
    std::string getPicture() const override;

    void update(float dt) override;
    void onEnter() override;
    void draw(Canvas& canvas, const Affine& nodeToWorld) override;

    struct Impl;

protected:
    ParticleSystem();

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
