/*
 * Lays out a row of cheat buttons along the bottom of the canvas and the tool windows that one of
 * them shows and hides. Most buttons come from the `Cheats` table and call a method of the
 * `CheatManager`; the last three are wired by hand.
 */
#include "content/interface/DevelopmentTools.h"

#include "content/characters/hero/Hero.h"
#include "content/interface/kit/Widgets.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugController.h"
#include "game/devtools/InspectedTools.h"
#include "game/devtools/TestComponents.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr Vec2 ButtonSize{100, 36};
constexpr float ButtonPitch = 104;

struct Cheat {
    const char* Name;
    const char* Caption;
    // Called on the scene's manager, so an action has to be a method without arguments.
    void (CheatManager::*Action)();
};

constexpr Cheat Cheats[] = {
    {"AddExperience", "Level", &CheatManager::AddExperience},
    {"AddHealth", "Health", &CheatManager::AddHealth},
    {"ResetStamina", "Stamina", &CheatManager::ResetStamina},
    {"AddMoney", "Money", &CheatManager::AddMoney},
    {"AddGems", "Gems", &CheatManager::AddGems},
    {"GetWeapon", "Weapon", &CheatManager::GetWeapon},
    {"CompleteTask", "Task", &CheatManager::CompleteTask},
    {"Teleport", "Teleport", &CheatManager::Teleport},
};

Ref<ui::Button> AppendButton(Ref<Node> row, const char* name, const char* caption) {
    // The children already in the row give the place, so the first button stands at 0 and the
    // ninth at 832. Anything else added to the row would shift the buttons after it.
    const Vec2 place(ButtonPitch * static_cast<float>(row->ChildCount()), 0);
    return AddButton(row, name, At(anchor::BottomLeft, place, ButtonSize), caption, theme::Plain);
}

/// Hidden until its button is pressed.
Ref<Node> AddToolWindows(const PlayScene& scene) {
    const Ref<Node> tools = scene.Managers->AddChild("Tools");
    tools->SetActive(false);
    const auto helper = tools->AddChild("Hero")->Add<TestsHelper>();
    // Read once, here, so the hero has to exist by now.
    helper->Entity = scene.Hero->Get<HitEntity>();
    helper->WindowPlace = {260, 120};
    tools->AddChild("Catalogue")->Add<TestItemSystem>()->WindowPlace = {540, 120};
    const auto switcher = tools->AddChild("Robot")->Add<PlayerSwitchTest>();
    switcher->NewPlayerPref = RobotHeroTemplate();
    switcher->WindowPlace = {820, 120};
    return tools;
}

}  // namespace

void AddDevelopmentTools(PlayScene& scene) {
    scene.AddManager<DebugController>("DebugController");

    // Over every screen, so that the cursor of the pause screen or the map reaches it.
    const Ref<Node> row = AddArea(scene.Canvas, "CheatPanel", BottomRow(4, ButtonSize.y, 20));
    // The row is made first, because the manager holds it as its panel.
    const auto manager = scene.AddManager<CheatManager>("CheatManager");
    manager->cheatPanel = row;
    for (const Cheat& cheat : Cheats)
        AppendButton(row, cheat.Name, cheat.Caption)->Clicked.Subscribe(manager, cheat.Action);

    // The windows are built once, while the handler is being made, and not at a press. The handler
    // keeps their root and flips it.
    AppendButton(row, "ShowTools", "Tools")->Clicked.Subscribe([tools = AddToolWindows(scene)] {
        tools->SetActive(!tools->ActiveSelf());
    });
    // Nothing is subscribed here; the component is just put on the button's own node.
    AppendButton(row, "LevelReset", "Reload")->GetNode()->Add<LevelReset>();
    const auto wipe = AppendButton(row, "ClearPrefs", "Wipe");
    wipe->Clicked.Subscribe(wipe->GetNode()->Add<ClearPrefsButton>(), &ClearPrefsButton::Click);
}

}  // namespace content
