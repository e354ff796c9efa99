/*
 * Spends experience on levels: each time the total reaches the threshold, it is taken off, the
 * level and the upgrade points grow by one, and listeners are told. The numbers themselves live in
 * PlayerInfoManager, which has to exist first; only the threshold is kept here, and it must be
 * recalculated whenever the level changes.
 */
#include "game/player/stats/LevelManager.h"

#include "engine/scene/Scenes.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float PercenOfExpForNextLevel = 0.2f;
}

Ref<LevelManager> LevelManager::Instance() { return SceneInstance<LevelManager>::Get(); }

void LevelManager::OnCreate() {
    SceneInstance<LevelManager>::Set(this);
    ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), expForFirstLevel);
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) {
    // Each level adds a fifth, cut to a whole number: from 1000, level 1 needs 1200 and level 2
    // needs 1440.
    for (int level = 0; level < lvl; ++level) exp = TruncateToInt(float(exp) * PercenOfExpForNextLevel + float(exp));
    return exp;
}

void LevelManager::AddExperience(int exp, bool useVIPmult) {
    const auto values = PlayerInfoManager::Instance();
    values->ChangeInfoValue(PlayerInfoType::Experience, exp, useVIPmult);
    while (PlayerInfoManager::Experience() >= ExpForNextLevel) {
        // Settled first: a level may complete an achievement whose reward is more experience.
        const int remainder = PlayerInfoManager::Experience() - ExpForNextLevel;
        // Capped as SetLevel caps the level, so that the threshold fits the level really reached.
        const int nextLevel = std::min(PlayerInfoManager::Level() + 1, PlayerInfoManager::LevelMaxValue);
        ExpForNextLevel = CalculateExpForLvl(nextLevel, expForFirstLevel);
        PlayerInfoManager::SetExperience(0);
        LevelUp();
        // Added without the VIP bonus, which the gain already had. At level 1, a total of 2500
        // leaves 1300, which is below the 1440 of level 2 and ends the loop.
        values->ChangeInfoValue(PlayerInfoType::Experience, remainder);
    }
}

void LevelManager::LevelUp() {
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() + 1);
    PlayerInfoManager::SetLevel(PlayerInfoManager::Level() + 1);
    if (const auto heroes = PlayerManager::Instance()) {
        PointSoundManager::Instance()->PlaySoundAtPoint(heroes->Player->GetNode()->Position(), TypeOfSound::LevelUp);
    }
    // Level and points are already updated here, so listeners read the new ones.
    if (const auto hub = SceneInstance<GameEventManager>::Get()) hub->Event.GetLevelEvent(PlayerInfoManager::Level());
    OnLevelUpAction.Raise();
    if (GameManager::ShowDebugs()) Log::Info("new lvl: {}", PlayerInfoManager::Level());
}

void OnLevelUpEffectEnabler::OnCreate() {
    Effect->SetActive(false);
    LevelManager::Instance()->OnLevelUpAction.Subscribe(this, &OnLevelUpEffectEnabler::ShowEffect);
}

void OnLevelUpEffectEnabler::ShowEffect() {
    // In a vehicle the effect is skipped, not postponed.
    if (!PlayerInteractionsManager::Instance()->inVehicle) Effect->SetActive(true);
}

}  // namespace game
