#pragma once

#include <map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class WeaponForSmartHumanoidNPC;

enum class BotType { Ordinary, MiniBoss, TheBoss };

/// Places the arena's bots near the hero, but not too near.
class BotSpawnManager : public engine::Component {
public:
    float MinEnemySpawnDistance = 40;  ///< Metres from the hero.
    int MaxBotSpawnValue = 0;          ///< Bots in the world at once.
    engine::Ref<engine::Node> BotsFolder;
    std::vector<engine::Ref<engine::Node>> BotPrefabs;  ///< By rising level, like the weapon sets.
    std::vector<engine::Ref<WeaponForSmartHumanoidNPC>> Weapons;
    std::vector<engine::Ref<engine::Node>> MiniBossPrefabs;
    std::vector<engine::Ref<engine::Node>> TheBossPrefabs;
    std::vector<engine::Vec3> PositionsForSpawn;

    static engine::Ref<BotSpawnManager> Instance();

    /// False when there are bots enough, or no point will do.
    bool SpawnCall(int level, BotType botType);

    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<engine::Vec3> FreePoints() const;
    bool Spawn(engine::Vec3 position, int level, BotType botType);
    void Enlist(engine::Ref<engine::Node> bot, engine::Ref<engine::Node> prefab) const;

    std::map<int, std::vector<engine::Vec3>> respawnersMap;  ///< By sector.
    engine::Vec3 lastRespawner{};
    engine::Vec3 penultRespawner{};
    float difficulty = 100;
};

/// The looks of a bot.
class BotSetuper : public engine::Component {
public:
    engine::Ref<engine::Renderer> SkinRenderer;
    std::vector<engine::MaterialPtr> Skins;

    /// Picks a skin at random, whatever the level.
    void SetBotEquipment(int level);
};

}  // namespace game
