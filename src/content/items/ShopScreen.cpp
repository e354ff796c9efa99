#include "content/items/ShopScreen.h"

#include "content/interface/hud/Shortcuts.h"
#include "content/interface/kit/Widgets.h"
#include "content/items/Shelf.h"
#include "content/kit/Painter.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyBinding.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/frontend/hud/PlayerInfoDisplays.h"
#include "game/input/widgets/LookPads.h"
#include "game/shop/ShopManager.h"
#include "game/shop/screen/ShopElement.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float Margin = 20;
constexpr float BarHeight = 100;
constexpr float ShopButtonHeight = 80;  ///< Of the bar's buttons and purses: 33 pixels high at 800 x 600.
constexpr float RailWidth = 154;        ///< Room for the categories' names at a size to read.
constexpr float ListWidth = 556;        ///< Three cells, apart and padded.
/// Wide enough for the longest word of a name at a size to read on a small screen, and tall enough for two lines of it.
constexpr Vec2 CellSize{170, 184};
constexpr float CellNameHeight = 68;
constexpr float InfoWidth = 480;
constexpr float PurseWidth = 370;

/// A side column, below the top bar.
Area Column(Vec2 side, float from, float width) {
    const float left = side == anchor::Left ? from : -from - width;
    return {{side.x, 0}, {side.x, 1}, anchor::Center, {left, Margin}, {left + width, -BarHeight - Margin}};
}

SpritePtr Tile(const std::string& name, Color fill, Color edge) {
    const auto paint = [=](Painter& tile) {
        tile.RoundedRectangle({{}, tile.Size()}, 14, fill).Frame({{}, tile.Size()}, 14, 4, edge);
    };
    return PaintedSprite(name, 48, 48, paint, Vec4(18));
}

SpritePtr CaptionedPlate(const std::string& caption, Color fill) {
    return PaintedSprite(caption, 440, 84, [=](Painter& plate) {
        plate.RoundedRectangle({{}, plate.Size()}, 16, fill).Text(caption, plate.Center(), 36, theme::Text);
    });
}

SpritePtr Coin(const std::string& icon, Color tint) {
    return PaintedSprite(icon, 96, 96, [=](Painter& paint) { paint.Icon(icon, paint.Center(), 92, tint); });
}

ShopIcons MakeIcons() {
    return {.Money = MoneyIcon(),
            .Gems = GemsIcon(),
            .Equip = CaptionedPlate("Equip", theme::Accent),
            .Unequip = CaptionedPlate("Unequip", theme::Plain),
            .LockedSlotSprite = Font::Icon("lock"),
            .ShopButtonOff = Tile("CellOff", theme::Plain, theme::Plain),
            .ShopCategoryOn = Tile("CategoryOn", theme::Accent, palette::Sky),
            .ShopCategoryOff = Tile("CategoryOff", theme::Panel, theme::Panel),
            .ShopItemOn = Tile("CellOn", theme::Plain.Shaded(1.4f), theme::Highlight),
            .AvailablePriceColor = theme::Text,
            .NotAvailablePriceColor = palette::Coral};
}

template <class Element>
Ref<Element> MakeElement(Ref<Node> root, SpritePtr back) {
    const auto element = root->Add<Element>();
    element->Back = MakeCard(root, colors::White);
    element->Back->Picture = std::move(back);
    element->Icon = AddPicture(root, "Icon", Inset(12, 10, 12, 38));
    AddLabel(root, "Caption", BottomRow(6, 32, 6), {}, {.Size = 21, .Bold = true})->Wraps = false;
    MakeButton(root)->Clicked.Subscribe(element, &Element::OnClick);
    return element;
}

void AddBlanks(ShopManager& shop) {
    shop.BlankCategory = Template("ShopCategory", [&](Ref<Node> root) {
        SetArea(root, At(anchor::Top, {}, {RailWidth, 97}));
        MakeElement<ShopCategory>(root, shop.ShopIcons.ShopCategoryOff);
        const Ref<Node> caption = root->Find("Caption");
        caption->Get<ui::Text>()->FontSize = 28;
        SetArea(caption, BottomRow(6, 32, 2));
    });
    shop.BlankElement = Template("ShopCell", [&](Ref<Node> root) {
        root->Add<ui::Rect>();
        const auto cell = MakeElement<ShopItem>(root, shop.ShopIcons.ShopButtonOff);
        SetArea(root->Find("Icon"), Inset(14, 10, 14, CellNameHeight + 10));
        const Ref<ui::Text> name = root->Find("Caption")->Get<ui::Text>();
        name->FontSize = 28;
        name->Wraps = true;
        SetArea(name->GetNode(), BottomRow(6, CellNameHeight, 6));
        cell->SaleImage = AddPicture(root, "Sale", At(anchor::TopLeft, {2, -2}, {72, 36}));
        const Area corner = At(anchor::TopRight, {-8, -8}, {28, 28});
        cell->HaveIcon =
            AddPicture(root, "Owned", corner, Font::Icon("checkbox-marked-circle"), palette::Lime)->GetNode();
        cell->HaventIcon =
            AddPicture(root, "ForSale", corner, Font::Icon("tag"), theme::DimText.WithAlpha(0.4f))->GetNode();
        // What is in use has its name on a green band, under the name and apart from the owned mark and the
        // selected cell's edge.
        const Ref<Node> band = AddCard(root, "Equipped", BottomRow(3, CellNameHeight + 6, 3), theme::Good);
        band->Get<ui::Image>()->TakesPointers = false;
        band->SetSiblingIndex(root->Find("Caption")->SiblingIndex());
        cell->EquippedIcon = band;
    });
    shop.BlankContainer = Template("ShopShelf", [](Ref<Node> root) {
        SetArea(root, Inset());
        const auto grid = MakeScrollList(root)->Content->GetNode()->Add<ui::GridLayout>();
        grid->Columns = 3;
        grid->CellSize = CellSize;
        grid->Spacing = {10, 10};
        grid->Padding = {13, 13};
        grid->FitsContent = true;
    });
}

/// A purse of the top bar: its sum, and a plus that leads to where more is had. The plus's key cap sits on the purse
/// just left of the plus, level with it, and grows leftwards on a small screen, so the sum ends where the cap is
/// widest.
Ref<ui::Button> AddPurse(Ref<Node> bar, const std::string& name, float fromRight, PlayerInfoType type, SpritePtr icon) {
    constexpr float Plus = 54;
    constexpr float IconWidth = 70;
    constexpr float ClearOfCap = 140;  // From the right: the plus and its cap, both grown for an 800 x 600 screen.
    const Ref<Node> purse =
        AddCard(bar, name, At(anchor::Right, {-fromRight, 0}, {PurseWidth, ShopButtonHeight}), theme::Inset);
    AddPicture(purse, "Icon", At(anchor::Left, {12, 0}, {50, 50}), std::move(icon));
    const auto display = purse->Add<PlayerIntInfoDisplay>();
    display->InfoType = type;
    display->TextLink = AddLabel(purse, "Amount", Inset(IconWidth, 0, ClearOfCap, 0), {}, {.Size = 36, .Bold = true});
    const auto more =
        AddIconButton(purse, "More" + name + "Button", At(anchor::Right, {-8, 0}, Vec2(Plus)), "plus", theme::Good);
    // On a small screen the plus grows from the purse's end toward its amount, so that it can still be hit.
    const auto legible = more->GetNode()->Add<ui::LegibleSize>();
    legible->Height = Plus;
    legible->MinPixels = ui::LegibleSize::ButtonMinPixels;
    return more;
}

void OpenShop(Ref<ShopManager> shop, Ref<Animator> screen) {
    UIGame::Instance()->PanelManager->OpenPanel(screen);
    shop->Enable();
    UIGame::Instance()->Pause();
}

void CloseShop(Ref<ShopManager> shop) {
    const auto panels = UIGame::Instance()->PanelManager;
    shop->CloseDialogPanel();
    panels->OpenPanel(panels->FirstOpen);
    shop->Disable();
    UIGame::Instance()->Resume();
}

/// Enter puts an item on, and taking it off has a key of its own: the button turns to take off under the finger, and a
/// second Enter would undo the first.
class EquipKeys final : public Component {
public:
    static constexpr Key PutOn = Key::Enter;
    static constexpr Key TakeOff = Key::Backspace;

    Ref<ShopManager> Shop;

    void OnFrame() override { Follow(); }

    /// Gives the button the key of what its face says.
    void Follow() {
        const Key key = GetNode()->Get<ui::Image>()->Picture == Shop->ShopIcons.Unequip ? TakeOff : PutOn;
        const Ref<ui::KeyBinding> binding = GetNode()->Get<ui::KeyBinding>();
        if (binding->Keys.front() == key) return;
        binding->Keys = {key};
        GetNode()->Find("KeyCap/Key")->Get<ui::Text>()->Content = KeyLabel(key);
    }
};

void AddTopBar(Ref<Node> screen, Ref<ShopManager> shop) {
    const Ref<Node> bar = AddSheet(screen, "TopBar", theme::Panel)->GetNode();
    SetArea(bar, TopRow(0, BarHeight));
    AddLabel(bar, "Title", At(anchor::Left, {36, 0}, {500, 80}), "Capeside Outfitters",
             {.Size = 46, .Horizontal = ui::Align::Start, .Bold = true});
    const auto outfit = AddButton(bar, "OutfitButton", At(anchor::Right, {-990, 0}, {220, ShopButtonHeight}),
                                  "My outfit", theme::Plain);
    WhenPressed(outfit, {Key::O},
                [shop] { shop->OpenDialogPanel(Stocked(shop->GameItemsHierarhy, items::ClothesCategory)); });
    SetArea(outfit->GetNode()->Find("Caption"), Inset(10, 6, 36, 6));  // Clear of its key cap, which grows.
    const auto moreMoney = AddPurse(bar, "Money", 600, PlayerInfoType::Money, MoneyIcon());
    WhenPressed(moreMoney, {Key::M}, shop, &ShopManager::JumpToMoneyCategory);
    const auto moreGems = AddPurse(bar, "Gems", 210, PlayerInfoType::Gems, GemsIcon());
    WhenPressed(moreGems, {Key::G}, shop, &ShopManager::OpenGemsPanel);
    // Each plus's cap stands beside it on the purse, lighter than the purse, so that it reads as a key.
    for (const auto& more : {moreMoney, moreGems}) {
        PutKeyCapBeside(more->GetNode(), anchor::Left);
        more->GetNode()->Find("KeyCap")->Get<ui::Image>()->Tint = theme::Plain;
    }
    const auto close =
        AddIconButton(bar, "CloseShopButton", At(anchor::Right, {-28, 0}, {76, 76}), "close", theme::Bad);
    WhenPressed(close, {Key::Escape, Key::B}, [shop] { CloseShop(shop); });
    // In the bar, left of it: below, the cap grew into the item column on a small screen.
    PutKeyCapBeside(close->GetNode(), anchor::Left);
}

void AddTradeButtons(Ref<Node> column, Ref<ShopManager> shop) {
    ShopLinks& links = shop->Links;
    links.BuyPanel = AddCard(column, "BuyPanel", BottomRow(Margin, 92, Margin), theme::Inset);
    links.PriceIcon = AddPicture(links.BuyPanel, "PriceIcon", At(anchor::Left, {16, 0}, {56, 56}));
    links.Price = AddLabel(links.BuyPanel, "Price", Inset(84, 0, 256, 0), {},
                           {.Size = 44, .Horizontal = ui::Align::Start, .Bold = true});
    const auto buy = AddButton(links.BuyPanel, "BuyButton", At(anchor::Right, {-8, 0}, {240, 76}), "Buy", theme::Good);
    // Left of its key's cap, which grows over the button's lower right on a small screen.
    SetArea(buy->GetNode()->Find("Caption"), Inset(10, 6, 100, 6));
    buy->Clicked.Subscribe([shop] {
        shop->Buy();
        SoundManager::PlaySoundAtPosition(Clip(Sound::Purchase), Camera::Main()->GetNode()->Position());
    });
    links.BuyButton = buy->GetNode();
    // Buy and Equip never show together: an item is either for sale or owned.
    BindKeys(links.BuyButton, {Key::Enter});
    SetArea(buy->GetNode()->Find("Caption"), Inset(10, 10, 110, 10));  // Clear of its key cap, which grows.

    links.EquipButton = AddPicture(column, "EquipButton", BottomRow(Margin, 84, Margin))->GetNode();
    const auto keys = links.EquipButton->Add<EquipKeys>();
    keys->Shop = shop;
    WhenPressed(MakeButton(links.EquipButton), {EquipKeys::PutOn}, [shop, keys] {
        shop->Equip();
        keys->Follow();
    });
    const auto use = AddButton(column, "UseButton", BottomRow(Margin + 104, 80, Margin), "Use one");
    WhenPressed(use, {Key::U}, shop, &ShopManager::Use);
    links.UseButton = use->GetNode();
}

}  // namespace

SpritePtr MoneyIcon() {
    static const SpritePtr icon = Coin("cash-multiple", palette::Lime);
    return icon;
}

SpritePtr GemsIcon() {
    static const SpritePtr icon = Coin("diamond", palette::Cyan);
    return icon;
}

void AddShopScreen(const PlayScene& scene, Ref<ShopManager> shop) {
    const Ref<Animator> panel = AddScreen(scene.Canvas, "Shop");
    const Ref<Node> screen = panel->GetNode();
    screen->SetSiblingIndex(scene.Hud->SiblingIndex() + 1);  // Under the shared dialogs.
    shop->ShopIcons = MakeIcons();
    ShopLinks& links = shop->Links;

    links.Background = AddSheet(screen, "Turntable", palette::Black.WithAlpha(0));
    links.Background->GetNode()->Add<TouchPad>()->AxesToUse = AxisOption::OnlyHorizontal;
    links.Categories = AddArea(screen, "Categories", Column(anchor::Left, Margin, RailWidth));
    links.Categories->Add<ui::ListLayout>()->Spacing = 8;
    links.Elements = AddCard(screen, "Shelves", Column(anchor::Left, Margin + RailWidth + 10, ListWidth));
    const Ref<Node> column = AddCard(screen, "Info", Column(anchor::Right, Margin, InfoWidth));
    AddShopInfo(column, *shop);
    AddTradeButtons(column, shop);
    AddTopBar(screen, shop);
    AddShopDialogs(screen, shop, scene);

    AddBlanks(*shop);
    shop->GenerateUI();
    for (const auto& element : screen->GetAllInChildren<ShopElement>(Inactive::Include)) {
        element->GetNode()->Find("Caption")->Get<ui::Text>()->Content = element->GameItem->ShopVariables.Name;
    }
    // The shelves' tabs take the digits from the top; a dialog over the shop covers them, so its slots reuse them.
    for (int index = 0; const Ref<Node>& tab : links.Categories->Children()) {
        if (index == 9) break;
        BindKeys(tab, {Key(int(Key::Digit1) + index++)});
        SetArea(tab->Find("KeyCap"), At(anchor::TopRight, {-4, -4}, {30, 28}));  // Clear of the tab's caption.
    }

    const auto open = AddShortcut(scene, Shortcut::Shop, "cart", theme::Good);
    WhenPressed(open, {Key::B}, [shop, panel] { OpenShop(shop, panel); });
}

}  // namespace content
