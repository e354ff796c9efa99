/*
 * Lets weapons ask for a ready projectile template by naming its kind.
 */
#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

enum class ProjectileKind { Rocket, Grenade, Incendiary, Missile, TankShell };

engine::Ref<engine::Node> ProjectileTemplate(ProjectileKind kind);

}  // namespace content
