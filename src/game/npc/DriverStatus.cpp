/*
 * Takes hits for whoever sits in a vehicle. Init copies health, defence and faction from a dummy
 * driver's NPC or from the player. Later hits are forwarded to the player's own script or taken
 * here, and OnDie tells the matching side before the node returns to the pool.
 */
#include "game/npc/DriverStatus.h"

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/npc/Faction.h"
#include "game/npc/FactionsManager.h"
#include "game/player/DamageType.h"
#include "game/player/Defence.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/traffic/DummyDriver.h"

using namespace engine;

namespace game {

void DriverStatus::Init(Ref<Node> driver, bool vulnerable) {
    Initialization(true);
    InArmoredVehicle = !vulnerable;
    dummyDriver = driver->Get<DummyDriver>();
    // A dummy driver takes precedence, so at most one of the two links is set. Both are assigned
    // on every Init, which clears those of an earlier driver.
    playerScript = dummyDriver ? nullptr : driver->Get<Player>();
    IsPlayer = playerScript != nullptr;
    if (dummyDriver) StandFor(*dummyDriver->DriverNPC->Get<HitEntity>());
    if (playerScript) StandFor(*playerScript);
}

void DriverStatus::StandFor(const HitEntity& entity) {
    // A snapshot: later changes to the entity's health don't reach this copy.
    Health.Max = entity.Health.Max;
    Health.Current = entity.Health.Current;
    Defence = entity.Defence;
    Faction = entity.Faction;
}

void DriverStatus::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                         float defenceReduction) {
    const bool isTheVehicle = playerScript && playerScript->IsTransformer;
    // Armour stops everything but Instant damage, unless the player is a transformer. Blocked hits
    // return before the faction report below.
    if (InArmoredVehicle && damageType != DamageType::Instant && !isTheVehicle) return;
    if (owner && owner->Faction == Faction::Player) FactionsManager::Instance()->PlayerAttackHuman(this);

    if (playerScript) {
        playerScript->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    } else {
        HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    }
}

void DriverStatus::OnDie() {
    if (Dead) return;
    HitEntity::OnDie();
    if (IsPlayer) {
        PlayerInteractionsManager::Instance()->DieInCar();
    } else if (dummyDriver) {
        dummyDriver->DriverDie();
    }
    PoolManager::Instance()->ReturnToPool(GetNode());
}

}  // namespace game
