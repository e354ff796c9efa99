#pragma once

#include "engine/Forward.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/world/IEvent.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/pickups/PickUpManager.h"

namespace content {

// Templates of the pickups. Each hovers about a metre above its origin, which belongs on the ground.

engine::Ref<engine::Node> MoneyPickupTemplate();
engine::Ref<engine::Node> EnergyPickupTemplate();
engine::Ref<engine::Node> HealthPickupTemplate(game::HealthPackType size);
engine::Ref<engine::Node> AmmoPickupTemplate(game::AmmoTypes type);
engine::Ref<engine::Node> WeaponPickupTemplate(game::WeaponNameList weapon);
/// A gift box that grants the item.
engine::Ref<engine::Node> ItemPickupTemplate(int itemId);
engine::Ref<engine::Node> CollectibleTemplate(game::CollectionTypes type);
/// Has a `QuestPickUp`. This one hovers at its origin, as it is dropped in the air.
engine::Ref<engine::Node> QuestItemTemplate(game::QwestPickupType type);

/// The `PickUpManager`, with all that NPCs can drop.
void AddPickUpManager(engine::Ref<engine::Node> parent);

}  // namespace content
