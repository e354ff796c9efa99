/*
 * Swaps menu panels and carries out a few menu button actions. OpenPanel, SwitchPanel and OnStart
 * all go through ChangeTo, which closes the current panel before it shows the next, so
 * currentPanelAnimator is the one record of what is open. An empty panel is allowed and leaves
 * nothing shown.
 */
#include "game/frontend/MenuPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "game/core/BaseProfile.h"

using namespace engine;

namespace game {

namespace {
void SetOpen(Animator& panel, bool open) {
    if (panel.IsInitialized()) panel.SetBool("Open", open);
}
}  // namespace

void MenuPanelManager::OnStart() {
    // A panel that was opened before OnStart is kept.
    if (FirstOpen && !currentPanelAnimator) OpenPanel(FirstOpen);
}

void MenuPanelManager::OpenPanel(Ref<Animator> panel) {
    if (panel != currentPanelAnimator) ChangeTo(panel, true);
}

void MenuPanelManager::SwitchPanel(Ref<Animator> panel) {
    // With the shop open, switching to the shop again returns to FirstOpen.
    ChangeTo(panel == currentPanelAnimator ? FirstOpen : panel, false);
}

void MenuPanelManager::ChangeTo(Ref<Animator> panel, bool open) {
    if (const auto leaving = std::exchange(currentPanelAnimator, panel)) {
        SetOpen(*leaving, false);
        leaving->GetNode()->SetActive(false);
    }
    if (panel) {
        // The node is activated before its animator is set, because SetOpen skips an animator that
        // is not initialized.
        panel->GetNode()->SetActive(true);
        SetOpen(*panel, open);
    }
    if (const auto click = GetNode()->Get<AudioSource>(); click && click->IsLive()) click->Play();
}

void MenuPanelManager::ResetSaves() { BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP(); }

void MenuPanelManager::HardResetSaves() { BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv(); }

void MenuPanelManager::ExitApplication() { Platform::Quit(); }

}  // namespace game
