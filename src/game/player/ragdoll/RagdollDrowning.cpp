#include "game/player/ragdoll/RagdollDrowning.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/player/PlayerManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float Buoyancy = 1100;  // Newtons for each metre of depth.
constexpr float MaxDrift = 0.5f;  // Metres per second.
}  // namespace

void RagdollDrowning::Init(Ref<Node> hipsBone, float waterHeight) {
    waterHight = waterHeight;
    hips = hipsBone->Get<RigidBody>();
    hips->SetVelocity({});
}

void RagdollDrowning::OnStep() {
    if (!hips) return;
    if (!PlayerManager::Instance()->OnPlayerSignline(GetNode())) {
        PoolManager::Instance()->ReturnToPool(GetNode());
        return;
    }
    const Vec3 position = hips->GetNode()->Position();
    const Vec3 velocity = hips->Velocity();
    hips->AddForce(axis::Up * Buoyancy * (waterHight - position.y));
    hips->SetVelocity({Clamp(velocity.x, -MaxDrift, MaxDrift), velocity.y, Clamp(velocity.z, -MaxDrift, MaxDrift)});
    hips->SetAngularVelocity(Flat(hips->AngularVelocity()));
    hips->GetNode()->SetPosition(WithY(position, Lerp(position.y, waterHight, Time::Step)));
}

}  // namespace game
