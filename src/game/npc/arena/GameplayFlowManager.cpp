/*
 * Runs an arena match from its start to the result. Restart sets the numbers and, for an air drop,
 * sends off the ship; OnStep advances the clock, OnFrame opens the zone and watches for a win, and
 * SlowUpdate lets unseen rivals die or turn into bots. AlivePlayers counts the hero, the living
 * bots and the rivals who exist as a number, while AliveEnemyList holds the bots in the world.
 * UpdateStatPanel sets gameEnd, which stops spawning and keeps a second win from starting.
 */
#include "game/npc/arena/GameplayFlowManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/combat/Targets.h"
#include "game/core/BaseProfile.h"
#include "game/core/LoadSceneController.h"
#include "game/core/PoolManager.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/DangerIndicator.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/ResultPanel.h"
#include "game/npc/arena/ArenaWidgets.h"
#include "game/npc/arena/BotSpawnManager.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/Zone.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItem.h"

using namespace engine;

namespace game {

namespace {

constexpr char StartQuantityKey[] = "StartQuantityPlayers";
constexpr char DifficultyKey[] = "DifficultyValue";
constexpr char HeroIndexKey[] = "HeroIndex";

constexpr int DefaultPlayers = 100;
constexpr int DefaultDifficulty = 100;

constexpr int PointsPerKill = 100;
constexpr int PointsPerRank = 20;
constexpr int DamagePerPoint = 10;

constexpr float SecondsPerBotLevel = 40;
constexpr float DeathsPerSpawn = 2;
constexpr int KillsForMiniBoss = 11;
constexpr int KillsForTheBoss = 26;
constexpr float DeadBotReturnDelay = 0.3f;

constexpr float FlightStartShare = 0.8f;  // Of the zone's radius, like the next.
constexpr float FlightEndShare = 0.7f;
constexpr float FlightVeer = 0.1f * Pi;
constexpr float ResultTime = 7;

bool Draw(float percent) { return Random().Chance(percent / 100); }

/// A good rank makes the next match's bots tougher, and a poor one weaker.
float DifficultyFactor(int rank) {
    constexpr int PoorRank = 20;
    // Ranks 1 to 6 raise the difficulty and ranks from 7 on lower it. Rank 1 gives about 1.12,
    // rank 6 about 1.01, rank 7 just under 1, and from rank 20 the factor stays at 0.85.
    return rank >= PoorRank ? 0.85f : 1.2f - 0.1f * std::sqrt(0.6f * float(rank));
}

Routine FadeIn(Ref<ui::Image> screen, float level, float perFrame) {
    // A step of zero or less would never reach the level, so it ends the fade at once. The screen
    // is tested again after each frame, as the routine outlives the call that started it.
    while (screen && perFrame > 0 && screen->Tint.A < level) {
        screen->Tint.A += perFrame;
        co_await NextFrame();
    }
}

}  // namespace

Ref<GameplayFlowManager> GameplayFlowManager::Instance() {
    // Every hit asks, so the scene is searched only while it is still being set up.
    return Time::SinceSceneLoad() == 0 ? SceneInstance<GameplayFlowManager>::GetOrFind()
                                       : SceneInstance<GameplayFlowManager>::Get();
}

std::vector<Ref<HitEntity>> GameplayFlowManager::AliveEnemies() {
    const auto arena = Instance();
    auto enemies = arena ? arena->AliveEnemyList : std::vector<Ref<HitEntity>>();
    std::erase(enemies, nullptr);
    return enemies;
}

int GameplayFlowManager::StartQuantityPlayers() { return BaseProfile::ResolveValue(StartQuantityKey, DefaultPlayers); }

void GameplayFlowManager::SetStartQuantityPlayers(int value) {
    BaseProfile::StoreValue(ClampInt(value, MinPlayers, MaxPlayers), StartQuantityKey);
    StartQuantityEnemiesSlider::Refresh();
}

int GameplayFlowManager::DifficultyValue() { return BaseProfile::ResolveValue(DifficultyKey, DefaultDifficulty); }

void GameplayFlowManager::OnCreate() {
    SceneInstance<GameplayFlowManager>::Set(this);
    // Has to be settled here, since Restart and the frame methods use Zone without a test.
    if (!Zone) Zone = GetNode()->Get<game::Zone>();
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, 1);
}

void GameplayFlowManager::OnStart() {
    // A hero who is dying cannot win any more.
    if (const auto deaths = SceneInstance<PlayerDieManager>::Get())
        deaths->PlayerDiedEvent.Subscribe(this, [this](float) { sessionStarted = false; });
    Restart();
}

void GameplayFlowManager::Restart() {
    sessionStarted = true;
    AlivePlayers = playersAtStartOfSession = StartQuantityPlayers();
    killedByPlayer = playerPoints = 0;
    Zone->Deactivate();

    // A match above 100 players gets longer pauses and a slower zone: 150 give 1.5 times the pause
    // and two thirds of the speed. Smaller matches keep the set values, because the factor does
    // not fall below 1.
    const float crowd = std::max(1.0f, float(AlivePlayers) / DefaultPlayers);
    Zone->DefaultPauseTime *= crowd;
    Zone->speedOfZoneReduction /= crowd;

    const bool airDrop = PlayerRespawn == PlayerRespawnOptions::AirDrop;
    // With an air drop the clock starts below zero, at -15 by default, and stands there until the
    // landing. It then takes 15 seconds to reach 0, when OnFrame opens the zone.
    sessionTime = airDrop ? -PauseAtStart : PauseAtStart;
    if (airDrop) ReadyToDrop();
    UpdateCounter();
}

void GameplayFlowManager::ReadyToDrop() {
    const auto onRing = [&](float angle, float share) {
        return Zone->StartZoneCenter + Vec3(std::sin(angle), 0, std::cos(angle)) * Zone->StartZoneRadius * share;
    };
    const float from = Random().Float(0, 2 * Pi);
    // The end lies opposite the start, give or take 18 degrees, so the route passes near the
    // middle. With a radius of 500 m the flight starts 400 m from the centre and ends 350 m from
    // it.
    const float to = from + Pi + Random().Float(-FlightVeer, FlightVeer);
    DropShip->GetNode()->SetActive(true);
    DropShip->StartDropFlight(CurrentHero(), onRing(from, FlightStartShare), onRing(to, FlightEndShare));
}

void GameplayFlowManager::EquipSuperSuit() {
    const int heroIndex = BaseProfile::ResolveValue(HeroIndexKey, 0);
    // An index outside the list gives no suit, and the objects below are switched on all the same.
    const auto suit = heroIndex >= 0 && heroIndex < std::ssize(SuperSuits) ? SuperSuits[heroIndex] : nullptr;
    // Equipping what is worn would take it off.
    if (suit && !StuffManager::AlredyEquiped(suit)) ShopManager::Instance()->Equip(suit, false);
    for (const auto& object : ObjectsToEnable) object->SetActive(true);
}

// The running match

void GameplayFlowManager::OnStep() {
    if (PlayerRespawn != PlayerRespawnOptions::AirDrop || DropShip->Landed) sessionTime += Time::Step;
    slowUpdateProc.ProceedOnFixedUpdate();
}

void GameplayFlowManager::OnFrame() {
    // Until the clock reaches zero there is no zone, no warning and no win.
    if (sessionTime < 0) return;
    if (!Zone->IsActive()) {
        Zone->Activate();
        Zone->Restart();
        // Spawn chances and bot levels are counted from the opening of the zone.
        sessionTime = 0;
    }
    UpdateDangerBanner();
    // sessionStarted is cleared when the hero dies, so the last rival's death after that does not
    // count as a win.
    if (sessionStarted && !gameEnd && AlivePlayers <= 1) StartRoutine(Win());
}

void GameplayFlowManager::UpdateDangerBanner() const {
    const auto banner = SceneInstance<DangerIndicator>::Get();
    const auto hero = CurrentHero();
    if (!banner || !hero) return;
    if (Zone->ArePointInCircle(hero->GetNode()->Position())) {
        banner->Deactivate(DangerReason::GoToTheCircle);
    } else {
        banner->Activate(DangerReason::GoToTheCircle);
    }
}

void GameplayFlowManager::SlowUpdate() {
    for (const auto& bot : AliveEnemies()) {
        // The bot leaves AliveEnemyList when the pool takes it back, through the event set in
        // BotSpawnManager::Enlist.
        if (bot->Dead) PoolManager::Instance()->ReturnToPoolWithDelay(bot->GetNode(), DeadBotReturnDelay);
    }
    if (sessionTime < 0 || gameEnd || !HasUnseenRivals()) return;

    // The chance in percent grows with the clock. With the default values, 100 s give 10% for a
    // spawn and 20% for a death; from 200 s on they stay at 20% and 40%.
    const float spawnChance = std::min(sessionTime * ProbabilityOfSpawnMultiplier, MaxProbabilityOfSpawn);
    if (Draw(spawnChance * DeathsPerSpawn)) RandomDeath();
    // Asked again because the death just drawn may have used up the last unseen rival.
    if (Draw(spawnChance) && HasUnseenRivals()) SpawnBot();
}

// The one taken off is the hero. With 10 alive and 9 bots in the world nobody is left unseen, so
// no bot may be added and no rival may die by chance.
bool GameplayFlowManager::HasUnseenRivals() const { return std::ssize(AliveEnemyList) < AlivePlayers - 1; }

void GameplayFlowManager::SpawnBot() {
    BotType type = BotType::Ordinary;
    // From 11 kills a special bot comes with 15% by default. From 26 kills a quarter of those are
    // the boss, which makes 3.75% for the boss and 11.25% for a mini-boss.
    if (killedByPlayer >= KillsForMiniBoss && Draw(ProbabilityOfMiniBossSpawn)) {
        type =
            killedByPlayer >= KillsForTheBoss && Draw(ProbabilityOfTheBossSpawn) ? BotType::TheBoss : BotType::MiniBoss;
    }
    // The level rises by one every 40 s, so 100 s give level 2. When no bot can be placed, an
    // unseen rival dies instead and the number of players still goes down.
    if (!BotSpawnManager::Instance()->SpawnCall(TruncateToInt(sessionTime / SecondsPerBotLevel), type)) RandomDeath();
}

void GameplayFlowManager::RandomDeath() {
    // Keeps chance deaths from bringing AlivePlayers below the hero and the bots in the world.
    if (HasUnseenRivals()) BotKilledBySomething();
}

void GameplayFlowManager::PlayerKillEnemy() {
    ++killedByPlayer;
    playerPoints += PointsPerKill;
    BotKilledBySomething();
}

void GameplayFlowManager::BotKilledBySomething() {
    --AlivePlayers;
    UpdateCounter();
}

// Each hit is cut to whole points by itself: 47 damage gives 4, and a hit below 10 gives none.
void GameplayFlowManager::PlayerHitEnemy(float damage) { playerPoints += TruncateToInt(damage) / DamagePerPoint; }

void GameplayFlowManager::UpdateCounter() const {
    if (PlayerStat) PlayerStat->Content = fmt::format("Kill: {}  Alive: {}", killedByPlayer, AlivePlayers);
}

// The end

int GameplayFlowManager::UpdateStatPanel() {
    // Sets gameEnd and tests its old value in one go, so points, difficulty and experience are
    // settled once.
    if (std::exchange(gameEnd, true)) return 0;
    const int rank = std::max(AlivePlayers, 1);
    const int rankPoints = (playersAtStartOfSession - rank) * PointsPerRank;
    const int killPoints = killedByPlayer * PointsPerKill;
    // Must come before the rank points are added, as what is left after the kills is then the
    // score from hits. With 100 at the start, rank 10, 3 kills and 45 points from hits, the total
    // is 1800 + 300 + 45 = 2145, and the experience 1072.
    const int hitPoints = playerPoints - killPoints;
    playerPoints += rankPoints;
    const int experience = playerPoints / 2;

    if (ResultPanel)
        ResultPanel->SetResult(rank, killedByPlayer, playerPoints, rankPoints, killPoints, hitPoints, experience);
    // Multiplies the stored value, so good or poor ranks add up over several matches.
    BaseProfile::StoreValue(DifficultyFactor(rank) * float(DifficultyValue()), DifficultyKey);
    return experience;
}

Routine GameplayFlowManager::Win() {
    const int experience = UpdateStatPanel();
    CurrentHero()->Immortal = true;
    // Experience is 0 when the result had already been given.
    if (experience > 0) LevelManager::Instance()->AddExperience(experience, false);

    const auto deaths = PlayerDieManager::Instance();
    deaths->Links.MenuManager->OpenPanel(deaths->Links.DeadPanel);
    co_await FadeIn(deaths->Links.BlackScreen, BlackScreenLevel, FadeSpeed);
    co_await Seconds(ResultTime);
    // The second screen goes to full black at twice the speed, about 50 frames with the default,
    // before the scene is loaded anew.
    co_await FadeIn(deaths->Links.BlackScreen2, 1, 2 * FadeSpeed);

    AdsManager::ShowFullscreenAd();
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    deaths->LoadSceneController->Load();
}

}  // namespace game
