/*
 * Runs a power-up through use and cool-down, and stores its remaining time and the start of the
 * cool-down in the profile under keys made from its id. `Activate` puts the item in the shared
 * list of active power-ups, `OnStep` counts its time down unless the shop has paused it, and
 * `Deactivate` takes it off the list and starts the cool-down. `UpdateItem` reads the stored
 * values back when an owned item is selected.
 */
#include "game/shop/items/GameItemPowerUp.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffManager.h"

using namespace engine;

namespace game {

namespace {

std::string DurationKey(int id) { return fmt::format("duration{}", id); }
std::string CooldownKey(int id) { return fmt::format("cdStart{}", id); }

int Saturated(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void GameItemPowerUp::OnCreate() {
    const auto shop = ShopManager::Instance();
    if (!shop) return;
    shop->ShopOpeningEvent.Subscribe(this, &GameItemPowerUp::Pause);
    shop->ShopCloseningEvent.Subscribe(this, &GameItemPowerUp::Continue);
}

bool GameItemPowerUp::CanBeEquiped() const {
    // Time left over is enough, even while the cool-down runs.
    return RemainingDuration > 0 || !TimeManager::OnCoolDown(cdStartTime, Cooldawn);
}

void GameItemPowerUp::Activate() {
    if (!std::exchange(isActive, true)) StuffManager::ActivePowerUps().push_back(this);
}

void GameItemPowerUp::Deactivate() {
    if (!std::exchange(isActive, false)) return;
    StartCooldown(WallClock::Now());
    StoreDuration();
    RemoveFirst(StuffManager::ActivePowerUps(), this);
}

void GameItemPowerUp::OnBuy() {
    // Backdated by a whole cool-down, so that a new purchase can be used at once: with 600 seconds
    // the start lies 600 seconds ago.
    StartCooldown(WallClock::Now() - Cooldawn * WallClock::TicksPerSecond);
    ResetDuration();
}

void GameItemPowerUp::ResetDuration() {
    RemainingDuration =
        Saturated(std::int64_t(Duration) * ShopManager::Instance()->GetBIValue(ID, ShopVariables.gemPrice));
    StoreDuration();
}

void GameItemPowerUp::UpdateItem() {
    if (!ShopManager::Instance()->BoughtAlredy(this)) return;
    cdStartTime = BaseProfile::ResolveValue(CooldownKey(ID), std::int64_t(0));
    RemainingDuration = BaseProfile::ResolveValue(DurationKey(ID), 0);
    RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    // An active item keeps its running time; an idle one whose cool-down is over is refilled.
    if (!isActive && !TimeManager::OnCoolDown(cdStartTime, Cooldawn)) ResetDuration();
}

void GameItemPowerUp::OnStep() {
    if (!isActive || Paused) return;
    remainingUpdateCD -= Time::Step;
    if (remainingUpdateCD <= 0) {
        remainingUpdateCD = updateCD;
        // Time goes in steps of 3 and can pass below zero: 4 left becomes 1 and then -2, and only
        // then does the item stop.
        RemainingDuration -= updateCD;
        StoreDuration();
    }
    if (RemainingDuration <= 0) Deactivate();
}

void GameItemPowerUp::StoreDuration() const { BaseProfile::StoreValue(RemainingDuration, DurationKey(ID)); }

void GameItemPowerUp::StartCooldown(std::int64_t at) {
    cdStartTime = at;
    BaseProfile::StoreValue(cdStartTime, CooldownKey(ID));
}

void GameItemPlayerChanger::Activate() {
    GameItemPowerUp::Activate();
    // Walks a copy, because each `Deactivate` removes an entry from the list itself.
    for (const auto& other : std::vector(StuffManager::ActivePowerUps())) {
        if (other != this && other.Is<GameItemPlayerChanger>()) other->Deactivate();
    }
    // Comes last, since the `Deactivate` of another changer calls `ResetPlayer`, which would undo
    // the switch.
    PlayerManager::Instance()->SwitchPlayer(NewPlayerPrefab);
}

void GameItemPlayerChanger::Deactivate() {
    GameItemPowerUp::Deactivate();
    PlayerManager::Instance()->ResetPlayer();
}

bool GameItemPlayerChanger::SameParametrWithOther(const ItemParameters& parametrs) const {
    return ParameterIs(parametrs, 0, NewPlayerPrefab);
}

}  // namespace game
