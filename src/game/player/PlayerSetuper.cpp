/*
 * Connects a hero to the parts of the scene that outlive him: camera, map, upgrade panels and
 * on-screen controls. SetUpUI first copies the widget references from the default hero and then
 * decides which buttons to show, from the new hero's powers and the control panels on which he can
 * transform. Controls that are not found are passed over, so a scene may lack some of them.
 */
#include "game/player/PlayerSetuper.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "game/combat/powers/SuperKick.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/frontend/UIGame.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {
constexpr char OnGroundControls[] = "Canvas/Game/Controls/Character/OnGroundControls";
constexpr ControlsType PanelsWithTransformation[] = {ControlsType::Moto, ControlsType::Car, ControlsType::Copter,
                                                     ControlsType::Mech, ControlsType::Tank};

Ref<Node> OrDisplayRoot(Ref<Node> uiRoot) { return uiRoot ? uiRoot : UIGame::Instance()->GetNode(); }

void Show(Ref<Node> control, bool shown) {
    if (control) control->SetActive(shown);
}

void ShowChild(Ref<Node> panel, std::string_view name, bool shown) {
    if (panel) Show(panel->Find(name), shown);
}

// A hero spawned from a template has no links to widgets that live in the scene, so they are
// copied from the default hero. Both helpers need their weapon, animation and player references
// filled in.
void HandOverWidgets(PlayerSetuperHelper& to, const PlayerSetuperHelper& from) {
    to.WeaponController->AmmoText = from.WeaponController->AmmoText;
    to.WeaponController->WeaponImage = from.WeaponController->WeaponImage;
    to.AnimationController->SprintButton = from.AnimationController->SprintButton;
    to.AnimationController->ShootRopeButtons = from.AnimationController->ShootRopeButtons;
    to.AnimationController->FlyInputs = from.AnimationController->FlyInputs;
    to.PlayerScript->Health.StatDisplay = from.PlayerScript->Health.StatDisplay;
    to.PlayerScript->stats.stamina.StatDisplay = from.PlayerScript->stats.stamina.StatDisplay;

    // Inactive nodes are included because the default hero is switched off while another one is in
    // play, and his kick would otherwise be missed.
    const auto kick = to.GetNode()->GetInChildren<SuperKick>(Inactive::Include);
    const auto wiredKick = from.GetNode()->GetInChildren<SuperKick>(Inactive::Include);
    if (kick && wiredKick) kick->SuperKickButton = wiredKick->SuperKickButton;
}
}  // namespace

void PlayerSetuper::SetUpManagers(Ref<PlayerSetuperHelper> hero, Ref<Node> uiRoot) {
    hero_camera::Follow(hero->GetNode());
    if (const auto map = SceneInstance<MiniMap>::Get()) map->Target = hero->GetNode();
    if (const auto helper = OrDisplayRoot(uiRoot)->Get<UISetUpHelper>())
        UpgradeManager::Instance()->Panels = helper->Panels;
}

void PlayerSetuper::SetUpUI(Ref<PlayerSetuperHelper> hero, Ref<PlayerSetuperHelper> defaultHero, Ref<Node> uiRoot) {
    HandOverWidgets(*hero, *defaultHero);
    const AnimationController& locomotion = *hero->AnimationController;
    // Reads the buttons that were just handed over, so it must follow HandOverWidgets. A power
    // needs both the helper's flag and the locomotion's own switch.
    for (const Ref<Node>& button : locomotion.ShootRopeButtons) Show(button, hero->Rope && locomotion.useRope);
    for (const Ref<Node>& button : locomotion.FlyInputs) Show(button, hero->SuperFly && locomotion.UseSuperFly);

    // A transformer changes form where others get in and out.
    const auto& transformsOn = hero->TransformationControlsPanels;
    const Ref<Node> onGround = OrDisplayRoot(uiRoot)->Find(OnGroundControls);
    ShowChild(onGround, "Transformation", !transformsOn.empty());
    ShowChild(onGround, "GetInButton", transformsOn.empty());
    // With only Car in the list, the car panel shows the transformation button and the other four
    // do not, while all five lose their exit button. With an empty list, no panel shows a
    // transformation button and each keeps its exit button.
    for (const ControlsType type : PanelsWithTransformation) {
        const Ref<Node> panel = ControlsPanelManager::Instance()->GetControlPanel(type);
        ShowChild(panel, "Transformation", Contains(transformsOn, type));
        ShowChild(panel, "GetOutButton", transformsOn.empty());
    }
}

}  // namespace game
