/*
 * Runs what follows the hero's death, and his revival. `OnPlayerDie` admits one death at a time,
 * ends the police's hostility and starts a routine that reports the death, darkens the screen,
 * types a message and finally clears the profile and loads the scene. `RessurectPlayer` is a
 * separate way back that revives the same hero without a load. `deadEventTriggered` spans the
 * whole routine, and `dieInCar` lasts until the next report uses it up.
 */
#include "game/player/PlayerDieManager.h"

#include "engine/base/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/core/LoadSceneController.h"
#include "game/frontend/GameplayUtils.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/GameEventManager.h"

using namespace engine;

namespace game {

namespace {
// Vehicle deaths are not decided here, as `ReportDeath` settles them first. Damage types without a
// case give `None`.
DethType DeathBy(DamageType damage) {
    switch (damage) {
        case DamageType::Water: return DethType::Drowing;
        case DamageType::Explosion: return DethType::Explosion;
        case DamageType::Collision: return DethType::Falling;
        case DamageType::Bullet: return DethType::Shooting;
        default: return DethType::None;
    }
}

// Adds alpha once per frame, so its duration depends on the frame rate. It may end slightly past
// the level: from 0 in steps of 0.2, a level of 0.5 stops at 0.6. The step must be positive or the
// loop never ends.
Routine FadeToBlack(Ref<ui::Image> screen, float level, float alphaPerFrame) {
    while (screen->Tint.A < level) {
        screen->Tint = colors::Black.WithAlpha(screen->Tint.A + alphaPerFrame);
        co_await NextFrame();
    }
}
}  // namespace

Ref<PlayerDieManager> PlayerDieManager::Instance() { return SceneInstance<PlayerDieManager>::GetOrFind(); }

void PlayerDieManager::OnCreate() { SceneInstance<PlayerDieManager>::Set(this); }

void PlayerDieManager::OnPlayerDie() {
    // The panel is tested first, so without one the flag stays down. Further calls during a
    // running sequence do nothing.
    if (!Links.DeadPanel || std::exchange(deadEventTriggered, true)) return;
    ResetPanel();
    PlayerDiedEvent.Raise(Time::Now());
    PlayerInteractionsManager::Instance()->SwitchInOutVehicleButtons(false, false);
    const auto factions = FactionsManager::Instance();
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    StartRoutine(DeathRoutine());
}

void PlayerDieManager::ReportDeath() {
    if (const auto arena = GameplayFlowManager::Instance()) {
        const int experience = arena->UpdateStatPanel();
        if (experience >= 1) LevelManager::Instance()->AddExperience(experience, false);
    }
    const DamageType lastDamage = PlayerManager::Instance()->Player->LastDamageType;
    // Reading the flag also clears it, so that a later death on foot is not reported as a car
    // accident. When set, it outweighs the last damage type.
    const DethType kind = std::exchange(dieInCar, false) ? DethType::CarAccident : DeathBy(lastDamage);
    GameEventManager::Instance()->Event.PlayerDeadEvent(kind);
}

Routine PlayerDieManager::DeathRoutine() {
    ReportDeath();
    Links.MenuManager->OpenPanel(Links.DeadPanel);
    // The death screen takes the place of whatever screen held the game, and its waits run on the game's clock.
    if (GameplayUtils::OnPause()) GameplayUtils::ResumeGame();
    co_await FadeToBlack(Links.BlackScreen, BlackScreenLevel, FadeSpeed);

    // Decoded to whole characters first, because typing byte by byte would show broken text for
    // any character of several bytes. Ten characters with a delay of 0.1 take one second.
    const std::u32string message = DecodeUtf8(DeadMessage);
    for (const char32_t character : message) {
        Links.DeadMessageText->Content += EncodeUtf8({&character, 1});
        co_await Seconds(TextTypingDelay);
    }
    co_await Seconds(WaitingTime);
    co_await FadeToBlack(Links.BlackScreen2, 1, 2 * FadeSpeed);

    // Lowered only after the last fade, so that the next death is accepted again.
    deadEventTriggered = false;
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    LoadSceneController->Load();
}

void PlayerDieManager::ResetPanel() {
    Links.BlackScreen->Tint = colors::Clear;
    Links.DeadMessageText->Content.clear();
}

// The first entry for the type wins. Without one the result is null, which the caller has to
// handle.
Ref<Node> PlayerDieManager::GetSpecificRagdoll(DamageType type) const {
    const auto found = std::ranges::find(RagdolChangers, type, &RagdolChanger::LastHitDamageType);
    return found != RagdolChangers.end() ? found->ChangedRagdoll : nullptr;
}

void PlayerDieManager::RessurectPlayer() {
    const auto hero = PlayerManager::Instance()->Player;
    hero->Resurrect();
    if (LostWeaponAfterDead) hero->LostCurrentWeapon();

    const Vec3 position = hero->GetNode()->Position();
    // The nearest point to where the revived hero stands: of points 30 and 12 metres away, the
    // second. With no points at all he stays where he is.
    const auto nearest = std::ranges::min_element(
        RessurectPoints, {}, [&](const Ref<Node>& point) { return Distance(position, point->Position()); });
    if (nearest != RessurectPoints.end()) hero->TeleportTo((*nearest)->Position(), (*nearest)->Rotation());

    if (!hero->IsTransformer) PlayerInfoManager::SetMoney(PlayerInfoManager::Money());  // Refreshes its displays.
    PlayerResurrectEvent.Raise(Time::Now());
}

}  // namespace game
