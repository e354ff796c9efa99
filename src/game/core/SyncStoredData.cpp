/*
 * Compares the stored version key with `VersionKey` at the start and converts the profile when
 * they differ. `Migrate` gathers the old values, clears the profile, and then writes the key and
 * the exchanged values, in that order. The outcome is shown in `debug`, on a panel that hides
 * itself after a few seconds.
 */
#include "game/core/SyncStoredData.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"

using namespace engine;

namespace game {

namespace {
constexpr char StoredVersionKey[] = "VersionKey";
constexpr std::int64_t WeaponRefund = 3000;
constexpr float PanelTime = 5;  // Seconds.
}  // namespace

void SyncStoredData::ClearAllPrefs() { BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP(); }

void SyncStoredData::OnStart() {
    if (!work) return;
    CallAfter(PanelTime, [this] { Panel->SetActive(false); });
    const Preferences& store = Preferences::Main();
    if (store.Has(StoredVersionKey) && store.GetText(StoredVersionKey) == VersionKey) {
        debug->Content = "User already have version actual key";
    } else {
        Migrate();
    }
}

void SyncStoredData::Migrate() {
    std::int64_t money = PlayerInfoManager::Money();
    const int experience = PlayerInfoManager::Experience();
    // The refund joins the money before the exchange, so the rate applies to it too: 1000 with two
    // old weapons makes 7000, and a rate of 0.5 leaves 3500.
    for (const auto& weapon : EnumMembers<WeaponNameList>) {
        if (PlayerStoreProfile::Instance()->GetOldWeapon(std::string(weapon.Name))) money += WeaponRefund;
    }
    if (money == 0 && experience == 0) return;

    // Everything needed from the old profile has been read by now, and what is written below must
    // come after the clearing.
    ClearAllPrefs();
    const int newMoney = TruncateToInt(float(money) * MoneyExchangeRate);
    // Fractions are dropped: 7 at a rate of 0.5 gives 3.
    const int newExperience = TruncateToInt(float(experience) * ExpExchangeRate);
    Preferences::Main().SetText(StoredVersionKey, VersionKey);
    PlayerInfoManager::SetMoney(newMoney);
    PlayerInfoManager::SetExperience(newExperience);
    PlayerInfoManager::Instance()->SaveAllInfoValues();
    debug->Content =
        fmt::format("old money {}, new money {} \n old exp {}, new exp {}", money, newMoney, experience, newExperience);
}

}  // namespace game
