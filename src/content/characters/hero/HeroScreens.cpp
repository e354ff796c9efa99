/*
 * Builds two full-screen panels on the scene's canvas and wires them to their managers. The death
 * panel only hands its pieces to PlayerDieManager, which fades them. The upgrade screen is laid
 * out from data: one tab for each entry of Tabs, and in it one row for each of HeroUpgrades that
 * names the tab's panel. Places and keys come from counting what has been added so far, so the
 * order of adding decides both.
 */
#include "content/characters/hero/HeroScreens.h"

#include <array>

#include "content/characters/hero/HeroStats.h"
#include "content/interface/Interface.h"
#include "content/interface/hud/Shortcuts.h"
#include "content/interface/kit/Widgets.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/frontend/hud/PlayerInfoDisplays.h"
#include "game/player/PlayerDieManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

struct Tab {
    PanelsList Panel;
    const char* Name;
};

// The order sets a tab's place from the top and its digit key, and the first entry is the one
// shown at the start.
constexpr Tab Tabs[] = {
    {PanelsList::Personage, "Body"}, {PanelsList::MeleeWeapon, "Melee"}, {PanelsList::RangeWeapon, "Firearms"},
    {PanelsList::Fly, "Flight"},     {PanelsList::Car, "Driving"},       {PanelsList::Defence, "Defence"},
};

// A tab is 14 shorter than its pitch. The sixth starts at 150 + 5 * 96 = 630 and ends at 712,
// inside the card's 830.
constexpr float TabPitch = 96;
// A row is 160 high with a gap of 20, so three rows take 540 of the page.
constexpr float RowPitch = 180;

// The number of rows already on the page gives the new one its place: 0, 180, then 360 from the
// top.
void AddUpgradeRow(Ref<Node> page, const Upgrade& upgrade) {
    const Ref<Node> row = AddCard(page, EnumName(upgrade.Stat),
                                  TopRow(RowPitch * float(page->ChildCount()), RowPitch - 20), theme::Inset);
    AddLabel(row, "Name", At(anchor::TopLeft, {36, -18}, {600, 60}), upgrade.Name,
             {.Size = 42, .Horizontal = ui::Align::Start, .Bold = true});

    const auto element = row->Add<UpgradeElement>();
    element->panel = upgrade.Panel;
    element->stat = upgrade.Stat;
    element->progressBar = AddGauge(row, "Points", At(anchor::BottomLeft, {36, 34}, {700, 30}), theme::Highlight);
    element->progressBar->GetNode()->Get<ui::Image>()->Tint = colors::Black.WithAlpha(0.45f);
    element->progressBar->SetRange(0, UpgradeManager::MaxPointsPerStat);
    // Notches part the ranks, with none at either end. With five ranks they sit at 0.2, 0.4, 0.6
    // and 0.8 of the gauge.
    for (int point = 1; point < UpgradeManager::MaxPointsPerStat; ++point) {
        const Vec2 along{float(point) / UpgradeManager::MaxPointsPerStat, 0.5f};
        AddPicture(element->progressBar->GetNode(), "Notch", {along, along, anchor::Center, {-4, -15}, {4, 15}}, {},
                   theme::Panel);
    }
    element->clickSound = row->Add<AudioSource>();
    element->clickSound->Clip = Clip(Sound::Purchase);
    element->clickSound->Positional = false;

    const auto button = AddButton(row, "UpgradeButton", At(anchor::Right, {-30, 0}, {104, 104}), "", theme::Good);
    element->ButtonImage = AddPicture(button->GetNode(), "Plus", Inset(14), Font::Icon("plus"));
    button->Clicked.Subscribe(element, &UpgradeElement::Upgrade);
    // The digits choose the tab, so a page's rows take the letters above the first three.
    constexpr std::array RowKeys{Key::Q, Key::W, Key::E};
    // The row itself is counted by now, hence the minus one. A fourth upgrade on one panel has no
    // letter, and at() throws for it.
    BindKeys(button->GetNode(), {RowKeys.at(page->ChildCount() - 1)});
}

// Makes a tab's two looks in the same place: the plain button, and a highlighted card that belongs
// to the page. The result pairs them, so that the manager can show one or the other. The index is
// the number of panels so far, so the caller must add each result before asking for the next.
UpgradePanel AddUpgradeTab(Ref<Node> card, Ref<UpgradeManager> screen, const Tab& tab) {
    const Area place = At(anchor::TopLeft, {40, -150 - TabPitch * float(screen->Panels.size())}, {300, TabPitch - 14});
    const auto button = AddButton(card, std::string(tab.Name) + "Tab", place, tab.Name, theme::Plain);
    // The panel is captured by value, so the handler does not depend on the tab reference
    // outliving this call.
    button->Clicked.Subscribe([screen, panel = tab.Panel] { screen->SwitchBackground(panel); });
    // Counts on the digit keys having consecutive values: the third tab gets Digit1 + 2.
    const Key key = Key(int(Key::Digit1) + int(screen->Panels.size()));
    BindKeys(button->GetNode(), {key});

    const Ref<Node> selected = AddArea(card, tab.Name);
    const Ref<Node> shown = AddCard(selected, "SelectedTab", place, theme::Accent);
    AddLabel(shown, "Caption", Inset(), tab.Name, {.Size = 36, .Bold = true});
    ShowKeyCap(shown, key);
    const Ref<Node> page = AddArea(selected, "Page", Inset(380, 150, 40, 40));
    for (const Upgrade& upgrade : HeroUpgrades()) {
        if (upgrade.Panel == tab.Panel) AddUpgradeRow(page, upgrade);
    }
    return {tab.Panel, selected, button->GetNode()};
}

// The label starts empty and its display writes the caption followed by the value. The first
// number is the distance from the card's right edge.
void AddValueLabel(Ref<Node> card, float right, PlayerInfoType value, std::string caption) {
    const auto label = AddLabel(card, EnumName(value), At(anchor::TopRight, {-right, -40}, {260, 70}), {},
                                {.Size = 40, .Tint = theme::Highlight, .Bold = true});
    const auto display = label->GetNode()->Add<PlayerIntInfoDisplay>();
    display->InfoType = value;
    display->TextLink = label;
    display->BeforeText = std::move(caption);
}

}  // namespace

// Fills in the manager's links and timings. An arena returns halfway, with the panel but without
// the text on what is lost.
void AddDeathScreen(const PlayScene& scene, PlayerDieManager& deaths) {
    const Ref<Animator> panel = AddScreen(scene.Canvas, "DeadPanel");
    const Ref<Node> node = panel->GetNode();
    // The interface may still be switched off at this point, so inactive nodes are searched too.
    deaths.Links.MenuManager = Scenes::Find<UIGame>(Inactive::Include)->PanelManager;
    deaths.Links.DeadPanel = panel;
    deaths.Links.BlackScreen = AddSheet(node, "BlackScreen", colors::Clear);
    deaths.Links.DeadMessageText =
        AddLabel(node, "Message", TopRow(60, 170), {}, {.Size = 130, .Tint = theme::Bad, .Bold = true});
    deaths.Links.BlackScreen2 = AddSheet(node, "BlackScreen2", colors::Clear);
    // The sheet starts clear and this stays well short of 1, so the scene remains visible behind
    // the message.
    deaths.BlackScreenLevel = 0.45f;
    deaths.FadeSpeed = 0.02f;
    deaths.DeadMessage = "Knocked out";
    // A death ends the run, and with it the quest under way, which the player would otherwise find gone without a word.
    // The match shows its result here instead.
    if (scene.Kind == PlayScene::Variant::Arena) return;
    // In a level the clock and the goal start over too, which is news to whoever was close to winning it.
    const char* lost = scene.Kind == PlayScene::Variant::Level
                           ? "The level starts over, and so do quests, weapons and what money bought."
                           : "Quests, weapons and what money bought start over.";
    AddLabel(node, "RunLost", TopRow(250, 130),
             fmt::format("{}\nYou keep your money, gems, level and what gems bought.", lost),
             {.Size = 40, .Tint = theme::Text});
    // An arena has returned above and keeps the manager's own waiting time.
    deaths.WaitingTime = 3;  // Seconds, to read that in.
}

void AddUpgradeScreen(const PlayScene& scene) {
    const auto display = Scenes::Find<UIGame>(Inactive::Include);
    const auto screen = scene.AddManager<UpgradeManager>("UpgradeManager");
    // The level that opens each rank, in rising order. The hint further down spells out the same
    // numbers and has to change with them.
    screen->LevelPerStatLevel = {1, 3, 5, 8, 10};

    const Ref<Animator> panel = AddScreen(scene.Canvas, "UpgradePanel");
    AddSheet(panel->GetNode(), "Shade");
    const Ref<Node> card = AddCard(panel->GetNode(), "Card", At(anchor::Center, {}, {1400, 830}));
    AddLabel(card, "Title", At(anchor::TopLeft, {44, -36}, {500, 80}), "Upgrades",
             {.Size = 60, .Horizontal = ui::Align::Start, .Bold = true});
    AddValueLabel(card, 420, PlayerInfoType::LvL, "Level ");
    AddValueLabel(card, 150, PlayerInfoType::UpgradePoints, "Points: ");
    AddLabel(card, "Hint", BottomRow(24, 50, 40),
             "Each level earns a point. The five ranks of a stat open at levels 1, 3, 5, 8 and 10.",
             {.Size = 28, .Tint = theme::DimText});
    // Adding each tab to the list before making the next is what moves the following one down and
    // gives it the next digit.
    for (const Tab& tab : Tabs) screen->Panels.push_back(AddUpgradeTab(card, screen, tab));
    // Run once all tabs exist, so that one page is left showing and not six on top of each other.
    screen->SwitchBackground(Tabs[0].Panel);
    // Has to follow the loop, when the list is complete.
    display->GetNode()->Add<UISetUpHelper>()->Panels = screen->Panels;

    const auto close = AddIconButton(card, "CloseUpgradesButton", At(anchor::TopRight, {-30, -30}, {88, 88}), "close");
    BindBackKey(close->GetNode());
    // The same key opens the screen, so pressing U twice leads back to the game.
    BindKeys(close->GetNode(), {Key::U}, false);
    close->Clicked.Subscribe([display] { CloseScreen(*display); });

    const auto open = AddShortcut(scene, Shortcut::Upgrades, "arrow-up-bold");
    BindKeys(open->GetNode(), {Key::U});
    AddPicture(open->GetNode(), "PointsToSpend", At(anchor::TopLeft, {}, {28, 28}), DiscSprite(), theme::Highlight)
        ->GetNode()
        ->Add<LevelUpedButton>();
    open->Clicked.Subscribe([display, panel] { OpenScreen(*display, panel); });
}

}  // namespace content
