#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Shows one panel of a set at a time. A panel is known by its animator, which takes the bool "Open".
/// A sound source on the manager's node clicks at each change.
class MenuPanelManager : public engine::Component {
public:
    engine::Ref<engine::Animator> FirstOpen;

    engine::Ref<engine::Animator> CurrentPanel() const { return currentPanelAnimator; }
    void OpenPanel(engine::Ref<engine::Animator> panel);
    /// Toggles between this panel and the first one. The arriving panel is shown with "Open" false.
    void SwitchPanel(engine::Ref<engine::Animator> panel);

    // The actions of menu buttons
    void ResetSaves();
    void HardResetSaves();
    void ExitApplication();

    void OnStart() override;

private:
    void ChangeTo(engine::Ref<engine::Animator> panel, bool open);

    engine::Ref<engine::Animator> currentPanelAnimator;
};

}  // namespace game
