#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/player/stats/StatsManager.h"

namespace game {

enum class PanelsList { none = -1, MeleeWeapon, RangeWeapon, Fly, Personage, Car, Defence, Special };

/// A group of stats on the upgrade screen, and how it looks when selected and when not.
struct UpgradePanel {
    PanelsList type = PanelsList::none;
    engine::Ref<engine::Node> OnState;
    engine::Ref<engine::Node> OffState;
};

/// The button that buys one stat's upgrades.
class UpgradeElement : public engine::Component {
public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    engine::Ref<engine::ui::Image> ButtonImage;
    engine::Ref<engine::ui::Slider> progressBar;  ///< Shows the points spent.
    engine::Ref<engine::AudioSource> clickSound;

    void Upgrade();
    /// Selects its panel.
    void SwitchButton();
    /// Dims the button while the player's level is too low, and hides it once nothing is left to buy.
    void UpdateButtonImage();

    void OnEnable() override { UpdateButtonImage(); }
    void OnStart() override;
};

/// The upgrade screen, where upgrade points are spent on stats.
class UpgradeManager : public engine::Component {
public:
    static constexpr int MaxPointsPerStat = 5;

    std::vector<UpgradePanel> Panels;
    std::vector<int> LevelPerStatLevel;  ///< The player level needed for a stat's first, second... point.

    static engine::Ref<UpgradeManager> Instance();

    void Upgrade(engine::Ref<UpgradeElement> element);
    bool EnoughLevelForStatUping(engine::Ref<UpgradeElement> element) const;
    void SwitchBackground(PanelsList panel);

    void OnCreate() override;
};

}  // namespace game
