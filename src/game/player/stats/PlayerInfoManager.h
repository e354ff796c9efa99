#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

/// The player's counted values. Each is stored under its name.
enum class PlayerInfoType { Money, Gems, Experience, LvL, VipLvL, UpgradePoints, AllReceivedGems };
ENGINE_ENUM_MEMBERS(PlayerInfoType, Money, Gems, Experience, LvL, VipLvL, UpgradePoints, AllReceivedGems)

/// The only owner of money, gems, experience, level and upgrade points. It outlives scenes.
/// Gains are stored once they add up; everything else when the game pauses, quits or changes scene.
class PlayerInfoManager : public engine::Component {
public:
    static constexpr int UniversalMaxValue = 1'000'000;
    static constexpr int MoneyMaxValue = 2'147'000'000;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr int LevelMaxValue = 50;

    /// Empty before the first scene that has one.
    static engine::Ref<PlayerInfoManager> Instance();

    static int Money() { return Instance()->GetInfoValue(PlayerInfoType::Money); }
    static void SetMoney(int value) { Instance()->SetInfoValue(PlayerInfoType::Money, value); }
    static int Gems() { return Instance()->GetInfoValue(PlayerInfoType::Gems); }
    static void SetGems(int value) { Instance()->SetInfoValue(PlayerInfoType::Gems, value); }
    static int Experience() { return Instance()->GetInfoValue(PlayerInfoType::Experience); }
    static void SetExperience(int value) { Instance()->SetInfoValue(PlayerInfoType::Experience, value); }
    static int Level() { return Instance()->GetInfoValue(PlayerInfoType::LvL); }
    static void SetLevel(int value) { Instance()->SetInfoValue(PlayerInfoType::LvL, value); }
    static int VipLevel() { return Instance()->GetInfoValue(PlayerInfoType::VipLvL); }
    static void SetVipLevel(int value) { Instance()->SetInfoValue(PlayerInfoType::VipLvL, value); }
    static int UpgradePoints() { return Instance()->GetInfoValue(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int value) { Instance()->SetInfoValue(PlayerInfoType::UpgradePoints, value); }
    static int AllRecievedGems() { return Instance()->GetInfoValue(PlayerInfoType::AllReceivedGems); }
    static void SetAllRecievedGems(int value) { Instance()->SetInfoValue(PlayerInfoType::AllReceivedGems, value); }

    int GetInfoValue(PlayerInfoType type) const { return Item(type).currentValue; }
    int GetMaxValue(PlayerInfoType type) const { return Item(type).maxValue; }
    /// The bonus on gains of this kind at the present VIP level, in per cent.
    float GetVipMult(PlayerInfoType type) const;
    /// Both keep the value within its bounds.
    void SetInfoValue(PlayerInfoType type, int value);
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler = false);

    /// The callback gets each new value until its owner is gone or the menu or the game is left.
    void AddOnValueChangedEvent(PlayerInfoType type, engine::Ref<engine::Tracked> owner,
                                std::function<void(int)> callback);

    void SaveAllInfoValues();
    /// Forgets all progress. The player gets back every gem ever received.
    static void ClearPlayerInfo();

    /// Before all who read the values as they are created.
    int CallOrder() const override { return -500; }
    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override { SaveAllInfoValues(); }

private:
    static constexpr std::size_t KindCount = 7;

    struct InfoItem {
        int currentValue = 0;
        int minValue = 0;
        int maxValue = UniversalMaxValue;
        float vipMultipler = 1;  ///< Per cent for each VIP level.
        int changeToSave = 1;    ///< The growth at which it is stored.
        int lastSavedValue = 0;
        std::int64_t lastValueChange = 0;
    };

    static InfoItem DefaultItem(PlayerInfoType type);
    const InfoItem& Item(PlayerInfoType type) const { return infoItems.at(static_cast<std::size_t>(type)); }
    void InitInfoDictionary();
    void ApplyChange(PlayerInfoType type, std::int64_t amount);
    void SaveRecievedGems();
    void OnSceneLoaded(const std::string& scene);
    void OnSceneUnloaded(const std::string& scene);

    std::array<InfoItem, KindCount> infoItems;
    std::array<engine::Event<int>, KindCount> infoEvents;
};

}  // namespace game
