#include "game/player/ragdoll/RagdollDrowning.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/player/PlayerManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float MaxDrift = 0.5f;  // Metres per second.
// Each limb is borne as a whole at this depth of its middle, so that the back of a body lying face down, and the
// face of one on its back, break the surface and stay in sight from above.
constexpr float FloatDepth = 0.05f;   // Metres.
constexpr float Buoyancy = 70;        // Metres per second squared, for each metre deeper than that.
constexpr float Damping = 10;         // Per second: how soon it stops bobbing.
constexpr float MaxLift = 3 * 9.81f;  // Metres per second squared, so that a deep body rises, but not as a shot.
}  // namespace

void RagdollDrowning::Init(Ref<Node> hipsBone, float waterHeight) {
    waterHight = waterHeight;
    hips = hipsBone->Get<RigidBody>();
    hips->SetVelocity({});
    limbs = hipsBone->GetAllInChildren<RigidBody>();
}

void RagdollDrowning::OnDisable() {
    hips = nullptr;
    limbs.clear();
}

void RagdollDrowning::OnStep() {
    if (!hips) return;
    if (!PlayerManager::Instance()->OnPlayerSignline(GetNode())) {
        PoolManager::Instance()->ReturnToPool(GetNode());
        return;
    }
    for (const auto& limb : limbs) {
        if (limb) Buoy(*limb);
    }
    SteadyHips();
}

void RagdollDrowning::Buoy(RigidBody& limb) const {
    const float depth = waterHight - limb.WorldCenterOfMass().y;
    const float lift = -Physics::Gravity.y + Buoyancy * (depth - FloatDepth) - Damping * limb.Velocity().y;
    limb.AddForce(axis::Up * Clamp(lift, 0.0f, MaxLift), Push::Acceleration);
}

/// The hips drift no faster than a slow current, do not spin, and ease toward the height at which they float.
void RagdollDrowning::SteadyHips() {
    const Vec3 velocity = hips->Velocity();
    hips->SetVelocity({Clamp(velocity.x, -MaxDrift, MaxDrift), velocity.y, Clamp(velocity.z, -MaxDrift, MaxDrift)});
    hips->SetAngularVelocity(Flat(hips->AngularVelocity()));
    const Vec3 position = hips->GetNode()->Position();
    hips->GetNode()->SetPosition(WithY(position, Lerp(position.y, waterHight - FloatDepth, Time::Step)));
}

}  // namespace game
