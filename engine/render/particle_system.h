#pragma once
// Camera-facing particles emitted from the object's position into a cone around its forward
// axis (180 degrees: every direction), simulated in world space with game time.
// Storage for maxParticles is made when the system is created; nothing allocates while it runs.
//
// Fields: "duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
// "startColor", "gravityModifier" (times 9.81 downwards), "maxParticles", "rateOverTime",
// "bursts" ([{"time": 0, "count": 30}]), "shapeAngle", "shapeRadius", "fadeOut" (alpha to 0
// over the lifetime), "endSizeFactor" (size at the end of the lifetime, times startSize), "seed".
#include <vector>

#include "engine/math/random.h"
#include "engine/render/renderable.h"

namespace engine {

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void visitFields(FieldVisitor& v);
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Color color{1.0f};
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Renderable {
public:
    ParticleSystem() : Renderable(RenderableKind::Particles) {}
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.3f;
    Color startColor{1.0f};
    float gravityModifier = 0.0f;
    int maxParticles = 200;
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    bool fadeOut = true;
    float endSizeFactor = 1.0f;
    int seed = 0;  // 0: a different sequence for every system

    // Starts (or restarts when stopped) emission from the beginning of the duration.
    void play();
    // Ends emission; with clear the live particles go too, otherwise they live out.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Emits now, within maxParticles.
    void emit(int count);
    // Emitting, or stopped by the end of a non-looping duration with particles still alive.
    bool isPlaying() const { return playing_ || (!stoppedByCall_ && !particles_.empty()); }
    bool isEmitting() const { return playing_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    void setStartColor(Color color) { startColor = color; }
    // Advances the system by dt seconds (update does it with the frame's game time).
    void simulate(float dt);

    void visitFields(FieldVisitor& v) override;
    void onCreate() override;
    void onEnable() override;
    void update() override;

private:
    void emitOne();

    std::vector<Particle> particles_;
    UniformRandom random_;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool stoppedByCall_ = false;
};

}  // namespace engine
