/*
 * Puts bots into the world on request and keeps the arena's list of them in step with the pool.
 * SpawnCall checks the limit, picks a point from the sectors around the hero and hands it to
 * Spawn, which takes a bot from the pool, enters it through Enlist and starts it afresh. A bot
 * stays in AliveEnemyList until the pool takes it back, so a dead one still counts against the
 * limit for a moment. OnStart has to come first, as it files the points by sector.
 */
#include "game/npc/arena/BotSpawnManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/combat/Targets.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/Faction.h"
#include "game/npc/SpecificNPCLinks.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/controllers/WeaponForSmartHumanoidNPC.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {

// How far from the match's level the bots and their weapons may be.
constexpr int BotLevelsAbove = 3;
constexpr int WeaponLevelsBelow = 3;
constexpr int WeaponLevelsAbove = 2;

/// A random entry from `low` up to but without `high`, as far as the list goes.
template <class T>
T PickBetween(const std::vector<T>& list, int low, int high) {
    const int count = static_cast<int>(list.size());
    // Without a prefab Spawn gives up; without a weapon set it goes on and leaves the bot's own in
    // place.
    if (count == 0) return {};
    // Both bounds are pulled into the list. With ten weapon sets, level 0 asks for -3 to 2 and
    // draws from entries 0 and 1, while level 20 asks for 17 to 22 and gets entry 9, the last.
    const int first = ClampInt(low, 0, count - 1);
    return list[Random().Int(first, ClampInt(high, first, count))];
}

}  // namespace

Ref<BotSpawnManager> BotSpawnManager::Instance() { return SceneInstance<BotSpawnManager>::Require("BotSpawnManager"); }

void BotSpawnManager::OnCreate() { SceneInstance<BotSpawnManager>::Set(this); }

void BotSpawnManager::OnStart() {
    for (const Vec3 point : PositionsForSpawn)
        respawnersMap[SectorManager::Instance()->GetSector(point)].push_back(point);
    // Read once, so a new value stored at the end of a match does not touch the bots of this one.
    difficulty = float(GameplayFlowManager::DifficultyValue());
}

bool BotSpawnManager::SpawnCall(int level, BotType botType) {
    if (std::ssize(GameplayFlowManager::Instance()->AliveEnemyList) >= MaxBotSpawnValue) return false;
    const std::vector<Vec3> points = FreePoints();
    return !points.empty() && Spawn(Random().Pick(points), level, botType);
}

std::vector<Vec3> BotSpawnManager::FreePoints() const {
    const Vec3 hero = CurrentHero()->GetNode()->Position();
    const auto sectors = SectorManager::Instance();
    std::vector<Vec3> points;
    for (const int sector : sectors->GetAroundSectors(sectors->GetSector(hero))) {
        const auto filed = respawnersMap.find(sector);
        if (filed == respawnersMap.end()) continue;
        for (const Vec3 point : filed->second) {
            // Leaving out the last two points used keeps bots from appearing in the same place in
            // quick succession.
            if (point != lastRespawner && point != penultRespawner && Distance(point, hero) > MinEnemySpawnDistance)
                points.push_back(point);
        }
    }
    return points;
}

bool BotSpawnManager::Spawn(Vec3 position, int level, BotType botType) {
    Ref<Node> prefab;
    Ref<WeaponForSmartHumanoidNPC> weapons;
    // A boss type whose list is empty falls back a rank: the boss to a mini-boss, and a mini-boss
    // to an ordinary bot.
    if (botType == BotType::TheBoss && !TheBossPrefabs.empty()) {
        prefab = Random().Pick(TheBossPrefabs);
    } else if (botType != BotType::Ordinary && !MiniBossPrefabs.empty()) {
        prefab = Random().Pick(MiniBossPrefabs);
    } else {
        prefab = PickBetween(BotPrefabs, level, level + BotLevelsAbove);
        weapons = PickBetween(Weapons, level - WeaponLevelsBelow, level + WeaponLevelsAbove);
    }
    if (!prefab) return false;

    const Ref<Node> bot = PoolManager::Instance()->GetFromPool(prefab, position, Quat());
    bot->SetParent(BotsFolder);
    Enlist(bot, prefab);

    // A reused bot has already armed itself with the set of its last life.
    const auto body = bot->Get<BaseNPC>();
    body->DeInit();
    if (weapons) body->SpecificNpcLinks->UsingWeapons = weapons;
    body->QuietControllerType = BaseNPC::NPCControllerType::Bot;
    body->Init();

    penultRespawner = std::exchange(lastRespawner, position);
    return true;
}

void BotSpawnManager::Enlist(Ref<Node> bot, Ref<Node> prefab) const {
    const auto entity = bot->Get<HitEntity>();
    entity->Faction = Faction::Bot;
    // Taken from the prefab, because a reused bot's own maximum has already been scaled and would
    // be scaled again. A maximum of 200 at difficulty 112 gives 224.
    const float health = prefab->Get<HitEntity>()->Health.Max * difficulty / 100;
    entity->Health.Setup(health, health);

    const auto arena = GameplayFlowManager::Instance();
    arena->AliveEnemyList.push_back(entity);
    // Takes the entry out just before the node goes back to the pool, where it may be handed out
    // again as another bot.
    PoolManager::Instance()->AddBeforeReturnEvent(bot, [arena, entity](Ref<Node>) {
        if (arena && !RemoveFirst(arena->AliveEnemyList, entity)) Log::Error("error");
    });
}

void BotSetuper::SetBotEquipment(int) {
    if (Skins.empty()) return;
    // front() needs at least one element.
    if (SkinRenderer->Materials.empty()) SkinRenderer->Materials.emplace_back();
    SkinRenderer->Materials.front() = Random().Pick(Skins);
}

}  // namespace game
