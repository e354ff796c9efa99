#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class PickUp;
enum class AmmoTypes;
enum class WeaponNameList;

enum class HealthPackType { Random = -1, Small, Medium, Large };
ENGINE_ENUM_MEMBERS(HealthPackType, Random, Small, Medium, Large)

struct WeaponAndPickup {
    WeaponNameList WeaponName{};
    engine::Ref<engine::Node> Pickup;
};

/// Drops pickups into the world, keeps their number down and plays their sounds.
class PickUpManager : public engine::Component {
public:
    using HealthPackType = game::HealthPackType;

    static constexpr std::size_t MaxPlacedPickups = 20;
    static constexpr int MinMoney = 50;
    static constexpr int MaxMoney = 100;

    std::vector<engine::Ref<engine::Node>> Pickups;  ///< Templates of money, bullets, health and energy.
    std::vector<WeaponAndPickup> WeaponPickUps;
    engine::AudioClipPtr MoneyPickupSound;
    engine::AudioClipPtr BulletsPickupSound;
    engine::AudioClipPtr HealthPackPickupSound;
    engine::AudioClipPtr QuestItemPickupSound;
    engine::AudioClipPtr WeaponItemPickupSound;
    engine::AudioClipPtr CollectionItemPickupSound;

    /// A scene without one gets a bare one.
    static engine::Ref<PickUpManager> Instance();

    // Each of these throws when it has no template for what is asked.
    void GenerateMoneyOnPoint(engine::Vec3 position);
    void GenerateBulletsOnPoint(engine::Vec3 position, AmmoTypes type);
    void GenerateWeaponOnPoint(engine::Vec3 position, WeaponNameList weapon);
    void GenerateEnergyOnPoint(engine::Vec3 position);
    void GenerateHealthPackOnPoint(engine::Vec3 position, HealthPackType type);

    void OnTakedPickup(engine::Ref<PickUp> pickup);
    bool PickupWasTaked(engine::Ref<PickUp> pickup) const;
    /// For a pooled pickup that is put to a new use.
    void ClearTakenMark(engine::Ref<PickUp> pickup);

    void OnCreate() override;

private:
    void Place(engine::Ref<engine::Node> prefab, engine::Vec3 position);
    void RegisterPickup(engine::Ref<PickUp> pickup);
    void ControllPickupsCount();
    void MarkTaken(engine::Ref<PickUp> pickup);
    engine::AudioClipPtr PickupSound(engine::Ref<PickUp> pickup) const;

    std::vector<engine::Ref<PickUp>> dropedPickup;  ///< Oldest first.
    std::vector<engine::Ref<PickUp>> takedPickup;
};

}  // namespace game
