/*
 * Turns kill events into two running counts, one over all weapons and one for the weapon in use,
 * and passes both on to listeners. ComboCount raises the counts and stamps the kill time; OnFrame
 * compares that stamp with MaxTimeBetweenKills, clears the counts once the gap is too long and
 * drives the slider. A kill does not set the meter text here: that is left to listeners, through
 * UpdateComboMeter.
 */
#include "game/combat/combos/ComboManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/quality/QualityManager.h"
#include "game/npc/EntityManager.h"
#include "game/player/HitEntity.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/VehicleStatus.h"

using namespace engine;

namespace game {

namespace {

constexpr int SecondsPerPedestrianCrowd = 90;  // Divided by the number of pedestrians, it gives the time for a kill.
constexpr float ExpiryMargin = 0.001f;

// An ability recorded on the victim outranks the weapon in the hero's hand; with neither, the kill
// counts under None.
WeaponNameList WeaponThatKilled(const HitEntity& victim) {
    if (victim.KilledByAbillity != WeaponNameList::None) return victim.KilledByAbillity;
    const auto players = PlayerManager::Instance();
    const auto inHand = players && players->WeaponController ? players->WeaponController->CurrentWeapon() : nullptr;
    return inHand ? inHand->WeaponNameInList : WeaponNameList::None;
}

}  // namespace

Ref<ComboManager> ComboManager::Instance() { return SceneInstance<ComboManager>::GetOrFind(); }

void ComboManager::OnStart() {
    if (AutoCalculateMaxTime) {
        const int pedestrians = QualityManager::CountPedestrians();
        // The inner division is between integers: 40 pedestrians give 90 / 40 = 2 seconds before
        // AutoCalculateMult. The check keeps a zero count out of it.
        MaxTimeBetweenKills = pedestrians == 0 ? 0 : AutoCalculateMult * float(SecondsPerPedestrianCrowd / pedestrians);
    }
    EntityManager::Instance()->PlayerKillEvent.Subscribe(this, &ComboManager::ComboCount);
    if (const auto deaths = SceneInstance<PlayerDieManager>::Get())
        deaths->PlayerDiedEvent.Subscribe(this, &ComboManager::ResetAllCombos);

    // Counting goes on without a meter; UpdateComboMeter then returns at once.
    if (!HasMeter()) Log::Warning("Some components of ComboManager was NOT be seted. It's may cause some problems.");
    HideComboMeter();
}

void ComboManager::OnFrame() {
    if (KillingDellay() > MaxTimeBetweenKills) ResetAllCombos();
    if (TimeLeft() <= ExpiryMargin && previousKillTime != 0) {
        HideComboMeter();
        previousKillTime = 0;
    }
    if (ComboMeterSlider && ComboMeterSlider->GetNode()->ActiveSelf())
        ComboMeterSlider->SetValue(InverseLerp(0, MaxTimeBetweenKills, TimeLeft()));
}

float ComboManager::TimeLeft() const { return std::max(MaxTimeBetweenKills - KillingDellay(), 0.0f); }

float ComboManager::KillingDellay() const { return Time::Now() - previousKillTime; }

void ComboManager::ComboCount(Ref<HitEntity> victim) {
    if (victim.Is<VehicleStatus>()) return;

    // A kill in the very frame in which a combo runs out only starts the clock again.
    const bool justExpired = KillingDellay() > MaxTimeBetweenKills && previousWeapon != WeaponNameList::None;
    const WeaponNameList weapon = justExpired ? WeaponNameList::None : WeaponThatKilled(*victim);
    // previousWeapon is None after ResetAllCombos, so the first kill after a long wait is not
    // taken for an expired combo and counts here.
    if (!justExpired) {
        overallComboInfo = {weapon, overallComboInfo.ComboMultiplier + 1, victim};
        // Kills with A, A and B give 1, 2, 1 here and 1, 2, 3 overall.
        weaponComboInfo = {weapon, weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1, victim};
    }
    previousKillTime = Time::Now();
    previousWeapon = weapon;

    if (DebugLog) {
        const std::string& name = victim->GetNode()->Name();
        Log::Info("{} killed. X{} overallCOMBO by {}", name, overallComboInfo.ComboMultiplier, EnumName(weapon));
        Log::Info("{} killed. X{} weaponCOMBO by {}", name, weaponComboInfo.ComboMultiplier, EnumName(weapon));
    }
    // Listeners get a copy, so one that resets the counts does not change the info still being
    // handed round.
    OverallComboEvent.Raise(ComboInfo(overallComboInfo));
    const auto interactions = SceneInstance<PlayerInteractionsManager>::Get();
    if (!interactions || !interactions->inVehicle) WeaponComboEvent.Raise(ComboInfo(weaponComboInfo));
}

bool ComboManager::HasMeter() const { return ComboPanel && ComboMeterText && ComboMeterSlider; }

void ComboManager::UpdateComboMeter(int multiplier, std::string_view weaponName, bool hide) {
    if (!HasMeter()) return;
    const bool shown = ComboPanel->ActiveSelf();
    // While the panel is shown, an update within the cooldown of the last one is dropped, so of
    // two in one frame the first stays; hiding it and showing it again are not held back.
    if (!hide && shown && Time::Now() - previousComboMeterUpdateTime < ComboMeterUpdateCooldown) return;
    previousComboMeterUpdateTime = Time::Now();
    for (const auto& part : {ComboPanel, ComboMeterText->GetNode(), ComboMeterSlider->GetNode()})
        part->SetActive(!hide);
    ComboMeterText->Content = hide ? "" : fmt::format("X{} COMBO with {}", multiplier, weaponName);
}

void ComboManager::ResetWeaponCombo() { weaponComboInfo = {}; }

void ComboManager::ResetOverallCombo() { overallComboInfo = {}; }

// The kill time is left alone here; OnFrame sets it to 0 when the time has run out.
void ComboManager::ResetAllCombos() {
    HideComboMeter();
    previousWeapon = WeaponNameList::None;
    ResetWeaponCombo();
    ResetOverallCombo();
}

void CombosPlaceholder::OnStart() {
    if (const auto counter = ComboManager::Instance()) GetNode()->SetParent(counter->GetNode());
}

}  // namespace game
