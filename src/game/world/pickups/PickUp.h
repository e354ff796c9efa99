#pragma once

#include "game/combat/weapons/WeaponKinds.h"
#include "game/core/SlowUpdateProc.h"
#include "game/world/IEvent.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/pickups/PickUpManager.h"

namespace game {

/// A small spinning thing that the hero takes by touch, on foot or in his own vehicle. Its node has a trigger.
class PickUp : public engine::Component {
public:
    engine::Ref<engine::Node> RotateCenter;

    /// A kind grants what it holds and then calls this, unless it wants to stay.
    virtual void TakePickUp();
    /// Back to its pool, or destroyed if it has none.
    void ReturnPickup();

    void OnFrame() override;
    void OnStep() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

private:
    SlowUpdateProc sectorCheck{2};
};

class MoneyPickup : public PickUp {
public:
    int Multiplier = 1;

    void TakePickUp() override;
};

class BulletsPickup : public PickUp {
public:
    AmmoTypes BulletType = AmmoTypes::mm9;

    void TakePickUp() override;
};

/// Stays where it is while the hero needs neither health nor stamina.
class HealthPickup : public PickUp {
public:
    game::HealthPackType HealthPackType = game::HealthPackType::Small;

    void TakePickUp() override;
};

class EnergyPickup : public PickUp {
public:
    float enegryCountInPickUp = 35;  ///< Stamina.

    void TakePickUp() override;
};

/// The weapon, or ammunition for it when the player owns it already.
class WeaponPickupSimple : public PickUp {
public:
    int GameItemWeaponId = 0;

    void TakePickUp() override;
};

/// The same, but a respawn point scatters ammunition around this one.
class WeaponPickup : public WeaponPickupSimple {};

class GameItemPickup : public PickUp {
public:
    int GameItemId = 0;

    void TakePickUp() override;
};

/// Only for show: it cannot be taken.
class ArmorPickup : public PickUp {
public:
    int GameItemWeaponId = 0;  ///< The armour that it stands for.

    void TakePickUp() override {}
};

class QuestPickUp : public PickUp {
public:
    static constexpr float QuestItemSpawnY = 1;  ///< Metres above the place of the kill.

    QwestPickupType type = QwestPickupType::Phone;

    engine::Ref<BaseTask> RelatedTask;

    void TakePickUp() override;
    void DeInit() { RelatedTask = nullptr; }
};

class CollectionPickup : public PickUp {
public:
    CollectionTypes CollectionType = CollectionTypes::Vantor;
    engine::AudioClipPtr collectionPickupSound;  ///< With one, the collection jingle plays too.

    void TakePickUp() override;
};

}  // namespace game
