/*
 * Builds the shop's details column: hidden panels for the kinds of item, and one notice for an
 * item that is blocked. AddShopInfo puts the manager on the column first, because the later steps
 * store their nodes and labels in its fields. AddPanel lays out the head that the panels share,
 * then a Details cursor stacks the rows particular to a kind beneath it. Labels for an item's own
 * values start empty here; only captions and the tables of names are filled in.
 */
#include "content/interface/kit/Widgets.h"
#include "content/items/ShopScreen.h"
#include "content/weapons/Weapons.h"
#include "game/shop/screen/ShopInfoPanel.h"
#include "game/shop/screen/ShopInfoPanelManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float Side = 28;
constexpr float DetailsTop = 380;  // Where what is particular to a kind of item begins.
constexpr TextStyle Body{.Size = 28, .Horizontal = ui::Align::Start};
constexpr TextStyle Note{.Size = 28, .Horizontal = ui::Align::Start, .Tint = theme::DimText};

// Returns the label for the number, not the chip, so the caller can keep it in the panel. The name
// doubles as the chip's node name and its visible caption.
Ref<ui::Text> AddRequirement(Ref<Node> panel, const std::string& name, float left) {
    const Ref<Node> chip = AddCard(panel, name, At(anchor::TopLeft, {left, -100}, {150, 46}), theme::Inset);
    AddLabel(chip, "Caption", Inset(16, 0, 50, 0), name, Note);
    return AddLabel(chip, "Value", Inset(90, 0, 10, 0), {}, {.Size = 30, .Bold = true});
}

// Returns the concrete panel type, so that the caller can go on to fill the fields that only this
// kind has.
template <class Panel>
Ref<Panel> AddPanel(Ref<Node> column, const std::string& name, ItemsTypes type) {
    const Ref<Node> node = AddArea(column, name);
    node->SetActive(false);
    const auto panel = node->Add<Panel>();
    panel->Type = type;
    panel->ItemName = AddLabel(node, "ItemName", TopRow(20, 70, Side), {},
                               {.Size = 46, .Horizontal = ui::Align::Start, .Tint = theme::Highlight, .Bold = true});
    panel->LvlRequirement = AddRequirement(node, "Level", Side);
    // The chips are 150 wide, so a step of 162 leaves a gap of 12 between them.
    panel->VipRequirement = AddRequirement(node, "VIP", Side + 162);
    // Runs from 170 to 370, just short of DetailsTop at 380. A taller description needs DetailsTop
    // moved down with it.
    panel->Description = AddLabel(node, "Description", TopRow(170, 200, Side), {}, Body);
    panel->Description->Vertical = ui::Align::Start;
    return panel;
}

/// Lays the details of a panel out one under another.
class Details {
public:
    explicit Details(Ref<Component> panel) : node(panel->GetNode()) {}

    // Hands out the current top and moves the cursor past the row and a gap of 8, so every call
    // uses up space, and the order of calls is the order on screen. The first Line covers 380 to
    // 416 and the next begins at 424.
    Area Next(float height) { return TopRow(std::exchange(top, top + height + 8), height, Side); }
    Ref<ui::Text> Line(const std::string& name) { return AddLabel(node, name, Next(36), {}, Body); }

    // Takes two rows, the caption and then the gauge: 28 + 8 + 20 + 8 moves the cursor by 64.
    Ref<ui::Slider> Bar(const std::string& caption, Color fill) {
        AddLabel(node, "Caption", Next(28), caption, Note);
        return AddGauge(node, caption, Next(20), fill);
    }
    /// A bar with its figure at the right end of the caption's line.
    Ref<ui::Slider> Bar(const std::string& caption, Color fill, Ref<ui::Text>& figure) {
        // Taken once and used for both labels. A second call of Next would drop the figure to a
        // row of its own.
        const Area line = Next(28);
        AddLabel(node, "Caption", line, caption, Note);
        figure = AddLabel(node, caption + " figure", line, {}, {.Size = 26, .Horizontal = ui::Align::End});
        return AddGauge(node, caption, Next(20), fill);
    }

private:
    Ref<Node> node;
    // Starts afresh in each Details, so a panel needs a single one for all its rows; a second
    // would lay its rows over the first's.
    float top = DetailsTop;
};

Ref<ShopInfoPanel> AddWeaponPanel(Ref<Node> column) {
    const auto panel = AddPanel<ShopInfoPanelWeapons>(column, "WeaponInfo", ItemsTypes::Weapon);
    Details details(panel);
    panel->DamageSlider = details.Bar("Damage", palette::Coral);
    panel->AttackSpeedSlider = details.Bar("Attack speed", palette::Cyan);
    panel->DefenceIgnorenceText = details.Line("DefenceIgnorence");
    panel->DamageTypeText = details.Line("DamageType");
    // The whole card serves as the button, and the panel keeps it as well as its contents. After
    // two bars and two lines the cursor stands at 380 + 2 * 64 + 2 * 44 = 596, so the card ends at
    // 672.
    const Ref<Node> row = panel->AmmoTypeContainer =
        AddCard(panel->GetNode(), "AmmoButton", details.Next(76), theme::Plain);
    panel->AmmoTypeImage = AddPicture(row, "Icon", At(anchor::Left, {10, 0}, {64, 64}));
    panel->AmmoTypeText = AddLabel(row, "AmmoType", Inset(88, 0, 150, 0), {}, Body);
    AddLabel(row, "Hint", At(anchor::Right, {-16, 0}, {140, 50}), "Get ammo",
             {.Size = 26, .Tint = theme::Highlight, .Bold = true});
    MakeButton(row)->Clicked.Subscribe(panel, &ShopInfoPanelWeapons::JumpToAmmoBuying);
    return panel;
}

Ref<ShopInfoPanel> AddAmmoPanel(Ref<Node> column) {
    const auto panel = AddPanel<ShopInfoPanelAmmo>(column, "AmmoInfo", ItemsTypes::PatronContainer);
    Details details(panel);
    panel->AmmoTypeText = details.Line("AmmoType");
    panel->CurrAmmoAmountText = details.Line("Amount");
    return panel;
}

Ref<ShopInfoPanel> AddConsumablePanel(Ref<Node> column) {
    const auto panel = AddPanel<ShopInfoPanelConsumable>(column, "ConsumableInfo", ItemsTypes::Consumables);
    Details details(panel);
    panel->ConsumableTypeText = details.Line("Kind");
    panel->CurrConsumableAmountText = details.Line("Amount");
    return panel;
}

Ref<ShopInfoPanel> AddPowerUpPanel(Ref<Node> column) {
    const auto panel = AddPanel<ShopInfoPanelPowerUp>(column, "PowerUpInfo", ItemsTypes::PowerUp);
    Details details(panel);
    // The figure's label is written straight into the panel's field through the reference
    // parameter.
    panel->RemainingTimeSlider = details.Bar("Time left", palette::Lime, panel->RemainingTimeText);
    panel->RemainingCooldownSlider = details.Bar("Cool-down", palette::Coral, panel->RemainingCooldownText);
    return panel;
}

/// The kinds by the names that the rest of the game gives them, not by their code names.
void NameTheKinds(ShopInfoPanelManager& panels) {
    panels.ConsumableTypeNames = {{ConsumablesTypes::SmallHealthPack, "Small health pack"},
                                  {ConsumablesTypes::MediumHealthPack, "Medium health pack"},
                                  {ConsumablesTypes::LargeHealthPack, "Large health pack"}};
    panels.DamageTypeNames = {{DamageType::Instant, "Instant"}, {DamageType::MeleeHit, "Melee"},
                              {DamageType::Bullet, "Bullet"},   {DamageType::Explosion, "Explosion"},
                              {DamageType::Water, "Water"},     {DamageType::Collision, "Collision"},
                              {DamageType::Energy, "Energy"}};
}

void AddBlockedNotice(Ref<Node> column, Ref<ShopInfoPanelManager> panels) {
    const Ref<Node> notice = panels->BlockedItemPanel =
        AddCard(column, "Blocked", BottomRow(20, 110, 20), palette::Maroon);
    AddPicture(notice, "Lock", At(anchor::Left, {16, 0}, {56, 56}), Font::Icon("lock"));
    // Each requirement says what it wants only while it is the one that blocks; the caption of the level goes
    // with its number, that of the VIP level with the button that leads to it.
    panels->LvlText = AddLabel(notice, "Level", At(anchor::Left, {246, 22}, {70, 50}), {}, {.Size = 40, .Bold = true});
    AddLabel(panels->LvlText->GetNode(), "Caption", At(anchor::Left, {-162, 0}, {170, 50}), "Needs level", Body);
    panels->VIPImage = AddPicture(notice, "VipButton", At(anchor::Right, {-12, 0}, {100, 100}));
    const auto caption =
        AddLabel(panels->VIPImage->GetNode(), "Caption", At(anchor::Left, {-162, -22}, {150, 50}), "Needs VIP", Body);
    // The words lead to the VIP level as the cup does, and so does the key that would otherwise buy.
    for (const Ref<Node> control : {panels->VIPImage->GetNode(), caption->GetNode()})
        MakeButton(control)->Clicked.Subscribe(panels, &ShopInfoPanelManager::JumpToVIP);
    // Bound to the cup alone: the words call the same JumpToVIP, so one binding covers both.
    BindKeys(panels->VIPImage->GetNode(), {Key::Enter});
}

}  // namespace

void AddShopInfo(Ref<Node> column, ShopManager& shop) {
    const auto panels = shop.Links.InfoPanelManager = column->Add<ShopInfoPanelManager>();
    panels->ReqNotSatisfiedColor = theme::Bad;
    NameTheKinds(*panels);
    // Has the shared head and no details, and is kept apart from the list of panels made for a
    // particular kind.
    panels->DefaultInfoPanelPrefab = AddPanel<ShopInfoPanel>(column, "ItemInfo", ItemsTypes::None);
    // The functions return the base type so that one list can hold the different panels. They are
    // nodes already standing in the column, not templates.
    panels->InfoPanelsPrefabs = {AddWeaponPanel(column), AddAmmoPanel(column), AddConsumablePanel(column),
                                 AddPowerUpPanel(column)};
    // The notice hangs from the column and not from a panel, so a single one serves whichever
    // panel is showing.
    AddBlockedNotice(column, panels);
}

}  // namespace content
