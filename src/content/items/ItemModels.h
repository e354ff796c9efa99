#pragma once

#include "content/items/Catalogue.h"
#include "engine/Forward.h"
#include "game/world/IEvent.h"
#include "game/world/pickups/CollectionPickUpsManager.h"

namespace content {

// Small things, for pickups and previews. Each is about half a metre across, stands on the origin and takes
// `SharedMaterials`.

/// From 1 for a few bundles to 3 for a heap.
engine::MeshPtr MoneyMesh(int size);
/// From 0 for the small one to 2.
engine::MeshPtr HealthPackMesh(int size);
engine::MeshPtr EnergyMesh();
engine::MeshPtr GiftMesh();
engine::MeshPtr KeyMesh();
/// A cup with a star for each level.
engine::MeshPtr VipMesh(int level);
engine::MeshPtr QuestItemMesh(game::QwestPickupType type);
engine::MeshPtr CollectibleMesh(game::CollectionTypes type);

/// An accessory or vest at its real size, around its attachment point and facing +z.
engine::MeshPtr AccessoryMesh(items::Id id);

}  // namespace content
