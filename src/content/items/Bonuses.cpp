/*
 * Builds the interface for three kinds of reward: the sheet of daily bonuses, the strip of running
 * power-ups and the two gift buttons. The Build functions lay out single entries, which are handed
 * over as templates; the Add functions create a manager or panel, build the fixed parts around it
 * and store references to those parts in its fields. AddDailyBonus looks its reward items up in
 * the catalogue, so the supplies and accessories have to be stocked before it runs.
 */
#include "content/interface/hud/Shortcuts.h"
#include "content/interface/kit/Widgets.h"
#include "content/items/Shelf.h"
#include "content/items/ShopScreen.h"
#include "content/kit/Painter.h"
#include "content/scenes/PlayScene.h"
#include "engine/scene/Template.h"
#include "game/shop/bonuses/DailyBonusesManager.h"
#include "game/shop/bonuses/FreeMoneyManager.h"
#include "game/shop/bonuses/PowerUpTimeStatusPanel.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// One day can combine all three rewards. Zero means none of that kind, and Item is otherwise an id
// from the catalogue.
struct DayReward {
    int Money;
    int Gems;
    int Item;
    const char* Icon;
};

// The position in the table is the day: the first row is day 1, and the seventh gives 3000 money,
// 30 gems and the crown.
constexpr DayReward Week[] = {
    {500, 5, 0, "cash-multiple"},      {800, 0, items::LargeHealthPack, "hospital"}, {0, 15, 0, "diamond"},
    {1500, 5, 0, "cash-multiple"},     {1000, 0, items::Sunglasses, "sunglasses"},   {0, 25, 0, "diamond"},
    {3000, 30, items::Crown, "crown"},
};

// Seven cards of this width have to fit the list in AddDailyBonus, so a change here affects the
// spacing and padding there.
constexpr Vec2 DayCardSize{130, 160};

// Painted at 156 by 192, which is 1.2 times DayCardSize in both directions, so the picture is not
// distorted on the button. The name holds the day and the icon but not the fill, so a further
// variant needs an icon of its own to be told apart.
SpritePtr DayCard(int day, const std::string& icon, Color fill) {
    return PaintedSprite(fmt::format("Day{}-{}", day, icon), 156, 192, [=](Painter& card) {
        card.RoundedRectangle({{}, card.Size()}, 18,
                              Brush::Linear({}, fill.Shaded(1.15f), {0, card.Size().y}, fill.Shaded(0.75f)));
        card.Text(fmt::format("Day {}", day), {78, 32}, 32, theme::Text).Icon(icon, {78, 118}, 92, theme::Text);
    });
}

// Sets only what all rows share. Callers use the returned layout for the rest, such as alignment
// or padding.
Ref<ui::ListLayout> MakeRow(Ref<Node> node, float spacing) {
    const auto layout = node->Add<ui::ListLayout>();
    layout->Horizontal = true;
    layout->Spacing = spacing;
    return layout;
}

// The image gets no sprite here, since the template stands for every day alike. Clicks go to the
// DailyBonusUIButton on the same node.
void BuildDayButton(Ref<Node> root) {
    SetArea(root, At(anchor::Center, {}, DayCardSize));
    const auto button = root->Add<DailyBonusUIButton>();
    button->Image = root->Add<ui::Image>();
    MakeButton(root)->Clicked.Subscribe(button, &DailyBonusUIButton::OnClick);
}

void BuildRewardLine(Ref<Node> root) {
    SetArea(root, At(anchor::Center, {}, {350, 84}));
    MakeCard(root, theme::Inset);
    const auto line = root->Add<BonusInfoPrimitive>();
    line->IconImage = AddPicture(root, "Icon", At(anchor::Left, {14, 0}, {64, 64}));
    // The icon starts at 14 and is 64 wide, so it ends at 78; the text begins at 88 and keeps a
    // gap of 10.
    line->InfoText = AddLabel(root, "Text", Inset(88, 4, 12, 4), {}, {.Size = 34, .Bold = true});
}

void BuildPowerUpItem(Ref<Node> root) {
    root->Add<ui::Rect>();
    const auto item = root->Add<PowerUpTimeStatusItem>();
    item->ShowedImage = root->Add<ui::Image>();
    item->Filler = AddPicture(root, "Filler", Inset(2), DiscSprite(), theme::Shade);
    // The fill settings let the shade cover just a part of the disc, so that it can sweep round
    // over the picture like a clock's hand.
    item->Filler->Type = ui::Image::Style::Filled;
    item->Filler->FillKind = ui::Image::Fill::Clockwise;
    item->TimerText = AddLabel(root, "Time", Inset(), {}, {.Size = 34, .Bold = true});
    item->TimerText->Outline = palette::Black;
    item->ShowDescriptionOnClick = true;
    MakeButton(root)->Clicked.Subscribe(item, &PowerUpTimeStatusItem::ShowDescription);
}

// Works for any manager that has ButtonClick, MoneyButton and Reward. The manager is returned with
// its own type, so the caller can set fields that only one of them needs.
template <class Manager>
Ref<Manager> AddGiftButton(const PlayScene& scene, const std::string& name, Shortcut place, std::string_view icon,
                           HelpfullAdsType gift, Key key) {
    const auto manager = scene.AddManager<Manager>(name);
    const auto button = AddShortcut(scene, place, icon, palette::Purple);
    // On the upper corner: the key's cap takes the lower one.
    AddPicture(button->GetNode(), "Ad", At(anchor::TopRight, {6, 6}, {32, 32}), Font::Icon("play-circle"),
               theme::Highlight);
    WhenPressed(button, {key}, manager, &Manager::ButtonClick);
    manager->MoneyButton = button->GetNode();
    manager->Reward = gift;
    return manager;
}

}  // namespace

void AddDailyBonus(const PlayScene& scene, Ref<Node> catalogue) {
    const auto bonuses = scene.AddManager<DailyBonusesManager>("DailyBonuses");
    for (int day = 1; const auto& [money, gems, item, icon] : Week) {
        // Each day has two pictures: its own icon on the accent colour and a tick on the plain
        // one. Days without an item pass 0 to the same lookup.
        bonuses->Bonuses.push_back({DayCard(day, icon, theme::Accent), DayCard(day, "check", theme::Plain), money, gems,
                                    Stocked(catalogue, item)});
        ++day;
    }
    bonuses->EmptyBonus = Template("DailyBonusDay", BuildDayButton);
    bonuses->InfoPrimitivePrefab = Template("DailyBonusLine", BuildRewardLine);

    const Ref<Node> panel = AddSheet(scene.Canvas, "DailyBonus")->GetNode();
    // The sheet starts out hidden, and everything below is built into the inactive panel.
    panel->SetActive(false);
    // Narrow enough to stay clear of the map's key cap at the screen's left.
    const Ref<Node> card = AddCard(panel, "Card", At(anchor::Center, {}, {1200, 660}));
    AddLabel(card, "Title", TopRow(30, 80), "Daily bonus", {.Size = 60, .Tint = theme::Highlight, .Bold = true});
    // The row is 84 high, the same as one line from BuildRewardLine.
    bonuses->ContentContainer = AddArea(card, "Rewards", BottomRow(170, 84));
    MakeRow(bonuses->ContentContainer, 20)->Along = ui::Align::Center;
    const auto collect =
        AddButton(card, "CollectBonusButton", At(anchor::Bottom, {0, 44}, {380, 92}), "Collect", theme::Good);
    WhenPressed(collect, {Key::Enter}, bonuses, &DailyBonusesManager::ProceedCurrentBonus);
    bonuses->GetBonusButton = collect->GetNode();

    // The list belongs to the panel, not to the card, and at 1180 wide it stays 10 inside the
    // card's edge on either side.
    bonuses->BonusListRect = MakeScrollList(AddArea(panel, "Days", At(anchor::Center, {0, 80}, {1180, 240})), true);
    // Seven cards of 130 and six gaps of 34 make 1114, and the padding of 33 at both ends brings
    // that to 1180, exactly the width of the list. A full week is therefore visible without
    // scrolling.
    const auto days = MakeRow(bonuses->BonusListRect->Content->GetNode(), 34);
    days->Padding = {33, 0};
    days->FitsContent = true;
}

/// In the top middle, under the quest's clock; a match keeps that for its card and its banners, and has the strip on
/// the right, under the weapon, where the city shows the quest's task.
void AddPowerUpStrip(const PlayScene& scene) {
    const Area place = scene.Kind == PlayScene::Variant::Arena ? At(anchor::TopRight, {-30, -300}, {150, 100})
                                                               : At(anchor::Top, {0, -130}, {150, 100});
    const Ref<Node> node = AddCard(scene.Hud, "PowerUps", place, theme::Inset);
    const auto strip = node->Add<PowerUpTimeStatusPanel>();
    // The card itself is the container, and it also carries the fitter and the grid, so the
    // background and the entries share one area.
    strip->ContentContainer = node;
    strip->StatusItemPrefab = Template("PowerUpStatus", BuildPowerUpItem);
    strip->RatioFitter = node->Add<ui::AspectFitter>();
    strip->GridLayoutGroup = node->Add<ui::GridLayout>();
    // A cell of 88 with a padding of 6 on both sides fills the strip's height of 100. Two cells
    // side by side need 194.
    strip->GridLayoutGroup->CellSize = {88, 88};
    strip->GridLayoutGroup->Padding = strip->GridLayoutGroup->Spacing = {6, 6};
    strip->GridLayoutGroup->Horizontal = ui::Align::Center;
    strip->AdditionalAspectRatio = 0.1f;
}

void AddFreeMoneyButtons(const PlayScene& scene) {
    // The two gifts use different manager classes and keys, and only the money button is told to
    // hide on deactivation.
    AddGiftButton<FreeMoneyManagerImproved>(scene, "FreeMoney", Shortcut::FreeMoney, "cash-multiple",
                                            HelpfullAdsType::Money, Key::N)
        ->HideOnDeactivate = true;
    AddGiftButton<FreeMoneyManager>(scene, "FreeExperience", Shortcut::FreeExperience, "star",
                                    HelpfullAdsType::Experience, Key::L);
}

}  // namespace content
