#pragma once

#include <optional>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Camera-facing specks that leave along the node's forward axis and stay in the world once emitted.
/// Without a material they are soft, unlit, blended discs. The node's scale scales size, speed and spread.
/// Play, stop and clear also apply to emitters on nodes below.
class ParticleEmitter final : public Renderer {
public:
    bool PlaysOnEnable = true;
    bool Loops = true;
    float Duration = 1;    ///< Seconds of one round.
    float StartDelay = 0;  ///< Seconds.
    bool EmissionOn = true;
    float Rate = 10;  ///< Particles per second.
    int Burst = 0;    ///< Particles at the start of each round.
    int MaxParticles = 256;

    float Lifetime = 1;    ///< Seconds.
    float Speed = 2;       ///< Metres per second.
    float Variety = 0.3f;  ///< The share by which lifetime, speed and size may fall short.
    float ConeAngle = 20;  ///< Degrees off the forward axis; 180 is every way.
    Vec3 Spread{};         ///< Half the size of the ellipsoid that they start in.
    float GravityShare = 0;
    float Drag = 0;          ///< Per second.
    float StartSize = 0.3f;  ///< Metres.
    float EndSize = 0.3f;
    float Spin = 0;     ///< The most degrees per second, either way.
    float Stretch = 0;  ///< Seconds of travel by which each is drawn out into a streak.
    /// Evenly spaced over a particle's life.
    std::vector<Color> Colors{colors::White, colors::White.WithAlpha(0)};
    bool FollowsNode = false;  ///< Emitted particles move with the node.
    MeshPtr Shape;             ///< Tumbling meshes in place of discs, for debris.

    /// Starts a round, unless one is under way.
    void Play();
    /// Ends emission; those in the air live out their time.
    void Stop();
    void Clear();
    /// At the node's present pose, playing or not.
    void Emit(int count);
    bool IsEmitting() const;
    /// Emitting, or with particles left.
    bool IsPlaying() const;
    int ParticleCount() const;
    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnAfterAnimation() override;

private:
    /// Only its launch is kept. Where it is now is worked out when it is drawn.
    struct Particle {
        Vec3 Origin;
        Vec3 Velocity;
        float BornAt;
        float Life;
        float SizeShare;
        float Angle;
        float SpinRate;
    };

    struct Flight {
        std::vector<Particle> Particles;
        std::optional<RandomStream> Dice;
        Vec3 LastPosition{};
        float Clock = 0;
        float RoundTime = 0;  ///< Negative during the start delay.
        float Owed = 0;       ///< The fraction of a particle that the rate has not yet let out.
        bool Playing = false;
        bool BurstIsDue = false;
    };

    void BeginRound();
    void AdvanceRound(float deltaTime);
    void Launch(Vec3 from, float age);
    Vec3 PositionAt(const Particle& particle, float age) const;

    Transient<Flight> flight;
};

}  // namespace engine
