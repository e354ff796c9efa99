#include "content/weapons/WeaponParts.h"

#include "content/effects/Particles.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"

using namespace engine;
using namespace game;

namespace content {

namespace {
// Generous, as fighters stop more than an arm's length apart.
constexpr float MeleeReach = 0.8f;
}  // namespace

Ref<MeleeDamageTrigger> AddMeleeTrigger(Ref<Node> parent, Vec3 position) {
    const Ref<Node> node = parent->AddChild("Strike", position);
    node->SetLayer(layers::CollisionSensor);
    const auto sphere = node->Add<SphereCollider>(MeleeReach);
    sphere->SetTrigger(true);
    sphere->SetEnabled(false);
    return node->Add<MeleeDamageTrigger>();
}

void AddBurner(Ref<FlameThrower> flameThrower) {
    AddFlameJet(flameThrower->Muzzle);
    const auto roar = flameThrower->Muzzle->Add<AudioSource>();
    roar->Clip = Clip(Loop::Flame);
    flameThrower->Source = roar;
    // What is left after the loop plays out as the flame dies.
    flameThrower->FirstStep = roar->Clip->SampleCount() / 2;
    flameThrower->SecondStep = roar->Clip->SampleCount() * 9 / 10;
}

}  // namespace content
