#pragma once

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace game {

class HitEntity;

/// How hard each kind of body is thrown by the same push.
struct ForceMultipliers {
    float none = 1.5f;
    float car = 2;
    float motorcycle = 1.5f;
    float human = 5;
    float ragdoll = 5;
    float PDO = 1.5f;  ///< Loose props.
    float hevyVehicle = 0.3f;
};

/// The push of an explosion or a shock wave where it meets one collider.
struct Blast {
    engine::Vec3 Direction{};  ///< Of unit length, away from the centre.
    float Force = 0;           ///< Newton seconds before the multiplier.
    ForceMultipliers Multipliers{};
    float MinMass = 0;  ///< Lighter bodies stay put.

    /// What a character is knocked down with.
    engine::Vec3 KnockDown() const { return Direction * Force * Multipliers.human + engine::axis::Up; }
    void PushProp(engine::Ref<engine::Node> prop) const;
    void PushRagdollPart(engine::Ref<engine::Node> part) const;
    /// Knocks down a living NPC, pushes a ragdoll, or tosses a vehicle.
    void Throw(engine::Ref<HitEntity> entity) const;
};

}  // namespace game
