#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class GameItem;

struct DailyBonus {
    engine::SpritePtr Icon{};
    engine::SpritePtr ReceivedIcon{};
    int Money = 0;
    int Gems = 0;
    engine::Ref<GameItem> Item{};  ///< Optional.
};

/// One bonus in the list.
class DailyBonusUIButton : public engine::Component {
public:
    engine::Ref<engine::ui::Image> Image;

    int BonusID = 0;

    void OnClick();
};

/// One line of what a bonus holds.
class BonusInfoPrimitive : public engine::Component {
public:
    engine::Ref<engine::ui::Image> IconImage;
    engine::Ref<engine::ui::Text> InfoText;
};

/// Offers the next bonus of a cycle at the first start of play on each calendar day. Its own node stays active.
class DailyBonusesManager : public engine::Component {
public:
    std::vector<DailyBonus> Bonuses;
    engine::Ref<engine::ui::ScrollList> BonusListRect;  ///< Its node's parent is the panel.
    engine::Ref<engine::Node> EmptyBonus;               ///< A template with a `DailyBonusUIButton`.
    engine::Ref<engine::Node> InfoPrimitivePrefab;      ///< A template with a `BonusInfoPrimitive`.
    engine::Ref<engine::Node> ContentContainer;         ///< Holds those lines.
    engine::Ref<engine::Node> GetBonusButton;

    /// Empty when the scene has none.
    static engine::Ref<DailyBonusesManager> Instance();

    void Init();
    bool SomeBonusAvailable() const;
    void ShowBonusesPanel();
    void HideBonusesPanel();
    void SelectBonusUIButton(engine::Ref<DailyBonusUIButton> button);
    /// Pays the current bonus, whatever the day. So nothing but the scene's start may open the panel.
    void ProceedCurrentBonus();

    void OnCreate() override { Init(); }
    void OnStart() override;

private:
    void ShowBonusInfo(int index);
    void AddLine(std::string text, engine::SpritePtr icon);

    engine::Ref<DailyBonusUIButton> currentSelected;
    int currentBonusIndex = 0;
    std::int64_t bonusReceivingTime = 0;
    bool inited = false;
};

}  // namespace game
