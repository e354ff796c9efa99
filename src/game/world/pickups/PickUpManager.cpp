/*
 * Drops pickups from templates and keeps two lists, one of placed pickups and one of taken ones.
 * Each Generate method finds a template and passes it to Place, which fetches a node from the pool
 * and registers it. Registering first makes room under the limit and then adds a hook that removes
 * the pickup from the placed list on its return. Respawn points use the taken marks to tell a take
 * from a mere return.
 */
#include "game/world/pickups/PickUpManager.h"

#include <ranges>

#include "engine/base/OrderedMap.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"
#include "game/core/PoolManager.h"
#include "game/world/pickups/PickUp.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

/// The first template with a `Kind` that passes the test.
template <class Kind>
Ref<Node> FindTemplate(const auto& templates, auto accepts, const std::string& errorIfNone) {
    // List order matters: the first match wins, and an empty list ends in the throw.
    for (const Ref<Node>& candidate : templates) {
        if (const auto pickup = candidate->Get<Kind>(); pickup && accepts(*pickup)) return candidate;
    }
    throw Error(errorIfNone);
}

bool AnyPickup(const PickUp&) { return true; }

}  // namespace

Ref<PickUpManager> PickUpManager::Instance() {
    if (const auto manager = SceneInstance<PickUpManager>::GetOrFind()) return manager;
    // Adding the component is meant to run OnCreate, which registers it for later calls. This one
    // has no templates, so its Generate methods throw.
    return Node::Create("PickUpManager")->Add<PickUpManager>();
}

void PickUpManager::OnCreate() { SceneInstance<PickUpManager>::Set(this); }

void PickUpManager::GenerateMoneyOnPoint(Vec3 position) {
    Place(FindTemplate<MoneyPickup>(Pickups, AnyPickup, "Pickup Money not assigned!"), position);
}

void PickUpManager::GenerateBulletsOnPoint(Vec3 position, AmmoTypes type) {
    const auto fits = [type](const BulletsPickup& pickup) { return pickup.BulletType == type; };
    Place(FindTemplate<BulletsPickup>(Pickups, fits, "Pickup bullets for weapon " + EnumName(type) + " not assigned!"),
          position);
}

void PickUpManager::GenerateWeaponOnPoint(Vec3 position, WeaponNameList weapon) {
    const auto found = std::ranges::find(WeaponPickUps, weapon, &WeaponAndPickup::WeaponName);
    if (found == WeaponPickUps.end()) throw Error("Pickup for weapon " + EnumName(weapon) + " not assigned!");
    Place(found->Pickup, position);
}

void PickUpManager::GenerateEnergyOnPoint(Vec3 position) {
    // Searches from the back, so with two energy templates the later one is used.
    Place(FindTemplate<EnergyPickup>(std::views::reverse(Pickups), AnyPickup, "Energy prefab not assigned!"), position);
}

void PickUpManager::GenerateHealthPackOnPoint(Vec3 position, HealthPackType type) {
    constexpr HealthPackType Sizes[] = {HealthPackType::Small, HealthPackType::Medium, HealthPackType::Large};
    // Random is resolved before the search, since templates are matched by exact size. The error
    // text still names the type that was asked for.
    const HealthPackType size = type == HealthPackType::Random ? Random().Pick(Sizes) : type;
    const auto fits = [size](const HealthPickup& pickup) { return pickup.HealthPackType == size; };
    Place(
        FindTemplate<HealthPickup>(Pickups, fits, "Pickup for Helathpack type of " + EnumName(type) + " not assigned!"),
        position);
}

void PickUpManager::Place(Ref<Node> prefab, Vec3 position) {
    // The node needs a PickUp component, as RegisterPickup uses it unchecked.
    RegisterPickup(PoolManager::Instance()->GetFromPool(prefab, position, Quat{})->Get<PickUp>());
}

void PickUpManager::RegisterPickup(Ref<PickUp> pickup) {
    // Runs before the new pickup is added: with 20 placed, the oldest goes, 19 remain, and the new
    // one makes 20 again.
    ControllPickupsCount();
    dropedPickup.push_back(pickup);
    ClearTakenMark(pickup);
    PoolManager::Instance()->AddBeforeReturnEvent(pickup->GetNode(), [self = Ref(this), pickup](Ref<Node>) {
        if (self) RemoveFirst(self->dropedPickup, pickup);
    });
}

void PickUpManager::ControllPickupsCount() {
    // References to destroyed pickups have become empty and must not count towards the limit.
    std::erase(dropedPickup, nullptr);
    if (dropedPickup.size() < MaxPlacedPickups) return;
    // A copy, because the return hook removes this entry from the list.
    const Ref<PickUp> oldest = dropedPickup.front();
    oldest->ReturnPickup();
    MarkTaken(oldest);
}

void PickUpManager::OnTakedPickup(Ref<PickUp> pickup) {
    if (const auto sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(pickup->GetNode()->Position(), PickupSound(pickup));
    }
    MarkTaken(pickup);
}

void PickUpManager::MarkTaken(Ref<PickUp> pickup) {
    RemoveFirst(dropedPickup, pickup);
    std::erase(takedPickup, nullptr);
    // Keeping each pickup in the list once lets ClearTakenMark remove its mark with a single
    // RemoveFirst.
    if (!PickupWasTaked(pickup)) takedPickup.push_back(pickup);
}

bool PickUpManager::PickupWasTaked(Ref<PickUp> pickup) const { return pickup && Contains(takedPickup, pickup); }

void PickUpManager::ClearTakenMark(Ref<PickUp> pickup) { RemoveFirst(takedPickup, pickup); }

AudioClipPtr PickUpManager::PickupSound(Ref<PickUp> pickup) const {
    if (pickup.Is<MoneyPickup>()) return MoneyPickupSound;
    if (pickup.Is<BulletsPickup>()) return BulletsPickupSound;
    if (pickup.Is<HealthPickup>()) return HealthPackPickupSound;
    if (pickup.Is<QuestPickUp>()) return QuestItemPickupSound;
    if (pickup.Is<CollectionPickup>()) return CollectionItemPickupSound;
    // Weapons and shop items announce themselves with their own sound; energy has none.
    return {};
}

}  // namespace game
