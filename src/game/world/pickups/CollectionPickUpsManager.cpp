/*
 * Keeps track of which collectibles have been taken, with one point for each respawner below the
 * container. The saved flags carry no names: they match the points by position alone, so the order
 * of the respawners must stay the same between saves. A spawned object is linked to its point by
 * OnPickupCreate, and ElementWasTaken finds the point again through that link. Totals are counted
 * afresh from the points, and SaveCollections is what writes the flags to the profile.
 */
#include "game/world/pickups/CollectionPickUpsManager.h"

#include <cctype>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/frontend/InGameLogManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "game/world/pickups/PickUp.h"

using namespace engine;

namespace game {

namespace {

constexpr char CollectionsKey[] = "Collections";
constexpr CollectionTypes RewardedKinds[] = {CollectionTypes::HeroMask, CollectionTypes::Cloak,
                                             CollectionTypes::SamuraiSwords};

/// The kind's name as the feed shows it: "HeroMask" as "Hero mask".
std::string KindName(CollectionTypes type) {
    std::string name;
    for (const char letter : EnumName(type)) {
        // The cast matters because isupper is undefined for negative values, which a plain char
        // can hold.
        if (std::isupper(static_cast<unsigned char>(letter)) && !name.empty()) {
            name += ' ';
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        } else {
            name += letter;
        }
    }
    return name;
}

// The kind is read from the prefab, so a point can be counted whether or not its object is
// spawned.
Ref<CollectionPickup> TemplateOf(const ObjectRespawner& respawner) {
    return respawner.ObjectPrefab ? respawner.ObjectPrefab->Get<CollectionPickup>() : nullptr;
}

}  // namespace

bool CollectionPickUpsManager::Point::IsOf(CollectionTypes type) const {
    const auto pickup = TemplateOf(*Respawner);
    return pickup && pickup->CollectionType == type;
}

Ref<CollectionPickUpsManager> CollectionPickUpsManager::Instance() {
    return SceneInstance<CollectionPickUpsManager>::GetOrFind();
}

void CollectionPickUpsManager::OnCreate() {
    SceneInstance<CollectionPickUpsManager>::Set(this);
    if (collectionsContainer) {
        // Inactive respawners are included, as leaving them out would change the totals and shift
        // the saved flags to other points.
        for (const auto& respawner : collectionsContainer->GetAllInChildren<ObjectRespawner>(Inactive::Include)) {
            respawner->SetCollectionRespawner();
            points.push_back({respawner});
        }
    }
    // Must come before loading, which then reads back the cleared flags.
    if (restart) ResetCollections();
    LoadCollections();
    OnManagerInitAction.Raise();
}

void CollectionPickUpsManager::LoadCollections() {
    if (points.empty()) return;
    auto flags = BaseProfile::ResolveArray<bool>(CollectionsKey);
    // Flags of another number cannot be matched to the points, so progress starts again with none
    // taken, in the profile as well.
    if (flags.size() != points.size()) {
        ResetCollections();
        flags.assign(points.size(), false);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point& point = points[i];
        point.Taken = flags[i];
        point.Respawner->SetIsTaken(point.Taken);
        // The link is cleared before the object is handed back, so the point no longer holds an
        // object that may be used elsewhere.
        if (point.Taken && point.LiveObject) std::exchange(point.LiveObject, nullptr)->Get<PickUp>()->ReturnPickup();
    }
}

void CollectionPickUpsManager::SaveCollections() const {
    std::vector<bool> flags;
    for (const Point& point : points) flags.push_back(point.Taken);
    if (!flags.empty()) BaseProfile::StoreArray(flags, CollectionsKey);
}

void CollectionPickUpsManager::ResetCollections() const {
    if (!points.empty()) BaseProfile::StoreArray(std::vector<bool>(points.size()), CollectionsKey);
}

int CollectionPickUpsManager::TotalAmmount(CollectionTypes type) const {
    return int(std::ranges::count_if(points, [type](const Point& point) { return point.IsOf(type); }));
}

int CollectionPickUpsManager::CountAmmount(CollectionTypes type) const {
    return int(std::ranges::count_if(points, [type](const Point& point) { return point.Taken && point.IsOf(type); }));
}

void CollectionPickUpsManager::OnPickupCreate(Ref<ObjectRespawner> respawner, Ref<Node> object) {
    if (!object) return;
    // Goes through all points, not just the matching one, so that an object is linked to one point
    // at most.
    for (Point& point : points) {
        if (point.Respawner == respawner) {
            point.LiveObject = object;
        } else if (point.LiveObject == object) {
            point.LiveObject = nullptr;  // The pool has passed it on.
        }
    }
}

void CollectionPickUpsManager::ElementWasTaken(Ref<Node> object) {
    const auto point = std::ranges::find(points, object, &Point::LiveObject);
    if (point == points.end()) throw Error("The collectible " + object->Name() + " belongs to no respawn point");
    point->Taken = true;
    point->LiveObject = nullptr;
    point->Respawner->SetIsTaken(true);

    const auto pickup = TemplateOf(*point->Respawner);
    if (!pickup) return;
    const CollectionTypes type = pickup->CollectionType;
    // Counted after the point was marked, so it includes this piece: the last of five reads 5 / 5.
    const int count = CountAmmount(type);
    const int total = TotalAmmount(type);
    InGameLogManager::Announce(MessageType::Collect,
                               fmt::format("You have collected {} / {} of {}", count, total, KindName(type)));
    OnElementTakenEvent.Raise(type);
    // Kinds outside the list are announced too, but completing them sends no collection event.
    if (count == total && Contains(RewardedKinds, type))
        GameEventManager::Instance()->Event.PickUpCollectionEvent(EnumName(type));
}

}  // namespace game
