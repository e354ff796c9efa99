/*
 * Turns a touch by the hero into a reward. OnTriggerEnter filters the touch and calls the virtual
 * TakePickUp; a kind grants its content there and then calls the base version, which marks the
 * pickup as taken and returns it to its pool. A kind that skips the base call stays in the world.
 * A pickup outside the active sectors is returned without the mark, so its respawn point does not
 * count it as taken.
 */
#include "game/world/pickups/PickUp.h"

#include "engine/base/Text.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/frontend/InGameLogManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/sensors/CharacterSensor.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemConsumable.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/GameEventManager.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

// A full turn takes 360 frames.
constexpr float SpinPerFrame = 1;  // Degrees.

// Weapons and shop items play their sound here because PickUpManager::PickupSound has no clip for
// them.
void AnnounceItem(const GameItem& item, Vec3 position) {
    InGameLogManager::Announce(MessageType::Item, item.ShopVariables.Name);
    if (const auto sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(position, PickUpManager::Instance()->WeaponItemPickupSound);
    }
}

// The sensor must sit on the touching node itself, whereas a vehicle is looked up through the
// parents, so a collider on one of its parts counts too.
bool BelongsToHero(Ref<Node> toucher) {
    if (toucher->Get<CharacterSensor>()) return true;
    const auto vehicle = toucher->GetInParents<VehicleStatus>();
    return vehicle && vehicle->Faction == Faction::Player;
}

}  // namespace

void PickUp::OnFrame() {
    if (RotateCenter) RotateCenter->Rotate({0, SpinPerFrame, 0});
}

void PickUp::OnStep() {
    sectorCheck.ProceedOnFixedUpdate([this] {
        if (!SectorManager::Instance()->IsInActiveSector(GetNode()->Position())) ReturnPickup();
    });
}

void PickUp::OnTriggerEnter(Ref<Collider> other) {
    if (GetNode()->ActiveInScene() && BelongsToHero(other->GetNode())) TakePickUp();
}

void PickUp::TakePickUp() {
    // The mark must come before the return: the respawn point's hook reads it while the node goes
    // back, and would otherwise take this for a pickup that nobody took.
    PickUpManager::Instance()->OnTakedPickup(this);
    ReturnPickup();
}

void PickUp::ReturnPickup() {
    if (PoolManager::Instance()->ReturnToPool(GetNode())) return;
    GetNode()->SetActive(false);  // Or a second touch in this step would take it again.
    Destroy(GetNode());
}

void MoneyPickup::TakePickUp() {
    // The roll is multiplied, not the range: a roll of 70 with Multiplier 2 pays 140.
    const int amount = Random().Int(PickUpManager::MinMoney, PickUpManager::MaxMoney + 1) * Multiplier;
    InGameLogManager::Announce(MessageType::Money, std::to_string(amount));
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, amount, true);
    PickUp::TakePickUp();
}

void BulletsPickup::TakePickUp() {
    ConsumablesManager::Instance()->AddAmmo(BulletType);
    InGameLogManager::Announce(MessageType::Bullets, GameItemAmmo::NameOf(BulletType));
    PickUp::TakePickUp();
}

// When Apply reports false, the base call is skipped, so the pack stays active and a later touch
// can try again.
void HealthPickup::TakePickUp() {
    // The two enumerations list the sizes alike.
    if (GameItemHealthPack::Apply(static_cast<ConsumablesTypes>(HealthPackType))) PickUp::TakePickUp();
}

// Taken even at full stamina, since the result of the change is not looked at.
void EnergyPickup::TakePickUp() {
    InGameLogManager::Announce(MessageType::Stamina, FloatText(enegryCountInPickUp));
    PlayerManager::Instance()->Player->stats.stamina.Change(enegryCountInPickUp);
    PickUp::TakePickUp();
}

namespace {

/// Nothing on the screen says that a gun picked up with bare fists lies in its slot, waiting to be drawn; a player who
/// fights on with his fists against a gun has not seen the wheel.
void DrawIfBareHanded(const GameItemWeapon& item) {
    const auto hero = PlayerManager::Instance()->Player;
    const auto arms = hero ? hero->WeaponController() : nullptr;
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!arms || (interactions && interactions->inVehicle) || item.Weapon->Type == WeaponTypes::Melee) return;
    const auto inHand = arms->CurrentWeapon();
    // Nothing in hand counts as bare hands as well.
    if (inHand && inHand->WeaponNameInList != WeaponNameList::Fists) return;
    // Searches by weapon name, so the weapon must already be in its slot; TakePickUp therefore
    // equips it first.
    for (int slot = 0; slot < std::ssize(arms->WeaponSet.Slots); ++slot) {
        const auto weapon = arms->WeaponSet.WeaponInSlot(slot);
        if (weapon && weapon->WeaponNameInList == item.Weapon->WeaponNameInList) return arms->ChooseSlot(slot);
    }
}

}  // namespace

void WeaponPickupSimple::TakePickUp() {
    const auto item = ItemsManager::Find(GameItemWeaponId).As<GameItemWeapon>();
    // An unknown id leaves the pickup where it is, since the base call is not reached.
    if (!item) return Log::Error("The pickup {} names the unknown weapon {}", GetNode()->Name(), GameItemWeaponId);
    const auto shop = ShopManager::Instance();
    // Ownership has to be asked before Give, or each new weapon would look like one already owned.
    // Both cases go on to equip it.
    if (shop->BoughtAlredy(item)) {
        ConsumablesManager::Instance()->AddAmmo(item->Weapon->AmmoType);
    } else {
        shop->Give(item);
    }
    shop->Equip(item, true);
    DrawIfBareHanded(*item);
    AnnounceItem(*item, GetNode()->Position());
    PickUp::TakePickUp();
}

void GameItemPickup::TakePickUp() {
    const auto item = ItemsManager::Find(GameItemId);
    if (!item) return Log::Error("The pickup {} names the unknown item {}", GetNode()->Name(), GameItemId);
    ShopManager::Instance()->Give(item);
    AnnounceItem(*item, GetNode()->Position());
    PickUp::TakePickUp();
}

void QuestPickUp::TakePickUp() {
    InGameLogManager::Announce(MessageType::QuestItem, EnumName(type));
    // Sent before the base call, because the return hook of a CollectItemsTask drop clears
    // RelatedTask, and the task knows its own items by that link.
    GameEventManager::Instance()->Event.PickedQwestItemEvent(GetNode()->Position(), type, RelatedTask);
    PickUp::TakePickUp();
}

void CollectionPickup::TakePickUp() {
    CollectionPickUpsManager::Instance()->ElementWasTaken(GetNode());
    // The clip serves only as a switch here: the sound played is chosen by its type, and at the
    // hero's position instead of the pickup's.
    if (const auto sounds = collectionPickupSound ? PointSoundManager::Instance() : nullptr) {
        sounds->PlaySoundAtPoint(PlayerManager::Instance()->Player->GetNode()->Position(),
                                 TypeOfSound::GetCollectionItem);
    }
    PickUp::TakePickUp();
}

}  // namespace game
