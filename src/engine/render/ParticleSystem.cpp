/*
 * Runs a small particle effect from birth to drawing. Enabling adds the system to the engine's
 * Particles tick phase; each Tick ages, removes and moves the living particles, then emits new
 * ones through Emit and Spawn. Draw derives colour and size from a particle's age alone, so it
 * changes no state. Disabling leaves the tick phase and drops both the particles and the unspent
 * emission.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::SetSeed(uint32_t seed) {
    random_.InitState(seed);
    seeded_ = true;
}

void ParticleSystem::Awake() {
    // A seed set before Awake is kept. Otherwise the creation index is multiplied by an odd
    // constant, which keeps different 32-bit indices on different seeds.
    if (!seeded_) {
        SetSeed(static_cast<uint32_t>(gameObject().creationIndex() * 2654435761u));
    }
}

void ParticleSystem::OnEnable() {
    // The flag pairs each AddTicker with one RemoveTicker, even if a callback is repeated.
    if (!ticking_) {
        ticking_ = true;
        engine().AddTicker(TickPhase::Particles, *this);
    }
}

void ParticleSystem::OnDisable() {
    if (ticking_) {
        ticking_ = false;
        engine().RemoveTicker(TickPhase::Particles, *this);
    }
    Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    emissionDebt_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    MakeRoom();
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::MakeRoom() {
    // A negative limit counts as 0; cast directly to size_t it would become a huge number. Raising
    // maxParticles later makes the next call reserve again.
    if (particles_.capacity() < static_cast<size_t>(std::max(settings_.maxParticles, 0))) {
        particles_.reserve(static_cast<size_t>(settings_.maxParticles));
    }
}

void ParticleSystem::Spawn() {
    // A full system returns before any random draw, so refused particles do not advance the
    // generator.
    if (particles_.size() >= static_cast<size_t>(std::max(settings_.maxParticles, 0))) {
        return;
    }
    const Settings& s = settings_;
    Vec3 origin = transform().position();
    Particle p;
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees. The random draws from here on run in a fixed order, and reordering them changes
    // what a given seed produces.
    float angle = (s.direction + random_.Range(-0.5f, 0.5f) * s.spread) * kDegToRad;
    float speed = random_.Range(s.speedMin, s.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    float at = random_.Range(0.0f, 360.0f) * kDegToRad;
    // The square root spreads the starting points evenly over the disc: a draw of 0.25 gives half
    // the radius, the circle that holds a quarter of the area. Without it they would crowd the
    // centre.
    float distance = s.radius * std::sqrt(random_.Value());
    p.position = {origin.x + std::cos(at) * distance, origin.y + std::sin(at) * distance};
    p.lifetime = random_.Range(s.lifetimeMin, s.lifetimeMax);
    p.size = random_.Range(s.sizeMin, s.sizeMax);
    particles_.push_back(p);
}

void ParticleSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    float dt = settings_.unscaledTime ? unscaledDeltaTime : deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
    }
    // The dead go before movement and emission, which frees their places under maxParticles for
    // this frame's new particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : particles_) {
        // Velocity changes first, so the move below already includes this frame's gravity.
        p.velocity = p.velocity + settings_.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    if (emitting_ && settings_.rateOverTime > 0.0f) {
        // On its first frame of emitting, not when its first particle comes due (a frame
        // that would otherwise allocate nothing).
        MakeRoom();
        emissionDebt_ += settings_.rateOverTime * dt;
        // Only whole particles are emitted and the fraction is carried over: at 20 a second and
        // 0.08 seconds a frame, 1.6 emits 1 and keeps 0.6, then 2.2 emits 2. Particles refused by
        // a full system are not owed later.
        int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        if (due > 0) {
            Emit(due);
        }
    }
}

void ParticleSystem::Draw(DrawList& list) const {
    DrawCommand command;
    command.kind = settings_.sprite != nullptr ? DrawKind::Sprite : DrawKind::Rect;
    command.order = settings_.sortingOrder;
    command.sprite = settings_.sprite;
    // A sprite keeps its shape: the size is its height.
    float aspect = 1.0f;
    if (settings_.sprite != nullptr && settings_.sprite->Size().y > 0.0f) {
        aspect = settings_.sprite->Size().x / settings_.sprite->Size().y;
    }
    for (const Particle& p : particles_) {
        // A lifetime of 0 counts as fully aged, which avoids dividing by it.
        float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // The factor runs from 1 at birth to endSizeFactor at death: size 0.2 with a factor of 0.5
        // is 0.15 at half life.
        float size = p.size * (1.0f + (settings_.endSizeFactor - 1.0f) * t);
        command.color = Mix(settings_.startColor, settings_.endColor, t);
        if (command.color.a <= 0.0f || size <= 0.0f) {
            continue;
        }
        command.position = p.position;
        // A sprite twice as wide as high, at size 0.1, is drawn 0.2 by 0.1.
        command.size = {size * aspect, size};
        list.Add(DrawLayer::World, command);
    }
}

}  // namespace engine
