#pragma once

#include "engine/base/OrderedMap.h"
#include "game/input/panels/ControlPanels.h"

namespace game {

class MenuPanelManager;

/// Shows one control panel at a time, through the `MenuPanelManager` on its node.
class ControlsPanelManager : public engine::Component {
public:
    static engine::Ref<ControlsPanelManager> Instance();

    /// Throws for a type that has no panel.
    void SwitchPanel(ControlsType type);
    void SwitchSubPanel(ControlsType type, int index);
    engine::Ref<engine::Node> GetControlPanel(ControlsType type);
    /// The panel that a switcher, or a chain of them, opens first.
    static engine::Ref<ControlPanel> GetControlPanel(engine::Ref<MenuPanelManager> switcher);

    /// Before the hero, who asks for its panel as it is set up.
    int CallOrder() const override { return -90; }
    void OnCreate() override;

private:
    void SetUpPanels();

    engine::OrderedMap<ControlsType, engine::Ref<ControlPanel>> panels;
    engine::Ref<ControlPanel> activePanel;
};

}  // namespace game
