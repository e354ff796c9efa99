/*
 * Disturbs the camera for a limited time with shakes, springs, kicks and head gestures. Play
 * rewinds the clock and lets the effect set itself up; from then on PostUpdate advances the clock,
 * works out the fade and hands over to the effect's own OnUpdate. Offsets to the angles are
 * remembered and taken off again a frame later, while moves of the position are simply added.
 */
#include "game/camera/effects/CameraEffects.h"

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/Noise.h"
#include "game/camera/utils/CameraMath.h"

using namespace engine;

namespace game {
namespace {

constexpr float DeepestDip = 2;        ///< Metres,
constexpr float DeepestDipSpeed = 10;  ///< from this landing speed on.

}  // namespace

// The camera doubles as the mark of being registered, so Play and OnStart can both call this
// without listing the effect twice.
void CameraEffect::Init() {
    if (camera) return;
    camera = CameraManager::Instance()->SceneCamera->GetNode();
    EffectManager::Instance()->Register(this);
}

void CameraEffect::Delete() { EffectManager::Instance()->Delete(this); }

void CameraEffect::Play() {
    Init();
    playing = true;
    timeout = 0;
    diff = {};
    // Fades longer than the effect are cut to its length, in the public fields themselves.
    FadeIn = Clamp(FadeIn, 0, Length);
    FadeOut = Clamp(FadeOut, 0, Length);
    OnPlay();
}

void CameraEffect::PostUpdate() {
    timeout += Time::Delta();
    fadeState = timeout < FadeIn ? FadeState::FadeIn : FadeState::Full;
    fadeInNormalized = timeout < FadeIn ? timeout / FadeIn : 1;
    // Tested last, so where the fades overlap the fade-out wins. With a length of 1 and a fade-out
    // of 0.5, a timeout of 0.75 is halfway out.
    if (FadeOut > 0 && timeout > Length - FadeOut) {
        fadeState = FadeState::FadeOut;
        fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
    }
    if (timeout > Length) Loop ? Play() : Stop();
    // Still runs in the frame that stops the effect.
    OnUpdate();
}

float CameraEffect::Faded(float value) const {
    switch (fadeState) {
        case FadeState::FadeIn: return Interpolation::LerpS3(0.0f, value, 1 - fadeInNormalized);
        case FadeState::FadeOut: return Interpolation::LerpS2(value, 0.0f, fadeOutNormalized);
        default: return value;
    }
}

// Callers multiply the displacement by this once more. At full strength 0.5 metres stay 0.5; in a
// fade that lets 0.2 of them through, the move is 0.2 * 0.5 = 0.1.
float CameraEffect::SpringWeight(float displacement) const {
    return fadeState == FadeState::Full ? 1 : Faded(displacement);
}

// An angle of 32 that carries 2 degrees from the last frame and gets 3 now becomes 33. The angles
// passed in must still contain the last offset.
Vec3 CameraEffect::WithOffset(Vec3 angles, Vec3 offset) { return angles - std::exchange(diff, offset) + offset; }

void CameraEffect::Shake(float size, float speed) {
    camera->SetEuler(WithOffset(camera->Euler(), SmoothRandom::GetVector3(speed) * Faded(size)));
}

void Spring::Setup(float newMass, float displacement, float springStrength, float newDamping) {
    mass = newMass;
    distance = displacement;
    springConstant = springStrength;
    damping = newDamping;
    velocity = 0;
}

float Spring::Calculate(float timeStep) {
    if (mass <= 0) return 0;
    // The new velocity already moves the distance in this step, which keeps a stiff spring
    // steadier than the old one would. With mass 1, distance 1, strength 100, no damping and a
    // step of 0.01, the velocity becomes -1 and the distance 0.99.
    velocity += (-springConstant * distance - velocity * damping) / mass * timeStep;
    return distance += velocity * timeStep;
}

void ExplosionCFX::OnPlay() {
    SpringEffect::OnPlay();
    // Taken once, so the blast's position has to be set before Play.
    towardBlast = Normalized(position - camera->Position());
}

void ExplosionCFX::OnUpdate() {
    const float push = spring.Calculate(Time::Delta());
    Shake(Size, Speed);
    camera->Move(towardBlast * SpringWeight(push) * push);
}

void Stomp::OnUpdate() {
    const float bounce = spring.Calculate(Time::Delta());
    camera->Move(axis::Up * SpringWeight(bounce) * bounce);
}

void Fall::OnPlay() {
    SpringEffect::OnPlay();
    frameCounter = ForceFrames;
}

void Fall::OnUpdate() {
    // Counted in frames, not seconds: a force of 2 over 3 frames adds 6 to the speed at any frame
    // rate.
    if (frameCounter > 0) {
        --frameCounter;
        spring.AddForce(Force);
    }
    const float dip = spring.Calculate(Time::Delta());
    // The cap grows with the landing speed: 5 metres per second allow 1 metre, 10 or more allow 2.
    camera->Move(axis::Down * SpringWeight(dip) *
                 std::min(dip, DeepestDip * Clamp01(ImpactVelocity / DeepestDipSpeed)));
}

void FireKick::OnUpdate() {
    // With a kick time of 0.1 and a length of 0.5, a timeout of 0.3 is half settled. A kick that
    // fills the whole length leaves no time to divide by, hence the 1.
    const float settled = Length > KickTime ? Clamp01((timeout - KickTime) / (Length - KickTime)) : 1;
    const float kick = timeout < KickTime ? Interpolation::LerpS2(0.0f, KickAngle, timeout / KickTime)
                                          : Interpolation::LerpS(KickAngle, 0.0f, settled);
    camera->SetEuler(WithOffset(camera->Euler(), {-kick, 0, 0}));
}

void HeadGesture::OnPlay() { origPos = camera->Position(); }

float HeadGesture::Wag() {
    // Held at the spot where it was when played; the fade-out glides from there to where the
    // camera has been placed by now.
    camera->SetPosition(fadeState == FadeState::FadeOut
                            ? Interpolation::LerpS2(origPos, camera->Position(), fadeOutNormalized)
                            : origPos);
    return std::sin(timeout * Speed) * Faded(Angle);
}

// Wag changes the position but not the angles, so it does not matter which argument is evaluated
// first.
void Yes::OnUpdate() { camera->SetEuler(WithOffset(camera->Euler(), {Wag(), 0, 0})); }
void No::OnUpdate() { camera->SetLocalEuler(WithOffset(camera->LocalEuler(), {0, Wag(), 0})); }

}  // namespace game
