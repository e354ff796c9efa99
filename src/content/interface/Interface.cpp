/*
 * Builds the play scene's interface as a tree of nodes under one root and wires its buttons to the
 * `UIGame` component on that root. `AddInterface` makes the canvas, the panel manager and the
 * `Hud` first, since the controls and the pause and level-end panels are built on them.
 * Full-screen panels open and close through a pair of functions that join the change of panel to
 * pausing and resuming, so a button that shows a panel should go through them.
 */
#include "content/interface/Interface.h"

#include "content/interface/Dialogs.h"
#include "content/interface/hud/ControlLayouts.h"
#include "content/interface/hud/StatusDisplay.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/core/LoadSceneController.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/frontend/menu/LevelSelectManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr int StarCount = 3;

/// Gives the card in the middle of a new full-screen panel.
Ref<Node> AddTitledCard(Ref<Animator> screen, std::string title, Vec2 size) {
    AddSheet(screen->GetNode(), "Shade");
    const Ref<Node> card = AddCard(screen->GetNode(), "Card", At(anchor::Center, {}, size));
    AddLabel(card, "Title", TopRow(30, 90, 40), std::move(title), {.Size = 68, .Bold = true});
    return card;
}

void AddPause(const PlayScene& scene, Ref<UIGame> display) {
    display->PausePanel = AddScreen(scene.Canvas, "PausePanel");
    // As wide as the menu's settings, so that the graphics row fits; the quality can be tried out on the street.
    constexpr float Margin = 70;
    // Of 1100 units, a margin of 70 on either side leaves 960, exactly the width that
    // `AddQualityRow` needs.
    const Ref<Node> card = AddTitledCard(display->PausePanel, "Paused", {1100, 735});
    // The volume rows take 190 units, so from 150 they end at 340, and the quality row follows at
    // 345.
    AddVolumeRows(card, 150, Margin);
    AddQualityRow(card, 345, Margin);
    BindSwitchKey(AddSwitchRow(card, "AutoAimToggle", TopRow(440, 80, Margin), "Auto-aim"), Key::A);

    const auto resume =
        AddButton(card, "ResumeButton", At(anchor::Bottom, {190, 50}, {350, 100}), "Resume", theme::Good);
    // The pause button on the `Hud` has the back key too. As the panel takes the place of the
    // `Hud`, the one key opens it and closes it again.
    BindBackKey(resume->GetNode());
    resume->Clicked.Subscribe([display] { CloseScreen(*display); });
    const auto exit =
        AddButton(card, "ExitButton", At(anchor::Bottom, {-190, 50}, {350, 100}), "Exit to menu", theme::Plain);
    exit->Clicked.Subscribe(display, &UIGame::ExitInMenu);
    BindKeys(exit->GetNode(), {Key::Q});

    const auto pause = AddIconButton(scene.Hud, "PauseButton", At(anchor::TopRight, {-30, -30}, {84, 84}), "pause");
    BindBackKey(pause->GetNode());
    pause->Clicked.Subscribe([display] { OpenScreen(*display, display->PausePanel); });
    display->PauseButton = pause;
}

// The destination settles the look, the key and the menu's state: `Menu` gives Enter and the list
// of levels, and `Game` gives R and leaves the loader's `MenuState` as it is.
void AddLeaveButton(Ref<Node> card, Ref<UIGame> display, std::string name, std::string caption, float x,
                    Constants::Scenes to) {
    const bool toLevels = to == Constants::Scenes::Menu;
    const auto button = AddButton(card, std::move(name), At(anchor::Bottom, {x, 50}, {350, 100}), std::move(caption),
                                  toLevels ? theme::Good : theme::Plain);
    const auto loader = button->GetNode()->Add<LoadSceneController>();
    loader->SceneToLoad = to;
    if (toLevels) loader->MenuState = Constants::MenuState::Levels;
    WhenPressed(button, {toLevels ? Key::Enter : Key::R}, [display, loader] {
        // Both buttons share this handler, so the event is raised for a replay as well as on the
        // way to the menu.
        display->OnExitInMenu.Raise();
        display->Resume();  // The loader waits in game time.
        loader->Load();
    });
}

Ref<Animator> AddLevelEnd(const PlayScene& scene, Ref<UIGame> display, std::string name, std::string title,
                          Sound jingle) {
    const Ref<Animator> screen = AddScreen(scene.Canvas, std::move(name));
    const auto source = screen->GetNode()->Add<AudioSource>();
    source->Clip = Clip(jingle);
    source->Positional = false;
    const Ref<Node> card = AddTitledCard(screen, std::move(title), {860, 520});
    AddLeaveButton(card, display, "RetryButton", "Play again", -190, Constants::Scenes::Game);
    AddLeaveButton(card, display, "LevelsButton", "Levels", 190, Constants::Scenes::Menu);

    const auto stars = screen->GetNode()->Add<WinnerStarsController>();
    for (int star = 0; star < StarCount; ++star) {
        // The offsets are -170, 0 and 170, which leaves 10 units between stars 160 wide. The 1
        // taken off centres a row of three; another `StarCount` needs another offset.
        const Area place = At(anchor::Center, {170 * float(star - 1), 20}, {160, 160});
        const Ref<Node> socket = AddPicture(card, "StarSocket", place, Font::Icon("star"), theme::Plain)->GetNode();
        // The controller gets the bright star and not its socket, from left to right, so a hidden
        // star leaves the plain one in its place.
        stars->Stars.push_back(AddPicture(socket, "Star", Inset(), Font::Icon("star"), theme::Highlight)->GetNode());
    }
    return screen;
}

}  // namespace

void OpenScreen(UIGame& display, Ref<Animator> screen) {
    display.Pause();
    display.PanelManager->OpenPanel(screen);
}

void CloseScreen(UIGame& display) {
    // `FirstOpen` is the screen whose node is the `Hud`, so opening it brings back the display of
    // play.
    display.PanelManager->OpenPanel(display.PanelManager->FirstOpen);
    display.Resume();
}

void AddInterface(PlayScene& scene) {
    const Ref<Node> root = Node::Create("UI");
    const auto display = root->Add<UIGame>();
    scene.Canvas = AddCanvas(root, "Canvas");
    display->PanelManager = scene.Canvas->Add<MenuPanelManager>();
    display->PanelManager->FirstOpen = AddScreen(scene.Canvas, "Game");
    scene.Hud = display->PanelManager->FirstOpen->GetNode();
    // The one screen switched on here. The pause and level-end screens stay as `AddScreen` made
    // them until they are opened.
    scene.Hud->SetActive(true);

    AddControlPanels(scene.Hud);
    AddStatusDisplay(scene);
    AddPause(scene, display);
    display->WinPanel = AddLevelEnd(scene, display, "WinPanel", "Level complete", Sound::Win);
    display->LoosePanel = AddLevelEnd(scene, display, "LoosePanel", "Level failed", Sound::Lose);
    AddSharedDialogs(root);
    scene.AddManager<SkyboxRotate>("SkyboxRotate");
}

}  // namespace content
