/*
 * Keeps process-wide lists of entities, players, the killed and living ragdolls, and answers
 * searches over them. Entities enter through Register; OnDeath moves them to the killed list, from
 * which a new Register takes them back, and a kill by the hero also raises an event. An area alarm
 * must first win its disturber's turn, then goes out to the NPCs that FindAllClosestNPCs gives.
 * Objects can vanish while still listed, so loops test each entry before use, and insertion sweeps
 * out the empty ones.
 */
#include "game/npc/EntityManager.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/Faction.h"
#include "game/npc/SpecificNPCLinks.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/HitEntity.h"
#include "game/player/Human.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/stats/LevelManager.h"
#include "game/vehicles/VehicleStatus.h"

using namespace engine;

namespace game {

namespace {

constexpr float RagdollCleanUpDelay = 0.2f;

/// Also drops the entries whose objects are gone, as the registry outlives scenes.
template <class T>
void Insert(std::vector<Ref<T>>& set, Ref<T> member) {
    std::erase(set, nullptr);
    if (!Contains(set, member)) set.push_back(member);
}

// An entity exactly on the edge counts as inside, unlike in Find, where it is outside.
bool IsActiveWithin(Ref<HitEntity> entity, Vec3 point, float radius) {
    return entity && entity->GetNode()->ActiveInScene() && Distance(entity->GetNode()->Position(), point) <= radius;
}

bool IsEasilyAlarmed(const BaseStatusNPC& npc) {
    const auto links = npc.BaseNPC ? npc.BaseNPC->SpecificNpcLinks : nullptr;
    return npc.Faction == Faction::Police || (links && links->SmartActionType == ActionType::Coward);
}

Routine CleanUpRagdoll(Ref<RagdollStatus> ragdoll) {
    co_await Seconds(RagdollCleanUpDelay);
    if (ragdoll->wakeUper) ragdoll->wakeUper->DeInitRagdoll(true, true);
}

}  // namespace

EntityManager* EntityManager::Instance() { return &ProcessState<EntityManager>(); }

void EntityManager::Register(Ref<HitEntity> enemy) {
    Insert(enemies, enemy);
    // A pooled entity can die and be used again under the same reference, so registering clears
    // its earlier death.
    RemoveFirst(killedEntities, enemy);
}

void EntityManager::RegisterPlayer(Ref<HitEntity> player) { Insert(players, player); }

void EntityManager::RegisterLivingRagdoll(Ref<RagdollStatus> ragdoll) { Insert(livingRagdolls, ragdoll); }

void EntityManager::UnregisterRagdoll(Ref<RagdollStatus> ragdoll) { RemoveFirst(livingRagdolls, ragdoll); }

void EntityManager::OnDeath(Ref<HitEntity> enemy) {
    const auto hero = CurrentHero();
    // The hero must exist, or a death without an owner would equal a missing hero and count as a
    // kill.
    const bool killedByHero = hero && enemy->LastHitOwner == hero;
    if (killedByHero) {
        // Killing a friend earns nothing but still raises the event and counts for the arena.
        // Fractions are dropped, so 7.9 gives 7 points.
        if (!IsFriendOf(*hero, *enemy))
            LevelManager::Instance()->AddExperience(TruncateToInt(enemy->ExperienceForAKill), true);
        PlayerKillEvent.Raise(enemy);
    }
    Insert(killedEntities, enemy);
    RemoveFirst(enemies, enemy);

    const auto arena = GameplayFlowManager::Instance();
    if (!arena) return;
    if (killedByHero) {
        arena->PlayerKillEnemy();
    } else {
        arena->BotKilledBySomething();
    }
}

Ref<HitEntity> EntityManager::Player() const {
    for (const auto& player : players) {
        if (const auto human = player.As<Human>(); human && !human->Remote) return player;
    }
    return {};
}

bool EntityManager::EntityWasKilled(Ref<HitEntity> entity) const { return entity && Contains(killedEntities, entity); }

Ref<HitEntity> EntityManager::Find(Vec3 pos, float radius, std::string_view ignoreTag) const {
    Ref<HitEntity> nearest;
    // The limit starts at the radius and shrinks with each better match. With radius 10 and
    // entities at 8, 6 and 7, it goes from 100 to 64 to 36, and 49 is refused. On a tie the
    // earlier one stays.
    float nearestSquared = radius * radius;
    for (const auto& enemy : enemies) {
        if (!enemy || !enemy->GetNode()->ActiveInScene() || enemy->GetNode()->HasTag(ignoreTag)) continue;
        const float squared = LengthSquared(enemy->GetNode()->Position() - pos);
        if (squared >= nearestSquared) continue;
        nearest = enemy;
        nearestSquared = squared;
    }
    return nearest;
}

std::vector<Ref<BaseStatusNPC>> EntityManager::FindAllClosestNPCs(Vec3 aroundPosition, float radius,
                                                                  bool onPlayerSignlineOnly) const {
    const auto hub = PlayerManager::Instance();
    std::vector<Ref<BaseStatusNPC>> found;
    for (const auto& enemy : enemies) {
        if (!IsActiveWithin(enemy, aroundPosition, radius) || enemy->Faction == Faction::Player) continue;
        const auto npc = enemy.As<BaseStatusNPC>();
        // When sight is asked for and there is no PlayerManager, nothing is found.
        if (npc && (!onPlayerSignlineOnly || (hub && hub->OnPlayerSignline(enemy, radius)))) found.push_back(npc);
    }
    return found;
}

void EntityManager::OverallAlarm(Ref<HitEntity> disturber, Ref<HitEntity> victim, Vec3 position, float range) {
    // The turn is used up here, even if the search then finds nobody.
    if (!disturber || !TakeAlarmTurn(disturber)) return;
    for (const auto& npc : FindAllClosestNPCs(position, range, true)) {
        if (!npc || npc == disturber) continue;
        // One NPC without a combat controller must not cut short the hit that raised the alarm.
        Guarded("Alarm", [&] {
            if (IsEasilyAlarmed(*npc)) npc->OnStatusAlarm(disturber);
            if (victim && npc != victim && IsFriendOf(*npc, *victim)) npc->OnStatusAlarm(disturber);
        });
    }
}

bool EntityManager::TakeAlarmTurn(Ref<HitEntity> disturber) {
    std::erase_if(overallCallers, [](const Alarm& alarm) { return !alarm.Disturber; });
    for (Alarm& alarm : overallCallers) {
        if (alarm.Disturber != disturber) continue;
        // An alarm at 10 s blocks further ones until 12 s. A refused call leaves the time alone,
        // so constant hits do not put off the next alarm.
        if (Time::Now() < alarm.Time + CallOverallReloadTime) return false;
        alarm.Time = Time::Now();
        return true;
    }
    overallCallers.push_back({disturber, Time::Now()});
    // Forgets the disturber when its node goes back to the pool, so that its next use does not
    // inherit the wait. Hooked only with a new entry, since a repeated alarm just renews the time.
    PoolManager::Instance()->AddBeforeReturnEvent(disturber->GetNode(), [disturber](Ref<Node>) {
        std::erase_if(Instance()->overallCallers, [&](const Alarm& alarm) { return alarm.Disturber == disturber; });
    });
    return true;
}

void EntityManager::SingleAlarm(Ref<HitEntity> disturber, Ref<HitEntity> victim) const {
    if (const auto npc = victim.As<BaseStatusNPC>(); npc && disturber) npc->OnStatusAlarm(disturber);
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(Vec3 point, float radius) const {
    // Works on a copy, as returning a node may run hooks that change the list.
    for (const auto& enemy : std::vector(enemies)) {
        if (!IsActiveWithin(enemy, point, radius)) continue;
        if (enemy.Is<BaseStatusNPC>()) PoolManager::Instance()->ReturnToPool(enemy->GetNode());
        if (enemy.Is<VehicleStatus>()) PoolManager::Instance()->ReturnToPool(enemy->GetNode()->Parent());
    }
    // Ragdolls are not returned here; each lets its wake-uper finish after a short delay, and one
    // without a wake-uper is left as it is.
    for (const auto& ragdoll : livingRagdolls) {
        if (IsActiveWithin(ragdoll, point, radius)) ragdoll->StartRoutine(CleanUpRagdoll(ragdoll));
    }
}

}  // namespace game
