#pragma once

#include <optional>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/combat/weapons/WeaponKinds.h"

namespace content {

/// A weapon's mesh and the places on it that matter.
struct WeaponModel {
    engine::MeshPtr Mesh;
    engine::Vec3 Tip{};                      ///< The muzzle, or the middle of the striking part.
    std::optional<engine::Vec3> Foregrip{};  ///< For the left hand.
    /// The same in rough form, for where it spans only a few pixels: bevels and round sections squared off.
    engine::MeshPtr FarMesh;
};

const WeaponModel& ModelOf(game::WeaponNameList name);

/// The rotary gun's barrels, which turn about z through this point.
engine::MeshPtr RotaryBarrels();
inline constexpr engine::Vec3 RotaryBarrelsHub{0, 0.09f, 0};

// Along +z, around the origin.
engine::MeshPtr RocketMesh(engine::Color warhead);
engine::MeshPtr GrenadeMesh();

}  // namespace content
