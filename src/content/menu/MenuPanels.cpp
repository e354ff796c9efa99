/*
 * Builds the panels that open from the main menu: the training offer, the arena, the levels, the
 * settings and the credits. Each builder starts with AddPage, which makes a screen, a titled card
 * and a way back, then fills the card and returns the screen's animator for the caller to open.
 * The handles in Menu's Start are copied into handlers and components as the panels are built, so
 * they must be set beforehand. The arena and level pages also write ChosenVariant, the choice of
 * what the game scene is to be.
 */
#include "content/menu/MenuPanels.h"

#include "content/interface/Dialogs.h"
#include "content/menu/Levels.h"
#include "content/menu/MenuKit.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/Music.h"
#include "engine/animation/Animator.h"
#include "engine/render/Font.h"
#include "engine/scene/Template.h"
#include "engine/ui/Layout.h"
#include "game/core/quality/QualityManager.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UniversalYesNoPanel.h"
#include "game/frontend/menu/LevelSelectManager.h"
#include "game/npc/arena/ArenaWidgets.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/vehicles/traffic/TrafficSettings.h"
#include "game/world/cutscenes/CreditsManager.h"
#include "game/world/sound/RadioManager.h"
#include "game/world/training/TrainingBase.h"
#include "game/world/training/TrainingFlowManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr float Margin = 70;
constexpr float RowHeight = 80;
constexpr int StarCount = 3;

// One suit of the arena. Emblem is the name of an icon in the font, and Level is the player's
// level that unlocks the suit.
struct ArenaHero {
    const char* Name;
    const char* Emblem;
    Color Suit;
    int Level;
};

/// In the order of the arena's suits.
constexpr ArenaHero ArenaHeroes[] = {
    {"Midnight", "weather-night", palette::Purple, 1},
    {"Solar", "white-balance-sunny", palette::Orange, 3},
    {"Glacier", "weather-snowy", palette::Cyan, 6},
};

// The two halves of a page: Screen is what gets opened, Card is what a builder fills.
struct Page {
    Ref<Animator> Screen;
    Ref<Node> Card;
};

// Makes the frame common to the pages. FirstOpen is read here and not at the click, so the main
// panel must exist before a page is built.
Page AddPage(const Menu& menu, std::string name, std::string title, Vec2 size) {
    const Ref<Animator> screen = AddScreen(menu.Panels, std::move(name));
    const Ref<Node> card = AddTitledCard(screen->GetNode(), std::move(title), size);
    const auto back = AddIconButton(card, "BackButton", At(anchor::TopLeft, {30, -32}, {84, 84}), "arrow-left");
    BindBackKey(back->GetNode());
    // Copies the two handles and not the menu, which is a reference that may be gone by the time
    // of a click.
    back->Clicked.Subscribe([panels = menu.Start.MenuPanelManager, main = menu.Start.MenuPanelManager->FirstOpen] {
        panels->OpenPanel(main);
    });
    return {screen, card};
}

// The caption also names the row. Sliders are put inside it, so other helpers reach the row as the
// parent of a slider's node.
Ref<Node> AddCaptionedRow(Ref<Node> card, float top, const std::string& caption) {
    const Ref<Node> row = AddArea(card, caption + " Row", TopRow(top, RowHeight, Margin));
    AddLabel(row, "Caption", Inset(), caption, {.Size = 38, .Horizontal = ui::Align::Start});
    return row;
}

Ref<ui::Slider> AddSliderRow(Ref<Node> card, float top, std::string name, const std::string& caption, SliderKeys keys,
                             float step = 0) {
    const auto slider = AddSlider(AddCaptionedRow(card, top, caption), std::move(name), SliderTrack(), keys, step);
    slider->WholeNumbers = true;
    return slider;
}

// Builds one suit's tile and returns the parts that HeroChangePanel works with. The index picks
// the suit, the place and the key, and is what SelectHero receives, so it must equal the tile's
// position in Heroes.
HeroChangePanel::Hero AddHeroTile(Ref<Node> card, Ref<HeroChangePanel> choice, int index) {
    const ArenaHero& hero = ArenaHeroes[index];
    // Three tiles stand at -350, 0 and 350, with 30 units between them. A fourth would be centred
    // at 700, beyond the card's half width of 590.
    const Area place = At(anchor::Top, {350 * float(index - 1), -200}, {320, 330});
    const auto tile = MakeCard(AddArea(card, std::string(hero.Name) + "Button", place));
    const Ref<Node> node = tile->GetNode();
    // Index 0 takes the key 1 and index 2 the key 3, which relies on the digit keys being
    // consecutive in the enum.
    WhenPressed(MakeButton(node), {Key(int(Key::Digit1) + index)}, [choice, index] { choice->SelectHero(index); });

    const auto disc = AddPicture(node, "Suit", At(anchor::Top, {0, -30}, {210, 210}), DiscSprite(), hero.Suit);
    AddPicture(disc->GetNode(), "Emblem", Inset(38), Font::Icon(hero.Emblem));
    AddLabel(node, "Name", BottomRow(16, 60), hero.Name, {.Size = 42, .Bold = true});

    // The padlock, the badge and the level are children of this disc, so hiding it hides them too.
    // The inset of -1 makes it a unit larger on each side, so no rim of the suit's colour shows
    // round it.
    const auto lock = AddPicture(disc->GetNode(), "Lock", Inset(-1), DiscSprite(), theme::Inset.WithAlpha(0.88f));
    AddPicture(lock->GetNode(), "Icon", At(anchor::Center, {0, 24}, {90, 90}), Font::Icon("lock"));
    // The player's level, not a level of the list: it carries the player-level badge's own icon.
    AddPicture(lock->GetNode(), "LevelIcon", At(anchor::Bottom, {-54, 38}, {40, 40}), Font::Icon(PlayerLevelIcon),
               theme::Highlight);
    AddLabel(lock->GetNode(), "Level", At(anchor::Bottom, {22, 36}, {112, 44}), fmt::format("Level {}", hero.Level),
             {.Bold = true});
    return {.HeroBackground = tile, .LockImage = lock, .LevelForUnlock = hero.Level};
}

void AddRivalsRow(Ref<Node> card, float top) {
    const auto slider = AddSliderRow(card, top, "RivalsSlider", "Players", {Key::Minus, Key::Plus});
    slider->SetRange(GameplayFlowManager::MinPlayers, GameplayFlowManager::MaxPlayers);
    slider->GetNode()->Add<StartQuantityEnemiesSlider>();
    // Takes its first text from the slider itself, so it must come after the range and the
    // component. Later texts come from the Changed handler below.
    const auto count = AddLabel(slider->GetNode()->Parent(), "Count", At(anchor::Right, {}, {120, RowHeight}),
                                std::to_string(TruncateToInt(slider->Value())), {.Size = 44, .Bold = true});
    slider->Changed.Subscribe([count](float value) { count->Content = std::to_string(TruncateToInt(value)); });
}

/// A figure in the room at the right of a slider's row.
void AddFigure(Ref<ui::Slider> slider, std::function<float()> reading, std::string unit = {}) {
    // Goes into the row, not the slider: the parent of the slider's node is the row that
    // AddCaptionedRow made.
    const auto label = AddLabel(slider->GetNode()->Parent(), "Figure", At(anchor::Right, {}, {140, RowHeight}), {},
                                {.Size = 38, .Horizontal = ui::Align::End, .Bold = true});
    const auto figure = label->GetNode()->Add<ui::Figure>();
    // A function and not a number, so that the figure can be read again later. It need not be the
    // slider's own value: Distance shows the stored one.
    figure->Reading = std::move(reading);
    figure->Unit = std::move(unit);
}

// Describes a level's button without its number or the reason on its lock, which are left empty
// here. LevelSelectManager gets the result as its prefab, and LevelKeys writes the reasons.
Ref<LevelButtonController> LevelButtonTemplate() {
    const auto build = [](Ref<Node> root) {
        SetArea(root, Inset());
        MakeCard(root, theme::Accent);
        const auto level = root->Add<LevelButtonController>();
        level->Button = MakeButton(root);
        level->Button->Clicked.Subscribe(level, &LevelButtonController::SelectLevel);
        level->LevelText = AddLabel(root, "Number", TopRow(14, 110), {}, {.Size = 96, .Bold = true});
        for (int star = 0; star < StarCount; ++star) {
            // Stars stand at -66, 0 and 66, and are 64 wide, so 2 units part them.
            const Area place = At(anchor::Bottom, {66 * float(star - 1), 20}, {64, 64});
            const auto socket = AddPicture(root, "StarSocket", place, Font::Icon("star"), theme::Inset);
            // Stars holds the bright icons and not their sockets, so switching one off leaves the
            // dim socket in view.
            level->Stars.push_back(
                AddPicture(socket->GetNode(), "Star", Inset(), Font::Icon("star"), theme::Highlight)->GetNode());
        }
        // Over the number and the stars, under the title, which lies in a grid of its own above.
        level->LockImage = AddCard(root, "Lock", Inset(), theme::Inset.WithAlpha(0.5f));
        AddPicture(level->LockImage, "Icon", At(anchor::Top, {-86, -40}, {64, 64}), Font::Icon("lock"), theme::Text);
        const Ref<Node> reason = AddCard(level->LockImage, "Reason", BottomRow(14, 74, 14), theme::Inset);
        // LevelKeys finds this label by the name Caption anywhere under the lock, so the name must
        // stay and be the only one there.
        AddLabel(reason, "Caption", Inset(8, 0, 8, 0), {}, {.Size = 32, .Tint = theme::DimText});
    };
    return Template("LevelButton", build)->Get<LevelButtonController>();
}

/// The buttons are made later and know only their numbers, so the titles lie over them in a grid of their own.
Ref<Node> AddLevelGrid(Ref<Node> card, std::string name) {
    // Used for the buttons and for the titles, so their cells coincide; change the measures here
    // and both follow. In the 1200 x 780 card the area is 1060 x 580, and three columns by two
    // rows take 1050 x 570. A seventh level would need a third row, for which there is no room.
    const Ref<Node> node = AddArea(card, std::move(name), Inset(Margin, 150, Margin, 50));
    const auto grid = node->Add<ui::GridLayout>();
    grid->CellSize = {330, 270};
    grid->Spacing = {30, 30};
    grid->Columns = 3;
    grid->Horizontal = ui::Align::Center;
    return node;
}

void AddResetButton(Ref<Node> card, std::string name, const std::string& caption, float x, Color tint, Key key,
                    std::string warning, std::function<void()> reset) {
    const auto button = AddButton(card, std::move(name), At(anchor::Bottom, {x, 50}, {460, 90}), caption, tint);
    // Captures by copy: the caption is only a reference here, and the press comes after this call
    // has ended. The reset is handed to the dialog and not run by the button.
    WhenPressed(button, {key}, [=] { UniversalYesNoPanel::Instance()->DisplayOffer(caption, warning, reset); });
}

/// The level buttons are made when the page first shows, so their keys and the reasons on their locks are given
/// then, by their order. A shut level takes no key: its lock says what opens it.
class LevelKeys final : public Component {
public:
    // Runs once, so the buttons must be children of this node by then, and a lock that opens later
    // would not gain a key here.
    void OnStart() override {
        int number = 0;
        for (const Ref<Node>& node : GetNode()->Children()) {
            const auto level = node->Get<LevelButtonController>();
            // Children that are not level buttons do not count, so the number follows the levels
            // alone.
            if (!level) continue;
            ++number;
            if (level->LockImage && level->LockImage->ActiveSelf()) {
                // The reason names the level before: the lock on level 3 says "Win level 2 first".
                level->LockImage->FindDescendant("Caption")->Get<ui::Text>()->Content =
                    fmt::format("Win level {} first", number - 1);
            } else if (number <= 9) {
                // Level 1 gets the key 1. From the tenth on there is no single digit left, so
                // those levels go without a key.
                BindKeys(node, {Key(int(Key::Digit1) + number - 1)});
            }
        }
    }
};

/// Only for the names of its tunes.
Ref<RadioManager> RadioTemplate() {
    const auto build = [](Ref<Node> root) {
        const auto radio = root->Add<RadioManager>();
        for (const Station& station : RadioStations()) radio->RadioStations.push_back({.AudioClips = station.Tunes});
    };
    return Template("CreditsRadio", build)->Get<RadioManager>();
}

}  // namespace

// Offers the training room before the first game. Both buttons call Load on the
// TrainingRoomSceneController; Train then starts a run through a scene change of its own, while
// Skip goes back to the Play button's handler.
Ref<Animator> AddTrainingOffer(const Menu& menu, Ref<StartGameButton> start) {
    const auto [screen, card] = AddPage(menu, "TrainingPanel", "New in town?", {1000, 480});
    AddLabel(card, "Message", Inset(Margin, 150, Margin, 160), "Learn the ropes in the training room first.",
             {.Size = 42});

    // Outside the panel, which is hidden before the load begins.
    UIElementsForStartingGame training = menu.Start;
    // Only this copy gets the new scene change. The panels stay shared with the normal start, and
    // so does the loading bar, taken from the menu's own controller.
    training.LoadSceneController =
        AddSceneChange(menu.Panels, "TrainingLoader", Constants::Scenes::Game, menu.Start.LoadSceneController->Loader);
    const auto firstStart = training.LoadSceneController->GetNode()->Add<TrainingRoomSceneController>();

    const auto accept = AddButton(card, "TrainButton", At(anchor::Bottom, {210, 50}, {390, 100}), "Train", theme::Good);
    // Takes the handles by value, as the local ones end with this call. ChosenVariant is not
    // touched: the Play button's handler has set it to the city before this offer can open from
    // there.
    WhenPressed(accept, {Key::Enter}, [firstStart, training] {
        firstStart->Load();
        training.StartRun();
    });
    const auto skip =
        AddButton(card, "SkipTrainingButton", At(anchor::Bottom, {-210, 50}, {390, 100}), "Skip", theme::Plain);
    WhenPressed(skip, {Key::S}, [firstStart, start] {
        firstStart->Load();  // It notes the first start, so the offer does not come again.
        start->OnClick();
    });
    return screen;
}

// Fills the arena page. From the top of the card, the tiles take 200 to 530, the players' row 565
// to 645 and the button 680 to 780, so a change to one height moves into the next.
Ref<Animator> AddHeroPanel(const Menu& menu) {
    const auto [screen, card] = AddPage(menu, "HeroPanel", "Arena", {1180, 830});
    AddLabel(card, "Hint", TopRow(122, 50, Margin), "Pick a suit, drop in, and be the last one standing.",
             {.Tint = theme::DimText});

    const auto choice = screen->GetNode()->Add<HeroChangePanel>();
    // The panel keeps its own copy of the launch handles; its StartGame is what the button below
    // calls.
    choice->ElementsForStartingGame = menu.Start;
    choice->SelectedColor = theme::Accent;
    choice->UnselectedColor = theme::Plain;
    choice->LockColor = theme::Inset;
    for (int index = 0; index < std::ssize(ArenaHeroes); ++index) {
        choice->Heroes.push_back(AddHeroTile(card, choice, index));
    }
    AddRivalsRow(card, 565);

    const auto play = AddButton(card, "DropInButton", At(anchor::Bottom, {0, 50}, {420, 100}), "Drop in", theme::Good);
    WhenPressed(play, {Key::Enter}, [choice] {
        // The variant has to be written before StartGame, or the scene could be built for an
        // earlier choice.
        ChosenVariant() = PlayScene::Variant::Arena;
        choice->StartGame();
    });
    return screen;
}

Ref<Animator> AddLevelPanel(const Menu& menu) {
    const auto [screen, card] = AddPage(menu, "LevelPanel", "Levels", {1200, 780});
    const Ref<Node> grid = AddLevelGrid(card, "Levels");
    // The list and LevelKeys share the grid's node, because LevelKeys looks for the buttons among
    // that node's children.
    const auto list = grid->Add<LevelSelectManager>();
    grid->Add<LevelKeys>();
    list->MenuPanelManager = menu.Start.MenuPanelManager;
    list->LoadingPanel = menu.Start.LoadingPanelAnimator;
    list->LevelButtonPrefab = LevelButtonTemplate();
    list->LevelsCount = LevelCount;
    // The number is ignored, as only the kind of game is set here. AddLevel takes the level itself
    // from the application's CurrentLevel.
    list->LevelChosen.Subscribe([](int) { ChosenVariant() = PlayScene::Variant::Level; });

    // Made after the grid of buttons, so that the titles lie on top of them.
    const Ref<Node> titles = AddLevelGrid(card, "Titles");
    for (int level = 1; level <= LevelCount; ++level) {
        // Each title sits in an empty cell with the place of its button. It runs from 124 to 174
        // units down, between the number, which ends at 124, and the stars, which start at 186.
        AddLabel(AddArea(titles, "Cell"), "Title", TopRow(124, 50, 14), LevelTitle(level), {.Bold = true});
    }
    return screen;
}

// Stacks the settings' rows by fixed offsets from the card's top. The last row ends at 710, and
// the reset buttons start at 905 - 140 = 765.
Ref<Animator> AddSettingsPanel(const Menu& menu) {
    const auto [screen, card] = AddPage(menu, "SettingsPanel", "Settings", {1100, 905});
    AddVolumeRows(card, 150, Margin);
    AddQualityRow(card, 345, Margin);

    // The digits go on from the quality's four.
    constexpr float DistanceStep = 50;  // Metres.
    const auto distance =
        AddSliderRow(card, 440, "DistanceSlider", "Distance", {Key::Digit5, Key::Digit6}, DistanceStep);
    distance->Changed.Subscribe(distance->GetNode()->Add<QualitySlider>(), &QualitySlider::ChangeValue);
    // The stored distance, as the lowest level's lies below the slider's range.
    AddFigure(
        distance, [] { return float(QualityManager::FarClipPlane()); }, " m");
    const auto traffic = AddSliderRow(card, 535, "TrafficSlider", "Traffic", {Key::Digit7, Key::Digit8});
    traffic->SetRange(QualityManager::MinCap, QualityManager::MaxCap);
    const auto density = traffic->GetNode()->Add<TrafficSlider>();
    // The component is a separate step from the slider: it hears of each change, while the figure
    // beside the track reads the slider directly.
    traffic->Changed.Subscribe(density, &TrafficSlider::ChangeDensity);
    AddFigure(traffic, [traffic] { return traffic->Value(); });
    // On the dimmed track, right of its knob, which rests at the low end. The track is thinner than a line of it, so
    // it keeps its size, lest it shrink past reading on a small screen.
    constexpr float KnobRoom = 40;
    const auto note = AddLabel(traffic->GetNode()->Parent(), "LowestLevelNote",
                               Inset(220 + SliderEndRoom + KnobRoom, 28, 150 + SliderEndRoom, 28),
                               fmt::format("Low graphics keeps it at {}", QualityManager::MinCap),
                               {.Size = 30, .Horizontal = ui::Align::Start, .Tint = theme::Text});
    // The insets of 28 leave 24 of the row's 80 units for text of size 30, so fitting the text to
    // its area would shrink it.
    note->ShrinksToFit = false;
    // Handed over as a node, so that TrafficSlider can show or hide the whole note.
    density->LowestLevelNote = note->GetNode();
    const Ref<Node> hints = AddSwitchRow(card, "TrainingToggle", TopRow(630, 80, Margin), "Training hints")->GetNode();
    hints->Add<TrainingToggle>();
    BindSwitchKey(hints->Get<ui::Toggle>(), Key::T);

    const auto panels = menu.Start.MenuPanelManager;
    // The two buttons are centred at -250 and 250 and are 460 wide, which leaves 40 units between
    // them. They differ in what they call: ResetSaves here, HardResetSaves in the next.
    AddResetButton(card, "ResetButton", "Reset run", -250, theme::Plain, Key::R,
                   "Quests and all that money bought will be lost.", [panels] { panels->ResetSaves(); });
    AddResetButton(card, "HardResetButton", "Reset everything", 250, theme::Bad, Key::X,
                   "Money, level, upgrades and achievements will be lost too.", [panels] { panels->HardResetSaves(); });
    return screen;
}

Ref<Animator> AddCreditsPanel(const Menu& menu) {
    const auto [screen, card] = AddPage(menu, "CreditsPanel", "Credits", {1000, 810});
    const auto support = AddButton(card, "SupportButton", At(anchor::Bottom, {0, 30}, {640, 80}),
                                   "Support us: watch an ad", theme::Plain);
    // The component that shows the ad sits on the button's own node.
    WhenPressed(support, {Key::Enter}, support->GetNode()->Add<RewardedAds>(), &RewardedAds::Click);

    const Ref<Node> roll = AddArea(card, "Roll", Inset(Margin, 140, Margin, 130));
    // Cuts off lines outside the roll, so that they appear and vanish at its edges.
    roll->Add<ui::ClipArea>();
    // Heights count from the roll's bottom edge. A line is 60 high, so at -60 it is just hidden
    // below. The roll is 810 - 140 - 130 = 540 high, so at 600 a line is wholly past the top.
    const auto lineAt = [](float y) { return At(anchor::Bottom, {0, y}, {860, 60}); };

    const auto credits = roll->Add<CreditsManager>();
    // An entry of a single space is a blank line between two groups.
    credits->CreditsLines = {"CAPESIDE",   " ",    "Code, models and sound:", "The Capeside team", " ",
                             "Typefaces:", "Play", "Material Design Icons"};
    credits->ScrollSpeed = 2.5f;
    credits->CreditsPanel = roll;
    // This area and the next draw nothing; they only mark where lines begin and end their way.
    credits->StartTextPosition = AddArea(roll, "Start", lineAt(-60))->Get<ui::Rect>();
    credits->EndTextPosition = AddArea(roll, "End", lineAt(600))->Get<ui::Rect>();
    credits->TextSample = AddLabel(roll, "Line", lineAt(0), {}, {.Size = 42})->GetNode()->Get<ui::Rect>();
    // The sample is there to give the lines their look and size, and must not show as a line
    // itself.
    credits->TextSample->GetNode()->SetActive(false);
    credits->RadioManagerPrefub = RadioTemplate();
    return screen;
}

}  // namespace content
