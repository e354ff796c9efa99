/*
 * Loads, bounds, stores and announces the player's counted values. Both setters end in
 * ApplyChange, which clamps the value, stores it if it has grown enough and then raises the event
 * of its kind. Items and events are arrays indexed by the enum. Subscriptions last for one scene,
 * so leaving the menu or the game clears them, and entering either subscribes the gem tally again.
 */
#include "game/player/stats/PlayerInfoManager.h"

#include "engine/base/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/core/Persistent.h"
#include "game/frontend/UIGame.h"

using namespace engine;

namespace game {

namespace {
constexpr float MoneyVipMultipler = 10;  // Per cent for each VIP level.
constexpr float ExpVipMultipler = 20;
constexpr int BulkSaveThreshold = 1000;  // For what is earned a little at a time.

// Part of the save format: money is stored under \"MoneyPlayerInfo\", so renaming an enumerator
// loses what was stored.
std::string KeyOf(PlayerInfoType type) { return EnumName(type) + "PlayerInfo"; }

std::size_t IndexOf(PlayerInfoType type) { return static_cast<std::size_t>(type); }

bool ShowsValues(const std::string& scene) { return scene == "Game" || scene == "Menu"; }
}  // namespace

Ref<PlayerInfoManager> PlayerInfoManager::Instance() { return SceneInstance<PlayerInfoManager>::Get(); }

PlayerInfoManager::InfoItem PlayerInfoManager::DefaultItem(PlayerInfoType type) {
    switch (type) {
        case PlayerInfoType::Money:
            return {.maxValue = MoneyMaxValue, .vipMultipler = MoneyVipMultipler, .changeToSave = BulkSaveThreshold};
        case PlayerInfoType::Experience: return {.vipMultipler = ExpVipMultipler, .changeToSave = BulkSaveThreshold};
        case PlayerInfoType::LvL:
            return {.currentValue = 1, .minValue = 1, .maxValue = LevelMaxValue, .lastSavedValue = 1};
        case PlayerInfoType::VipLvL: return {.maxValue = VipLvLmaxValue};
        default: return {};
    }
}

void PlayerInfoManager::OnCreate() {
    if (!BecomePersistentInstance(this)) return;
    Scenes::Loaded().Subscribe(this, &PlayerInfoManager::OnSceneLoaded);
    Scenes::Unloaded().Subscribe(this, &PlayerInfoManager::OnSceneUnloaded);
    InitInfoDictionary();
}

void PlayerInfoManager::InitInfoDictionary() {
    // Both arrays are indexed by the enum's value, so a new kind needs a larger KindCount.
    static_assert(EnumMembers<PlayerInfoType>.size() == KindCount);
    for (const auto& [type, name] : EnumMembers<PlayerInfoType>) {
        InfoItem& item = infoItems[IndexOf(type)] = DefaultItem(type);
        const int stored = BaseProfile::ResolveValue(KeyOf(type), item.currentValue);
        // A stored value outside the present bounds is pulled back into them. With nothing stored,
        // the default stays, which is 1 for the level.
        item.currentValue = ClampInt(stored, item.minValue, item.maxValue);
    }
}

float PlayerInfoManager::GetVipMult(PlayerInfoType type) const {
    return Item(type).vipMultipler * static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL));
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value) {
    // Applied as a difference, so that raising gems from 10 to 15 counts as 5 received.
    ApplyChange(type, std::int64_t{value} - GetInfoValue(type));
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler) {
    const double bonus = useVipMultipler ? double{GetVipMult(type)} * amount / 100 : 0;
    // Fractions are dropped: at VIP level 2 experience gains 40 per cent, so 33 becomes 46.2 and
    // is applied as 46.
    ApplyChange(type, static_cast<std::int64_t>(amount + bonus));
}

void PlayerInfoManager::ApplyChange(PlayerInfoType type, std::int64_t amount) {
    InfoItem& item = infoItems[IndexOf(type)];
    // The amount asked for, before clamping. It must be set before the event is raised, because
    // SaveRecievedGems reads it from there.
    item.lastValueChange = amount;
    // Added in 64 bits, since money near its maximum plus a large gain would overflow an int.
    item.currentValue =
        static_cast<int>(std::clamp<std::int64_t>(item.currentValue + amount, item.minValue, item.maxValue));
    // Only growth gets a value stored here. Money last stored at 400 is stored again from 1400 on;
    // a loss waits for SaveAllInfoValues.
    if (item.currentValue - item.lastSavedValue >= item.changeToSave) {
        BaseProfile::StoreValue(item.currentValue, KeyOf(type));
        item.lastSavedValue = item.currentValue;
    }
    infoEvents[IndexOf(type)].Raise(item.currentValue);
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type, Ref<Tracked> owner,
                                               std::function<void(int)> callback) {
    infoEvents[IndexOf(type)].Subscribe(owner, std::move(callback));
}

void PlayerInfoManager::SaveRecievedGems() {
    const std::int64_t received = Item(PlayerInfoType::Gems).lastValueChange;
    // Spending gives a negative change and leaves the tally alone.
    if (received > 0) ApplyChange(PlayerInfoType::AllReceivedGems, received);
}

void PlayerInfoManager::SaveAllInfoValues() {
    // A duplicate that OnCreate turned away never loaded the values, and would overwrite the
    // stored ones with defaults.
    if (Instance() != this) return;
    for (const auto& [type, name] : EnumMembers<PlayerInfoType>)
        BaseProfile::StoreValue(GetInfoValue(type), KeyOf(type));
}

void PlayerInfoManager::ClearPlayerInfo() {
    for (const auto& [type, name] : EnumMembers<PlayerInfoType>) {
        if (type != PlayerInfoType::AllReceivedGems) BaseProfile::ClearValue(KeyOf(type));
    }
    // The tally is the one key spared above, and it becomes the new gem balance.
    const int everReceived = BaseProfile::ResolveValue(KeyOf(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(everReceived, KeyOf(PlayerInfoType::Gems));
    const auto values = Instance();
    if (!values) return;
    // Reloading also resets lastValueChange to 0, so the gem event raised below does not count the
    // refund as newly received.
    values->InitInfoDictionary();
    // The menu that asked for this is showing the old values.
    for (const auto& [type, name] : EnumMembers<PlayerInfoType>) {
        values->infoEvents[IndexOf(type)].Raise(values->GetInfoValue(type));
    }
}

void PlayerInfoManager::OnSceneLoaded(const std::string& scene) {
    if (!ShowsValues(scene)) return;
    infoEvents[IndexOf(PlayerInfoType::Gems)].Subscribe(this, &PlayerInfoManager::SaveRecievedGems);
    if (scene != "Game") return;
    if (const auto display = Scenes::Find<UIGame>()) {
        display->OnPausePanelOpen.Subscribe(this, &PlayerInfoManager::SaveAllInfoValues);
    }
}

void PlayerInfoManager::OnSceneUnloaded(const std::string& scene) {
    if (!ShowsValues(scene)) return;
    // This also drops the manager's own gem subscription, which OnSceneLoaded renews.
    for (Event<int>& event : infoEvents) event.Clear();
    SaveAllInfoValues();
}

void PlayerInfoManager::OnAppPause(bool paused) {
    if (paused) SaveAllInfoValues();
}

}  // namespace game
