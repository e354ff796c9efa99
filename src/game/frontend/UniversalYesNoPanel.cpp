/*
 * Asks a yes or no question and runs the action that belongs to the answer. DisplayOffer stores
 * both actions and pauses a running game; YesClick and NoClick pass one of them to Answer, which
 * runs it, undoes the pause and clears the dialog.
 */
#include "game/frontend/UniversalYesNoPanel.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/GameplayUtils.h"

using namespace engine;

namespace game {

Ref<UniversalYesNoPanel> UniversalYesNoPanel::Instance() { return SceneInstance<UniversalYesNoPanel>::Get(); }

void UniversalYesNoPanel::OnCreate() { SceneInstance<UniversalYesNoPanel>::Set(this); }

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message, Action yesAction,
                                       Action noAction, bool disableYesButton) {
    Content->SetActive(true);
    HeaderContent->SetActive(!header.empty());
    HeaderText->Content = header;
    MessageText->Content = message;
    YesButton->Interactable = !disableYesButton;
    currentYesAction = std::move(yesAction);
    currentNoAction = std::move(noAction);
    // A game that was already paused is left alone and timeWasFrozen is not set, so answering does
    // not resume a pause that someone else began.
    if (GameplayUtils::OnPause()) return;
    GameplayUtils::PauseGame();
    timeWasFrozen = true;
}

void UniversalYesNoPanel::Answer(Action action) {
    // An empty action is skipped, so No without a handler just closes the dialog.
    if (action) Guarded("Answering a question", action);
    if (std::exchange(timeWasFrozen, false)) GameplayUtils::ResumeGame();
    Content->SetActive(false);
    currentYesAction = currentNoAction = nullptr;
}

}  // namespace game
