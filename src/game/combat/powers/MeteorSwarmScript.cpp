/*
 * Starts a random number of routines once a second while `Duration` lasts, each of which waits a
 * moment and then spawns one meteor. The meteor gets its size, its flight and its looks, and its
 * forwarder reports contacts to `HandleCollision`, which hides it and sets off particles, sound
 * and blast. The spawned nodes are kept in `meteors`, so that `Remove` can destroy them before the
 * base class does its part.
 */
#include "game/combat/powers/MeteorSwarmScript.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Lines.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/combat/Explosion.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {

constexpr float MaxSpin = 90;
constexpr float CleanupDelay = 0.1f;
constexpr MeteorSwarmScript::Range<int> BurstParticles{10, 20};
constexpr MeteorSwarmScript::Range<float> TrailStartWidth{2, 3};
constexpr MeteorSwarmScript::Range<float> TrailEndWidth{0.25f, 0.5f};
constexpr MeteorSwarmScript::Range<float> TrailTime{0.25f, 0.5f};

// The maximum is left out, so `BurstParticles` gives 10 to 19.
int Draw(MeteorSwarmScript::Range<int> range) { return Random().Int(range.Minimum, range.Maximum); }
float Draw(MeteorSwarmScript::Range<float> range) { return Random().Float(range.Minimum, range.Maximum); }

/// As loud as the meteor is big.
void PlayOneOf(const std::vector<AudioClipPtr>& clips, Ref<Node> meteor) {
    const auto source = meteor->Get<AudioSource>();
    if (source && !clips.empty()) source->PlayOneShot(Random().Pick(clips), meteor->LocalScale().x);
}

void Burst(Ref<ParticleEmitter> emitter, ContactPoint at) {
    if (!emitter) return;
    emitter->GetNode()->SetPose(at.Position, LookRotation(at.Normal));
    emitter->Emit(Draw(BurstParticles));
}

}  // namespace

void MeteorSwarmScript::OnEnable() {
    FireEffect::OnEnable();
    // A full second on the clock brings the first batch in the first burning frame. It is set
    // again here because a pooled swarm can be enabled more than once.
    elapsedSecond = 1;
}

void MeteorSwarmScript::OnFrame() {
    FireEffect::OnFrame();
    if (Duration <= 0) return;
    elapsedSecond += Time::Delta();
    if (elapsedSecond < 1) return;
    // Keeps the remainder, so the rate does not drift: 1.02 goes on from 0.02. After a long frame
    // that leaves 3.5, the batches come one per frame until less than a second is left.
    elapsedSecond -= 1;
    SpawnMeteors();
}

void MeteorSwarmScript::Remove() {
    // The list is already empty while the nodes are being destroyed.
    for (const auto& meteor : std::exchange(meteors, {})) DestroyNow(meteor);
    FireEffect::Remove();
}

void MeteorSwarmScript::SpawnMeteors() {
    for (int left = Draw(MeteorsPerSecondRange); left > 0; --left) StartRoutine(SpawnMeteor());
}

Routine MeteorSwarmScript::SpawnMeteor() {
    // Spreads a batch out instead of dropping it in a single frame.
    co_await Seconds(Random().Value());

    const float scale = Draw(ScaleRange);
    const Vec3 start = GetNode()->Position() + Source + Random().InUnitSphere() * SourceRadius;
    const Ref<Node> meteor = Spawn(MeteorPrefab, start, Quat(), GetNode());
    meteors.push_back(meteor);
    // Must come before the sound, whose volume is read from this scale.
    meteor->SetLocalScale(Vec3(scale));
    meteor->Get<MeteorCollisionForwarder>()->Swarm = this;
    Launch(meteor, scale);
    Dress(meteor, scale);
    PlayOneOf(EmissionSounds, meteor);
}

void MeteorSwarmScript::Launch(Ref<Node> meteor, float scale) const {
    const Vec3 bearing = Normalized(Vec3{Random().Float(-1, 1), 0, Random().Float(-1, 1)});
    const Vec3 target = GetNode()->Position() + bearing * Random().Float(SafeRadius, DestinationRadius);
    const auto body = meteor->Get<RigidBody>();
    // Mass grows with the square of the scale: 0.5 gives a quarter, 1.5 gives 2.25 times. It
    // multiplies the body's present mass, so call this once per meteor.
    body->SetMass(body->Mass() * scale * scale);
    // Covers the way in `TimeToImpact`: 30 metres in 1.5 seconds need 20 metres per second. The
    // lower bound keeps a time of 0 from dividing by zero.
    body->SetVelocity((target - meteor->Position()) / std::max(TimeToImpact, Time::Step));
    body->SetAngularVelocity(
        {Random().Float(-MaxSpin, MaxSpin), Random().Float(-MaxSpin, MaxSpin), Random().Float(-MaxSpin, MaxSpin)});
}

void MeteorSwarmScript::Dress(Ref<Node> meteor, float scale) const {
    const auto renderer = meteor->Get<MeshRenderer>();
    if (!MeteorMaterials.empty()) renderer->Materials = {Random().Pick(MeteorMaterials)};
    if (!MeteorMeshes.empty())
        renderer->Shape = MeteorMeshes[Random().Int(0, static_cast<int>(MeteorMeshes.size()) - 1)];

    if (const auto trail = meteor->Get<TrailRenderer>()) {
        trail->StartWidth = Draw(TrailStartWidth) * scale;
        trail->EndWidth = Draw(TrailEndWidth) * scale;
        trail->Lifetime = Draw(TrailTime);
    }
}

void MeteorSwarmScript::HandleCollision(Ref<Node> meteor, const Contact& collision) {
    const auto renderer = meteor->Get<MeshRenderer>();
    // The hidden renderer marks a meteor that has already struck. Its collider lives on for
    // `CleanupDelay`, and further contacts in that time must not set off a second blast.
    if (!renderer || !renderer->Enabled()) return;
    renderer->SetEnabled(false);
    // The node stays for its sound.
    Destroy(meteor->Get<Collider>(), CleanupDelay);
    Destroy(meteor->Get<RigidBody>(), CleanupDelay);
    Destroy(meteor->Get<TrailRenderer>(), CleanupDelay);
    CollisionDelegate.Raise(this, meteor);

    const ContactPoint impact =
        collision.Points.empty() ? ContactPoint{meteor->Position(), -meteor->Position()} : collision.Points.front();
    Burst(MeteorExplosionParticleSystem, impact);
    Burst(MeteorShrapnelParticleSystem, impact);
    PlayOneOf(ExplosionSounds, meteor);
    // Without an owner the blast still goes off, and its list then holds one empty entry.
    if (Explosion) Explosion::TakeAt(Explosion, impact.Position)->Init(Owner, {Owner ? Owner->GetNode() : nullptr});
}

void MeteorCollisionForwarder::OnContactBegin(const Contact& contact) {
    if (Swarm) Swarm->HandleCollision(GetNode(), contact);
}

}  // namespace game
