#pragma once

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace content {

/// Templates of `game::Explosion`. Each user has its own, as a pooled one keeps the values that it was last given.
enum class BlastKind {
    Rocket,
    Grenade,
    Incendiary,
    Missile,
    TankShell,
    Laser,
    GroundPunch,
    ElectricShot,
    Meteor,
    Vehicle,
    Landing,
    Smash
};
engine::Ref<engine::Node> BlastTemplate(BlastKind kind);

/// Pooled particle effects. Those that rise do so along the root's +y.
enum class EffectKind {
    Fireball,  ///< These play once,
    SmallFireball,
    ElectricBurst,
    DustRing,
    ScrapeSparks,
    LightSmoke,  ///< and these for as long as they are out.
    HeavySmoke,
    EngineFire,
    Exhaust,
    HeavyExhaust,
    WheelDust,
    RocketSmoke,
};
engine::Ref<engine::Node> EffectTemplate(EffectKind kind);

/// A `BoltRenderer` that strikes again and again.
engine::Ref<engine::Node> BoltTemplate();
/// A world-space `LineRenderer` without points.
engine::Ref<engine::Node> BeamTemplate(const char* name, engine::Color color, float width);

/// The scene's shared emitters: muzzle flashes, tracers, blood, sparks, spray and explosions, and the `WeaponManager`.
void AddSharedEffects(engine::Ref<engine::Node> parent);

}  // namespace content
