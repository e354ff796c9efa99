#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

struct PlayScene;

/// Gives a hero its `WeaponController` with slots and fists, the hand poses and the forearm effects. The root carries
/// the animator; below it are "head" and the sockets "Grip.R" and "Grip.L". Call it once the `StuffHelper` is there.
void ArmHero(engine::Ref<engine::Node> hero);

/// The shared shot and hit effects, the hero's powers and combos, and their part of the interface. Call it after the
/// hero and the interface are in place, and before the shop, whose items switch the powers.
void AddCombat(PlayScene& scene);

}  // namespace content
