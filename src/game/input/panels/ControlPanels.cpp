/*
 * Turns on-screen widgets on and off as their panel opens and closes. The seated panels handle
 * their own widgets and then call the shared base, which shows the get-out button after a delay
 * and hides it on closing. Several panels register themselves on creation, which is what their
 * Instance lookups rely on.
 */
#include "game/input/panels/ControlPanels.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "game/input/widgets/Buttons.h"
#include "game/input/widgets/LookPads.h"

using namespace engine;

namespace game {

Ref<Animator> ControlPanel::GetPanelAnimator() const { return GetNode()->Get<Animator>(); }

void SubPanelsController::OnOpen(int index) {
    // The first test also covers an empty list: index 0 equals the starting index, and any other
    // is out of range, so the lookup below never runs without a panel. Asking for the open
    // sub-panel again does not repeat its OnOpen.
    if (index == currentPanelIndex || index < 0 || index >= std::ssize(ControlPanels)) return;
    const Ref<Node> leaving = ControlPanels[currentPanelIndex];
    leaving->SetActive(false);
    if (const auto panel = leaving->Get<ControlPanel>()) panel->OnClose();
    ControlPanels[index]->SetActive(true);
    if (const auto panel = ControlPanels[index]->Get<ControlPanel>()) panel->OnOpen();
    currentPanelIndex = index;
}

void AimingWidgets::SetWidgetsOpen(bool open) const {
    AimJoystick->SetEnabled(false);
    RotatePad->SetEnabled(open);
    MoveJoystick->SetEnabled(open);
}

void CarControlPanel::EnableSticks(bool on) {
    // Sticks on inactive child nodes are switched too, so they are already in the right state when
    // their node is shown.
    for (const Ref<ThumbWidget>& stick : GetNode()->GetAllInChildren<ThumbWidget>(Inactive::Include))
        stick->SetEnabled(on);
}

void SeatedControlPanel::OnOpen() {
    // The button appears once the get-in time has passed; with the helicopter's default of 5, that
    // is five seconds after opening.
    CallAfter(GetInAnimationLength, [this] { DefferedGetOutButtonActivate(); });
}

void SeatedControlPanel::OnClose() { GetOutButton->SetActive(false); }
void SeatedControlPanel::DefferedGetOutButtonActivate() { GetOutButton->SetActive(true); }

void BikeControlPanel::OnOpen() {
    EnableWidgets(true);
    SeatedControlPanel::OnOpen();
}

void BikeControlPanel::OnClose() {
    EnableWidgets(false);
    SeatedControlPanel::OnClose();
}

void BikeControlPanel::EnableWidgets(bool on) {
    for (const Ref<Joystick>& stick : Joysticks) stick->SetEnabled(on);
    ButtonManager->SetEnabled(on);
}

Ref<TankControlPanel> TankControlPanel::Instance() {
    return SceneInstance<TankControlPanel>::Require("TankControlPanel");
}
void TankControlPanel::OnCreate() { SceneInstance<TankControlPanel>::Set(this); }

Ref<HelicopterControlPanel> HelicopterControlPanel::Instance() {
    return SceneInstance<HelicopterControlPanel>::Require("HelicopterControlPanel");
}
void HelicopterControlPanel::OnCreate() { SceneInstance<HelicopterControlPanel>::Set(this); }

void HelicopterControlPanel::OnOpen() {
    // The base only schedules the button to be shown and does not hide it first, so a button left
    // active would otherwise be visible during the whole delay.
    GetOutButton->SetActive(false);
    SetWidgetsOpen(true);
    SeatedControlPanel::OnOpen();
}

void HelicopterControlPanel::OnClose() {
    SetWidgetsOpen(false);
    SeatedControlPanel::OnClose();
}

Ref<MechControlPanel> MechControlPanel::Instance() {
    return SceneInstance<MechControlPanel>::Require("MechControlPanel");
}
void MechControlPanel::OnCreate() { SceneInstance<MechControlPanel>::Set(this); }

// Opening the panel does not show these two buttons and closing hides them, so this has to be
// called again after each opening that needs them.
void MechControlPanel::EnableToSideRotationButtons() {
    RotateLeft->SetActive(true);
    RotateRight->SetActive(true);
}

void MechControlPanel::OnOpen() {
    SetWidgetsOpen(true);
    SeatedControlPanel::OnOpen();
}

void MechControlPanel::OnClose() {
    SetWidgetsOpen(false);
    SeatedControlPanel::OnClose();
    RotateLeft->SetActive(false);
    RotateRight->SetActive(false);
}

Ref<ParachuteControlPanel> ParachuteControlPanel::Instance() {
    return SceneInstance<ParachuteControlPanel>::Require("Parachute Panel");
}
void ParachuteControlPanel::OnCreate() { SceneInstance<ParachuteControlPanel>::Set(this); }

void ParachuteControlPanel::SetOpen(bool open) {
    RotatePad->SetEnabled(open);
    MoveJoystick->SetEnabled(open);
}

Ref<DropShipControlPanel> DropShipControlPanel::Instance() {
    return SceneInstance<DropShipControlPanel>::Require("DropShip Panel");
}
void DropShipControlPanel::OnCreate() { SceneInstance<DropShipControlPanel>::Set(this); }

void DropShipControlPanel::SetOpen(bool open) {
    RotatePad->SetEnabled(open);
    // There is no delay here, unlike in the seated panels: the button follows the panel at once.
    GetOutButton->SetActive(open);
}

}  // namespace game
