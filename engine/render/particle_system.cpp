/*
 * Simulates particles on the CPU: emission fills a capped list, and each update ages, moves and
 * removes its entries. Playback state consists of the elapsed time in the cycle, the next burst to
 * fire and a fractional emission debt; play() resets all three. Stopping ends emission only, so
 * living particles carry on until they expire unless they are cleared.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"

namespace engine {

void ParticleBurst::visitFields(FieldVisitor& v) {
    visit(v, "time", time);
    visit(v, "count", count);
}

void ParticleSystem::visitFields(FieldVisitor& v) {
    Renderable::visitFields(v);
    visit(v, "duration", duration);
    visit(v, "looping", looping);
    visit(v, "playOnAwake", playOnAwake);
    visit(v, "startLifetime", startLifetime);
    visit(v, "startSpeed", startSpeed);
    visit(v, "startSize", startSize);
    visit(v, "startColor", startColor);
    visit(v, "gravityModifier", gravityModifier);
    visit(v, "maxParticles", maxParticles);
    visit(v, "rateOverTime", rateOverTime);
    visit(v, "bursts", bursts);
    visit(v, "shapeAngle", shapeAngle);
    visit(v, "shapeRadius", shapeRadius);
    visit(v, "fadeOut", fadeOut);
    visit(v, "endSizeFactor", endSizeFactor);
    visit(v, "seed", seed);
}

namespace {
// Systems without a seed of their own are seeded in creation order within their scene, so a
// scene plays the same whatever other scenes made before it.
struct ParticleSeeds {
    uint32_t created = 0;
};
}  // namespace

void ParticleSystem::onCreate() {
    // Counted even for a system with its own seed, so giving one system a seed does not shift the
    // numbers of those created later.
    const uint32_t nth = ++scene().local<ParticleSeeds>().created;
    random_.seed(seed != 0 ? uint32_t(seed) : nth);
    particles_.reserve(size_t(std::max(maxParticles, 0)));
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    stoppedByCall_ = false;
    elapsed_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // simulate() walks the bursts with a single forward index, so they must be in time order; a
    // burst added later out of order would fire late.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    stoppedByCall_ = true;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    if (int(particles_.size()) >= maxParticles) return;
    // A direction within shapeAngle of forward: the polar angle's cosine drawn uniformly.
    const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    // A uniform cosine spreads directions evenly over the spherical cap. An angle of 60 draws from
    // 0.5 to 1, and 0 leaves just forward. The order of the random draws is part of what a seed
    // reproduces.
    const float cosTheta = random_.range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const Vec2 around = random_.onUnitCircle();
    const Vec3 local(around.x * sinTheta, around.y * sinTheta, cosTheta);
    const Vec3 direction = transform().rotation() * local;
    Particle p;
    p.position = transform().position() + direction * shapeRadius * random_.value();
    p.velocity = direction * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-4f);
    particles_.push_back(p);
}

void ParticleSystem::update() {
    simulate(time().deltaTime);
}

void ParticleSystem::simulate(float dt) {
    const Vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved into this slot is still processed in this
            // step.
            p = particles_.back();  // order does not matter for additive or sorted-later drawing
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Checked after the movement loop, so a stopped system still ages its particles.
    if (!playing_) return;
    elapsed_ += dt;
    for (;;) {
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_)
            emit(bursts[nextBurst_++].count);
        // With duration 1 and elapsed 2.5, the loop passes through 1.5 to 0.5, firing due bursts
        // in each cycle. The duration test prevents an endless loop when it is zero or negative.
        if (!looping || elapsed_ < duration || duration <= 0) break;
        // A new cycle: the remaining time continues in it.
        elapsed_ -= duration;
        nextBurst_ = 0;
    }
    // Fractions carry over between steps: at rate 10 and dt 0.016 each step adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12. Debt is spent even when the list is full, so
    // no backlog builds up.
    emitDebt_ += rateOverTime * dt;
    while (emitDebt_ >= 1.0f) {
        emitOne();
        emitDebt_ -= 1.0f;
    }
    if (!looping && elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
