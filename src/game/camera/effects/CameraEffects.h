#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// A short disturbance, added to the camera after its mode has placed it. One of each kind lives on the
/// `EffectManager`.
class CameraEffect : public engine::Component {
public:
    enum class Type { Explosion, Stomp, Earthquake, Yes, No, FireKick, SprintShake };

    bool Loop = false;
    float Length = 1;  ///< Seconds, like the two fades.
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;

    bool Playing() const { return playing; }
    /// From the beginning, even if it is playing.
    void Play();
    /// The last offset is not taken back.
    void Stop() { playing = false; }
    void Delete();
    /// Registers it, once.
    void Init();
    void PostUpdate();

    void OnStart() override { Init(); }

protected:
    enum class FadeState { FadeIn, Full, FadeOut };

    virtual void OnPlay() {}
    virtual void OnUpdate() = 0;

    /// The value as far as the fades let it through.
    float Faded(float value) const;
    /// The weight of a spring's displacement: during the fades, the faded displacement itself.
    float SpringWeight(float displacement) const;
    /// The camera's angles with the last frame's offset taken off and this one put on.
    engine::Vec3 WithOffset(engine::Vec3 angles, engine::Vec3 offset);
    void Shake(float size, float speed);

    engine::Ref<engine::Node> camera;
    float timeout = 0;  ///< Seconds since it was played.
    float fadeOutNormalized = 0;
    FadeState fadeState = FadeState::FadeIn;

private:
    bool playing = false;
    float fadeInNormalized = 0;
    engine::Vec3 diff{};
};

/// A damped spring. Without a positive mass it stays at rest.
class Spring {
public:
    void Setup(float newMass, float displacement, float springStrength, float newDamping);
    void AddForce(float force) { velocity += force; }
    /// Advances it and gives its displacement.
    float Calculate(float timeStep);

private:
    float mass = 0;
    float distance = 0;
    float springConstant = 0;
    float damping = 0;
    float velocity = 0;
};

/// An effect that moves the camera on a spring.
class SpringEffect : public CameraEffect {
public:
    float Mass = 0;
    float Distance = 0;  ///< Metres of displacement to start with.
    float Strength = 0;
    float Damping = 0;

protected:
    void OnPlay() override { spring.Setup(Mass, Distance, Strength, Damping); }

    Spring spring;
};

/// Shakes the view and pushes it toward and away from a blast.
class ExplosionCFX : public SpringEffect {
public:
    engine::Vec3 position{};
    float Size = 1;  ///< Degrees.
    float Speed = 10;

private:
    void OnPlay() override;
    void OnUpdate() override;

    engine::Vec3 towardBlast{};
};

/// Bounces the view.
class Stomp : public SpringEffect {
private:
    void OnUpdate() override;
};

/// Dips the view at a landing.
class Fall : public SpringEffect {
public:
    float Force = 0;  ///< Added to the spring's speed in each of the first frames.
    int ForceFrames = 0;
    float ImpactVelocity = 0;  ///< Metres per second; a harder landing may dip deeper.

private:
    void OnPlay() override;
    void OnUpdate() override;

    int frameCounter = 0;
};

/// Kicks the view up and lets it settle.
class FireKick : public CameraEffect {
public:
    float KickTime = 0;   ///< Seconds of rise.
    float KickAngle = 0;  ///< Degrees.

private:
    void OnPlay() override { KickTime = engine::Clamp(KickTime, 0, Length); }
    void OnUpdate() override;
};

/// Holds the camera still and wags it.
class HeadGesture : public CameraEffect {
public:
    float Angle = 1;   ///< Degrees.
    float Speed = 10;  ///< Radians per second.

protected:
    /// Places the camera and gives the angle of this frame.
    float Wag();

private:
    void OnPlay() override;

    engine::Vec3 origPos{};
};

class Yes : public HeadGesture {
private:
    void OnUpdate() override;
};

class No : public HeadGesture {
private:
    void OnUpdate() override;
};

class NoiseShake : public CameraEffect {
public:
    float Size = 1;  ///< Degrees.
    float Speed = 10;

private:
    void OnUpdate() override { Shake(Size, Speed); }
};

class SprintShake : public NoiseShake {};

class Earthquake : public NoiseShake {};

}  // namespace game
