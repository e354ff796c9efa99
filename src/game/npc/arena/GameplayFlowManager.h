#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class DropShip;
class GameItem;
class HitEntity;
class ResultPanel;
class Zone;

/// How the hero arrives: where placed, at a random resurrection point, or by parachute.
enum class PlayerRespawnOptions { Classic, Random, AirDrop };

/// Runs an arena match. Only a few of the rivals are bots near the hero; the rest are a number that dwindles by chance.
class GameplayFlowManager : public engine::Component {
public:
    static constexpr int MinPlayers = 50;
    static constexpr int MaxPlayers = 150;

    float ProbabilityOfSpawnMultiplier = 0.1f;  ///< Percent per second of the match clock.
    float MaxProbabilityOfSpawn = 20;           ///< Percent, like the next two.
    float ProbabilityOfMiniBossSpawn = 15;
    float ProbabilityOfTheBossSpawn = 25;
    engine::Ref<game::ResultPanel> ResultPanel;
    engine::Ref<engine::ui::Text> PlayerStat;
    float BlackScreenLevel = 0;  ///< The alpha behind the result of a win.
    float FadeSpeed = 0.01f;     ///< Alpha per frame.
    engine::Ref<game::DropShip> DropShip;
    PlayerRespawnOptions PlayerRespawn = PlayerRespawnOptions::Classic;
    engine::Ref<game::Zone> Zone;                            ///< Its own node's when empty.
    float PauseAtStart = 15;                                 ///< Seconds from the landing to the zone.
    std::vector<engine::Ref<GameItem>> SuperSuits;           ///< By the stored "HeroIndex".
    std::vector<engine::Ref<engine::Node>> ObjectsToEnable;  ///< When the hero leaves the drop ship.

    int AlivePlayers = 0;                                ///< The hero included.
    std::vector<engine::Ref<HitEntity>> AliveEnemyList;  ///< The bots now in the world.

    /// Empty outside the arena.
    static engine::Ref<GameplayFlowManager> Instance();
    /// A copy of `AliveEnemyList`, safe to walk while they die; empty outside the arena.
    static std::vector<engine::Ref<HitEntity>> AliveEnemies();

    static int StartQuantityPlayers();
    /// Stores it within 50..150 and shows it on the menu's slider.
    static void SetStartQuantityPlayers(int value);
    /// The percentage of their full health that bots get.
    static int DifficultyValue();

    void PlayerKillEnemy();
    void BotKilledBySomething();
    void PlayerHitEnemy(float damage);
    int KilledByPlayer() const { return killedByPlayer; }
    int PlayerPoints() const { return playerPoints; }
    float SessionTime() const { return sessionTime; }

    /// Ends the match, shows the result and gives the experience earned. A second result changes nothing and earns 0.
    int UpdateStatPanel();
    void EquipSuperSuit();

    /// Late, so that the drop ship takes over a hero and a camera that have started.
    int CallOrder() const override { return 100; }
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;

private:
    void Restart();
    void ReadyToDrop();
    void SlowUpdate();
    void SpawnBot();
    void RandomDeath();
    bool HasUnseenRivals() const;
    void UpdateDangerBanner() const;
    void UpdateCounter() const;
    engine::Routine Win();

    SlowUpdateProc slowUpdateProc;
    float sessionTime = 0;
    int killedByPlayer = 0;
    int playerPoints = 0;
    int playersAtStartOfSession = 0;
    bool sessionStarted = false;
    bool gameEnd = false;
};

}  // namespace game
