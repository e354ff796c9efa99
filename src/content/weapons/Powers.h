#pragma once

#include <string_view>

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/combat/powers/ForceField.h"

namespace content {

/// The eight powers, each on a child of the hero and still without its button. The electric shot is his from the start,
/// and items switch on the rest.
void AddPowers(engine::Ref<engine::Node> hero);

/// A charged shield around the hero, for an item to switch on. Call it after `AddPowers`: charging refills it.
engine::Ref<game::ForceField> AddForceField(engine::Ref<engine::Node> hero);

/// A humming power cabinet for the hero to drain, standing at the position.
void AddAppliance(engine::Ref<engine::Node> parent, engine::Vec3 position);

/// The hero's bone or socket of this name.
engine::Ref<engine::Node> BoneOf(engine::Ref<engine::Node> hero, std::string_view name);

}  // namespace content
