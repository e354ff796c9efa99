/*
 * Builds the main menu: services, a posed hero in the city as a live backdrop, the main panel with
 * its buttons, and above it the privacy reminder and shared dialogs. BuildMenuScene first gathers
 * the panel manager, scene change and loading panel in a Menu, then passes it to FillMainPanel,
 * which builds the other panels and ties each to a button. Handles are copied from that Menu while
 * the panels are built, so it must be complete by then. The play button sets ChosenVariant and
 * leaves the rest to StartGameButton.
 */
#include "content/characters/Figure.h"
#include "content/characters/Graphs.h"
#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/interface/Dialogs.h"
#include "content/menu/Ads.h"
#include "content/menu/FrontScenes.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/SceneSound.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/base/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/Rect.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/core/quality/QualityManager.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/Analytics.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/consent/PrivacyPolicyManager.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/frontend/hud/PlayerInfoDisplays.h"
#include "game/frontend/menu/FollowUs.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

// Places the column of buttons and the logo, and also the reminder, which is set to the right of
// that column.
constexpr float Margin = 110;
constexpr float MainButtonWidth = 500;
constexpr float BackdropDistance = 330;  // Metres.
constexpr int ReminderOrder = 40;

void AddServices() {
    // These outlive the scene, so each has a root of its own.
    Node::Create("PlayerInfoManager")->Add<PlayerInfoManager>();
    Node::Create("Analytics")->Add<BaseAnalyticsManager>();
    AddAdsController();
    AddMusicPlayer();

    // The managers below share this one root, unlike the services above.
    const Ref<Node> managers = Node::Create("Managers");
    managers->AddChild("GameManager")->Add<GameManager>();
    managers->AddChild("QualityManager")->Add<QualityManager>();
    managers->AddChild("SkyboxRotate")->Add<SkyboxRotate>();
}

void AddPosingHero(const city::Site& site) {
    const Ref<Node> hero = Node::Create("Hero");
    hero->SetPosition(site.Position);
    // Turned 25 degrees away from the start's direction, so the hero does not face the camera
    // squarely.
    hero->SetEuler({0, site.Yaw + 25, 0});
    AddHeroFigure(hero)->Add<Animator>(QuietGraph());
}

/// The hero on the plaza. A camera of its own draws it, as the director's obeys a view distance that may be very short.
void AddBackdrop() {
    AddCityScenery(Node::Create("World"));
    const city::Site site = city::HeroStart();
    AddPosingHero(site);
    // The camera stands 3 metres ahead of the hero and looks at a point 0.45 metres beside him.
    // Aiming past him is what moves him off the middle of the picture.
    const Vec3 besideHero = site.At({0.45f, 1.2f, 0});
    const Ref<Node> director = AddStillCamera(site.At({0.4f, 0.9f, 3}), besideHero);
    director->LookAt(besideHero);
    // This camera stays but draws nothing: it has no layers and clears nothing. The one below does
    // the drawing.
    const auto blind = director->GetInChildren<Camera>();
    blind->Layers = {};
    blind->Clears = Camera::Backdrop::None;

    // A child of the director, so it shares its place and aim without any code to keep them
    // together.
    const auto camera = director->AddChild("BackdropCamera")->Add<Camera>();
    camera->FarClip = BackdropDistance;
    camera->Fogged = false;
    // One above the director's camera, whatever order that one has.
    camera->Order = blind->Order + 1;
}

// The sheet is opaque and comes first, so it hides the menu while the logo and the caption lie on
// top of it.
Ref<Animator> AddLoadingPanel(Ref<Node> canvas) {
    const Ref<Animator> screen = AddScreen(canvas, "LoadingPanel");
    AddDuskSheet(screen->GetNode());
    AddLogo(screen->GetNode(), anchor::Center, {});
    AddLabel(screen->GetNode(), "Caption", At(anchor::Center, {0, -150}, {600, 60}), "Loading...", {.Size = 44});
    return screen;
}

Ref<ui::Button> AddMainButton(Ref<Node> main, int row, std::string name, std::string caption, const char* icon, Key key,
                              Color tint = theme::Panel, float taller = 0) {
    // Rows are 112 units apart and 100 high, which leaves gaps of 12: row 0 is centred at 190, row
    // 5 at -370. Half of any extra height is added to the centre, so the bottom edge stays put.
    // With 26 more, row 0 is centred at 203, 126 high, and still ends at 140.
    const Ref<Node> card =
        AddCard(main, std::move(name),
                At(anchor::Left, {Margin, 190 - 112 * float(row) + taller / 2}, {MainButtonWidth, 100 + taller}), tint);
    AddPicture(card, "Icon", At(anchor::Left, {28, 0}, {56, 56}), Font::Icon(icon), theme::Text);
    AddLabel(card, "Caption", Inset(112, 0, 20, 0), std::move(caption),
             {.Size = 44, .Horizontal = ui::Align::Start, .Bold = true});
    BindKeys(card, {key});
    return MakeButton(card);
}

// The plate's right edge lies this far in from the panel's right edge; the plate takes the name of
// its value.
void AddValuePlate(Ref<Node> main, PlayerInfoType value, const char* icon, Color color, float right, float width) {
    const Ref<Node> plate = AddCard(main, EnumName(value), At(anchor::TopRight, {-right, -50}, {width, 68}));
    AddPicture(plate, "Icon", At(anchor::Left, {16, 0}, {42, 42}), Font::Icon(icon), color);
    const auto display = plate->Add<PlayerIntInfoDisplay>();
    display->InfoType = value;
    // Only the level needs a word before its number; the others are told apart by their icons.
    if (value == PlayerInfoType::LvL) display->BeforeText = "Level ";
    display->TextLink =
        AddLabel(plate, "Value", Inset(66, 0, 20, 0), {}, {.Size = 34, .Horizontal = ui::Align::End, .Bold = true});
}

void AddFollowUs(Ref<Node> main) {
    const Ref<Node> card = AddCard(main, "FollowUs", At(anchor::BottomRight, {-50, 40}, {560, 96}));
    const auto follow = card->Add<FollowUs>();
    // Starts empty and belongs to the FollowUs component. The right inset of 184 clears the two
    // buttons, which reach 98 + 72 = 170 units in from the edge.
    follow->bonusText = AddLabel(card, "Text", Inset(24, 8, 184, 8), {}, {.Size = 28});
    const auto first =
        AddIconButton(card, "FirstPageButton", At(anchor::Right, {-98, 0}, {72, 72}), "forum", theme::Accent);
    WhenPressed(first, {Key::F}, follow, &FollowUs::openVkPage);
    const auto second = AddIconButton(card, "SecondPageButton", At(anchor::Right, {-14, 0}, {72, 72}),
                                      "account-multiple", theme::Accent);
    WhenPressed(second, {Key::G}, follow, &FollowUs::openFBPage);
}

// Fills the panel that opens first and builds the others. FirstOpen and the rest of Start must be
// set before this call.
void FillMainPanel(const Menu& menu) {
    const auto panels = menu.Start.MenuPanelManager;
    const Ref<Node> main = panels->FirstOpen->GetNode();
    AddLogo(main, anchor::Left, {Margin - 10, 370});
    // Each plate starts 16 units beyond the one to its right: gems end at 50 + 180 = 230 and money
    // starts at 246, money ends at 496 and the level starts at 512.
    AddValuePlate(main, PlayerInfoType::LvL, PlayerLevelIcon, theme::Highlight, 512, 230);
    AddValuePlate(main, PlayerInfoType::Money, "cash", theme::Good, 246, 250);
    AddValuePlate(main, PlayerInfoType::Gems, "diamond", palette::Cyan, 50, 180);
    AddFollowUs(main);

    // Each start of play clears the run, so the button says what that costs: beside its caption, above the key's cap
    // in the corner, which grows there. The button stands taller than the rest, upward, so that two lines of it keep
    // their size on a small screen.
    constexpr float PlayTaller = 26;
    const auto play = AddMainButton(main, 0, "StartButton", "Play", "play", Key::Enter, theme::Good, PlayTaller);
    // Widens the caption's right inset from 20 to 260, which makes room for the note.
    SetArea(play->GetNode()->Find("Caption"), Inset(112, 0, 260, 0));
    AddLabel(play->GetNode(), "Note", Inset(236, 8, 16, 42), "Items bought with money reset",
             {.Size = 28, .Horizontal = ui::Align::Start, .Tint = theme::Text.WithAlpha(0.85f)});
    const auto start = play->GetNode()->Add<StartGameButton>();
    // Assigns only the base part, the handles shared by all ways to start a game. The button's own
    // fields keep their values, and the training panel is set next.
    static_cast<UIElementsForStartingGame&>(*start) = menu.Start;
    // The two refer to each other: the button holds the offer's animator, and the offer's Skip
    // calls the button's OnClick. So the component is made first.
    start->TrainingPanelAnimator = AddTrainingOffer(menu, start);
    play->Clicked.Subscribe([start] {
        // Must come before OnClick, since an earlier choice of arena or level would otherwise
        // still stand.
        ChosenVariant() = PlayScene::Variant::City;
        start->OnClick();
    });

    const auto opens = [&](Ref<ui::Button> button, Ref<Animator> panel) {
        // The inner handler copies its handles because it outlives this function; the outer one
        // may refer to locals, as it is used only here.
        button->Clicked.Subscribe([panels, panel] { panels->OpenPanel(panel); });
    };
    const auto preset = panels->GetNode()->Add<MenuPreSetter>();
    preset->MenuPanelManager = panels;
    // Kept in the preset as well as behind the button, so both open the same panel.
    preset->LevelsPanel = AddLevelPanel(menu);
    opens(AddMainButton(main, 1, "LevelsButton", "Levels", "flag-checkered", Key::L), preset->LevelsPanel);
    opens(AddMainButton(main, 2, "ArenaButton", "Arena", "trophy", Key::A), AddHeroPanel(menu));
    opens(AddMainButton(main, 3, "SettingsButton", "Settings", "settings", Key::S), AddSettingsPanel(menu));
    opens(AddMainButton(main, 4, "CreditsButton", "Credits", "heart", Key::C), AddCreditsPanel(menu));
    AddMainButton(main, 5, "QuitButton", "Quit", "power", Key::Q)
        ->Clicked.Subscribe(panels, &MenuPanelManager::ExitApplication);
}

void AddPrivacyReminder(Ref<Node> root) {
    // A canvas of its own with a fixed order, apart from the menu's canvas.
    const Ref<Node> sheet = AddSheet(AddCanvas(root, "Reminder", ReminderOrder), "PrivacyReminder")->GetNode();
    const auto reminder = sheet->Add<PrivacyViewController>();
    // The group is on the sheet and not the card, so its alpha covers the whole reminder.
    reminder->CanvasGroup = sheet->Add<ui::Group>();
    reminder->Link = ShippedPrivacyPolicyLink();
    reminder->AcceptSound = Clip(Sound::Accept);

    // Right of the menu's buttons: over them, its edge cut through some, and their key caps peeked out from under it.
    constexpr Vec2 Size{1000, 480};
    const Ref<Node> card = AddTitledCard(sheet, "Your privacy", Size);
    // Replaces the centred place that AddTitledCard gave. The left edge comes to 110 + 500 + 55 =
    // 665, which is 55 units past the main buttons.
    SetArea(card, At(anchor::Left, {Margin + MainButtonWidth + Margin / 2, 0}, Size));
    AddLabel(card, "Message", Inset(70, 130, 70, 170),
             "Your progress stays on this device. Please confirm that you have read the privacy policy.", {.Size = 40});
    const auto confirm =
        AddButton(card, "ConfirmButton", At(anchor::Bottom, {210, 50}, {390, 100}), "Confirm", theme::Good);
    WhenPressed(confirm, {Key::Enter}, reminder, &PrivacyViewController::Confirm);
    const auto policy =
        AddButton(card, "PolicyButton", At(anchor::Bottom, {-210, 50}, {390, 100}), "Privacy policy", theme::Plain);
    WhenPressed(policy, {Key::P}, reminder, &PrivacyViewController::OpenLink);
}

}  // namespace

// Creates things in the order they need each other: the panels' parent, the manager with its first
// panel, the launch handles, then the contents. The reminder and the dialogs follow on the same
// root.
void BuildMenuScene() {
    AddServices();
    AddBackdrop();

    const Ref<Node> root = Node::Create("UI");
    const Ref<Node> canvas = AddCanvas(root, "Canvas");
    // Start is empty at first because its parts need the canvas and the Panels area, which have to
    // exist before it.
    Menu menu{.Panels = AddArea(canvas, "Panels"), .Start = {}};
    const auto panels = canvas->Add<MenuPanelManager>();
    // Set before FillMainPanel, since the back buttons of the other pages capture this panel when
    // they are made.
    panels->FirstOpen = AddScreen(menu.Panels, "MainPanel");
    menu.Start = {
        .Background = AddMenuBanner(canvas, menu.Panels),
        .LoadSceneController = AddSceneChange(root, "GameLoader", Constants::Scenes::Game, AddLoadingBar(root)),
        .MenuPanelManager = panels,
        .LoadingPanelAnimator = AddLoadingPanel(canvas)};
    FillMainPanel(menu);
    AddPrivacyReminder(root);
    AddSharedDialogs(root);
    // Uses both lookups at once, so the canvas must have its AdsManager and the root its
    // WaitingPanel by now. Keep this below the calls that build the interface.
    canvas->Get<AdsManager>()->RaisedOverBanner = root->FindDescendant("WaitingPanel")->Get<ui::Rect>();

    // Given no loading bar, so this change of scene is a direct one. The detecting component sits
    // on the same node and also gets the panel manager.
    const auto firstRun = AddSceneChange(root, "BenchmarkLoader", Constants::Scenes::PerformanceDetecting);
    firstRun->GetNode()->Add<PerformanceDetectingManager>()->MenuPanelManager = panels;
}

}  // namespace content
