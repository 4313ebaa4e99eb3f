#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTicker.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class DrawList;
class Sprite;

// Small effects (coin bursts, confetti, dust under the feet): particles emitted at the
// object's position that fly, fall and fade in the world on their own, drawn as small
// sprites (or solid squares without a sprite) at the system's sorting order. Emit(n)
// bursts at once; while `emitting`, `rateOverTime` particles a second follow.
//
// The engine advances particles once per frame after the animators, with game time
// unless `unscaledTime`. A particle lives exactly its drawn lifetime: it is removed in
// the first advance that brings its age to its lifetime. Random starting values come from
// the system's own generator, seeded from the object's creation index (or SetSeed), so
// effects are the same on every run and never shift the game's own random draws.
// Switching the system off clears its particles.
class ParticleSystem : public Component, public FrameTicker {
public:
    struct Settings {
        const Sprite* sprite = nullptr;
        float lifetimeMin = 1.0f;
        float lifetimeMax = 1.0f;
        // World units per second, in a direction within `spread` degrees around
        // `direction` (degrees, 90 is up).
        float speedMin = 1.0f;
        float speedMax = 1.0f;
        float direction = 90.0f;
        float spread = 360.0f;
        // Particles start within this distance of the object.
        float radius = 0.0f;
        // World units per second squared.
        Vec2 gravity;
        // Height in world units at birth (a sprite keeps its shape), multiplied by
        // `endSizeFactor` at death.
        float sizeMin = 0.1f;
        float sizeMax = 0.1f;
        float endSizeFactor = 1.0f;
        Color startColor = Color::White();
        Color endColor = Color::White().WithAlpha(0.0f);
        float rateOverTime = 0.0f;
        int maxParticles = 100;
        int sortingOrder = 0;
        bool unscaledTime = false;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }

    // Emits up to `count` particles now (never more than maxParticles alive); nothing
    // while the object is inactive.
    void Emit(int count);
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    void Clear();
    void SetSeed(uint32_t seed);
    size_t particleCount() const { return particles_.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float deltaTime, float unscaledDeltaTime) override;
    void Draw(DrawList& list) const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };

    // Room for maxParticles, made once.
    void MakeRoom();
    void Spawn();

    Settings settings_;
    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool ticking_ = false;
    bool emitting_ = false;
    float emissionDebt_ = 0.0f;
};

}  // namespace engine
