#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Ref.h"
#include "game/combat/weapons/WeaponKinds.h"

namespace game {
class MeleeDamageTrigger;
class RangedWeapon;
class Weapon;
class WeaponForSmartHumanoidNPC;
}  // namespace game

namespace content {

// Every weapon is modelled with the middle of its grip at the origin. A barrel points along +z with its top toward +y,
// and a blade or a club stands along +y.

/// All thirty, in the order of `WeaponNameList`.
std::span<const game::WeaponNameList> AllWeapons();

/// The template, whose `Name`, `image`, damage and so on are there to be read.
engine::Ref<game::Weapon> WeaponTemplate(game::WeaponNameList name);
/// The same weapon built on a node of a hero.
engine::Ref<game::Weapon> AddHeroWeapon(engine::Ref<engine::Node> root, game::WeaponNameList name,
                                        engine::Ref<game::MeleeDamageTrigger> leftFist);
/// Only the looks, for pickups and previews. It takes `SharedMaterials`.
engine::MeshPtr WeaponMesh(game::WeaponNameList name);
engine::SpritePtr WeaponIcon(game::WeaponNameList name);

/// The ten kinds, and what the player calls each.
std::span<const game::AmmoTypes> AllAmmo();
std::string_view AmmoName(game::AmmoTypes type);
/// A box or a round, about 0.3 m across, that stands on the origin.
engine::MeshPtr AmmoMesh(game::AmmoTypes type);
engine::SpritePtr AmmoIcon(game::AmmoTypes type);

/// A template for `SpecificNPCLinks::UsingWeapons`, weaker than the same weapons in the hero's hands. Fists are added
/// when it holds no hand weapon.
engine::Ref<game::WeaponForSmartHumanoidNPC> NpcWeaponSet(std::vector<game::WeaponNameList> weapons);

enum class VehicleGun { Minigun, RocketPod, TankCannon, MechLaser, MechMissiles, MechRockets };

/// A template for a gun mount. It has no model, never runs out, and fires from 0.5 m along its +z.
engine::Ref<game::RangedWeapon> VehicleGunTemplate(VehicleGun gun);

}  // namespace content
