/*
 * Keeps the widgets of one control panel live and swaps them when another type is asked for. On
 * creation it indexes the panels below its node by type and opens the one that the menu switcher
 * starts with. Later switches close the active panel, let the switcher show the new one, and then
 * open that.
 */
#include "game/input/panels/ControlsPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "game/frontend/MenuPanelManager.h"

using namespace engine;

namespace game {

Ref<ControlsPanelManager> ControlsPanelManager::Instance() {
    return SceneInstance<ControlsPanelManager>::GetOrFind(Inactive::Include);
}

void ControlsPanelManager::OnCreate() {
    SceneInstance<ControlsPanelManager>::Set(this);
    SetUpPanels();
    activePanel = GetControlPanel(GetNode()->Get<MenuPanelManager>());
    activePanel->OnOpen();
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (const Ref<ControlPanel>& panel : GetNode()->GetAllInChildren<ControlPanel>(Inactive::Include)) {
        // Sub-panels are left out because their SubPanelsController opens them by index, not by
        // type.
        if (!panel.Is<SubPanel>()) panels.Add(panel->GetPanelType(), panel);
    }
}

Ref<Node> ControlsPanelManager::GetControlPanel(ControlsType type) {
    // Indexing again here lets a caller look up a panel even before OnCreate has run.
    SetUpPanels();
    return panels.At(type)->GetNode();
}

Ref<ControlPanel> ControlsPanelManager::GetControlPanel(Ref<MenuPanelManager> switcher) {
    const Ref<Node> first = switcher->FirstOpen->GetNode();
    if (const auto panel = first->Get<ControlPanel>()) return panel;
    // A switcher may open another switcher first, so the search follows the chain until a node
    // holds a panel.
    if (const auto inner = first->Get<MenuPanelManager>()) return GetControlPanel(inner);
    Log::Info("Check {} for a ControlPanel or MenuPanelManager component", first->Path());
    throw Error("Can't find ControlPanel component or MenuPanelManager");
}

void ControlsPanelManager::SwitchPanel(ControlsType type) {
    const Ref<ControlPanel> panel = panels.At(type);
    if (!panel || panel == activePanel) return;
    activePanel->OnClose();
    GetNode()->Get<MenuPanelManager>()->OpenPanel(panel->GetPanelAnimator());
    panel->OnOpen();
    activePanel = panel;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType type, int index) {
    SwitchPanel(type);
    // This also runs when the type was already active, so the sub-panel can change without
    // reopening its group. For a panel that is no group, the index is ignored.
    if (const auto group = activePanel.As<SubPanelsController>()) group->OnOpen(index);
}

}  // namespace game
