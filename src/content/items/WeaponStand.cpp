#include "content/items/WeaponStand.h"

#include <fmt/format.h>

#include <optional>

#include "content/city/CityLayout.h"
#include "content/interface/kit/Widgets.h"
#include "content/items/Catalogue.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/Weapons.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/modes/StillCameraModes.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/AmmoShop.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/Loadout.h"
#include "game/shop/equipment/StuffManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using Name = WeaponNameList;

constexpr Name OnShow[] = {Name::Glock, Name::Shotgun, Name::Ak74, Name::Lasergun};
constexpr float Spacing = 0.9f;       // Metres between the guns along the rack.
constexpr float ReachOfTheStand = 3;  // Metres from the rack at which the hero is offered a look.
constexpr float BoardHeight = 1.4f;   // Metres from the ground to the middle of the board that holds the guns.
constexpr float BoardTop = 2;         // Metres from the ground to the top edge of the board, as it leans.
constexpr float RowOffset = 0.2f;     // Metres above and below that middle, for every other gun, so neighbours miss.
/// Degrees that the board leans back. A gun on show comes out square to the board, toward a viewpoint that is as far
/// again along that line, so the look falls from above onto the gun, with its neighbours above and below it.
constexpr float DisplayLean = 28;
/// What of the play display the look puts away: walking, fighting and the shortcuts into other screens. The bars, the
/// money and the pause button stay.
constexpr std::string_view PlayControls[] = {"Controls", "Shortcuts", "MapButton", "Main/Crosshair"};

/// Binds the stand's operations to its buttons, and offers the look while the hero stands at it on foot.
class StandVisit final : public Component {
public:
    Ref<AmmoShop> Stand;
    Ref<Node> LookButton;
    Ref<Node> Panel;
    Ref<ui::Text> Caption;
    Ref<ui::Text> Details;
    Ref<Node> BuyButton;
    Ref<Node> Hud;

    void Open() {
        if (open || !HeroAtTheStand()) return;
        open = true;
        LookButton->SetActive(false);
        Panel->SetActive(true);
        PutThePlayControlsAway();
        StepOutOfThePicture();
        Stand->InitCamera();
        Stand->MoveWeapon(Current(), true);
        Describe();
    }

    void Next() {
        if (!open) return;
        Stand->MoveWeapon(Current(), false);
        Stand->currentWeapIndex = (Stand->currentWeapIndex + 1) % int(Stand->Weapons.size());
        Stand->MoveWeapon(Current(), true);
        CameraManager::Instance()->SetCameraTarget(Current());
        Describe();
    }

    void Buy() {
        const Ref<GameItem> item = Item();
        const auto shop = ShopManager::Instance();
        if (!open || !item || !shop) return;
        if (!shop->BoughtAlredy(item) && shop->ItemAvailableForBuy(item) && shop->EnoughMoneyToBuyItem(item)) {
            shop->Buy(item);
            std::string key;
            if (StuffManager::AlredyEquiped(item, key)) toDraw = Loadout::WeaponSlotFromKey(key);
        }
        Describe();
    }

    void Leave() {
        if (!open) return;
        open = false;
        Panel->SetActive(false);
        BringThePlayControlsBack();
        ComeBackIntoThePicture();
        DrawWhatWasBought();
        // Should something else have taken the view meanwhile, as a car that he got into, it keeps it.
        if (CameraManager::Instance()->GetCurrentCameraMode() == Stand->cameraMode) {
            Stand->DeInitShop();
        } else {
            Stand->MoveWeapon(Current(), false);
        }
    }

    /// The prices are the shop's, sales included, once its catalogue is up.
    void OnStart() override {
        const auto items = ItemsManager::Instance();
        for (AmmoShop::WeaponInSale& gun : Stand->Weapons) {
            const Ref<GameItem> item = items ? items->GetItem(items::WeaponId(gun.WeaponName)) : nullptr;
            gun.Price = item ? ShopManager::SalePrice(*item) : 0;
        }
    }

    void OnFrame() override {
        // Walking off, or being knocked away, ends the look.
        if (open && !HeroAtTheStand()) Leave();
        LookButton->SetActive(!open && HeroAtTheStand());
    }

    void OnDestroy() override { ComeBackIntoThePicture(); }

private:
    /// Only what is on the screen now goes, and comes back: another screen may have hidden a part already.
    void PutThePlayControlsAway() {
        for (const std::string_view name : PlayControls) {
            const Ref<Node> part = Hud->Find(name);
            if (!part || !part->ActiveSelf()) continue;
            part->SetActive(false);
            putAway.push_back(part);
        }
    }

    void BringThePlayControlsBack() {
        for (const Ref<Node>& part : putAway) {
            if (part) part->SetActive(true);
        }
        putAway.clear();
    }

    /// The look comes from where the hero stands, so that he would fill a corner of it. He is not drawn meanwhile.
    void StepOutOfThePicture() {
        const auto interactions = PlayerInteractionsManager::Instance();
        if (!interactions || !interactions->Player()) return;
        for (const Ref<Renderer>& part : interactions->Player()->GetNode()->GetAllInChildren<Renderer>()) {
            if (!part->Enabled()) continue;
            part->SetEnabled(false);
            heroParts.push_back(part);
        }
    }

    /// He walks off holding the gun that he bought last, as a buyer would, unless something took him meanwhile.
    void DrawWhatWasBought() {
        const std::optional<int> slot = std::exchange(toDraw, std::nullopt);
        const auto interactions = PlayerInteractionsManager::Instance();
        const Ref<Player> hero = interactions ? interactions->Player() : nullptr;
        if (!slot || !hero || interactions->inVehicle || !hero->IsFreeOnFoot()) return;
        const Ref<WeaponController> weapons = PlayerManager::Instance()->WeaponController;
        if (weapons && !weapons->WeaponSlotIsEmpty(*slot)) weapons->ChooseSlot(*slot);
    }

    void ComeBackIntoThePicture() {
        for (const Ref<Renderer>& part : heroParts) {
            if (part) part->SetEnabled(true);
        }
        heroParts.clear();
    }

    Ref<Node> Current() const { return Stand->Weapons.at(Stand->currentWeapIndex).WeaponObject; }

    Ref<GameItem> Item() const {
        const auto items = ItemsManager::Instance();
        return items ? items->GetItem(items::WeaponId(Stand->Weapons.at(Stand->currentWeapIndex).WeaponName)) : nullptr;
    }

    bool HeroAtTheStand() const {
        const auto interactions = PlayerInteractionsManager::Instance();
        const Ref<Player> hero = interactions ? interactions->Player() : nullptr;
        return hero && !interactions->inVehicle && hero->IsFreeOnFoot() &&
               Distance(hero->GetNode()->Position(), Stand->GetNode()->Position()) < ReachOfTheStand;
    }

    void Describe() {
        const AmmoShop::WeaponInSale& gun = Stand->Weapons.at(Stand->currentWeapIndex);
        const Ref<GameItem> item = Item();
        const auto shop = ShopManager::Instance();
        const bool owned = item && shop && shop->BoughtAlredy(item);
        const bool available = item && shop && shop->ItemAvailableForBuy(item);
        const bool affordable = item && shop && shop->EnoughMoneyToBuyItem(item);
        Caption->Content = WeaponTemplate(gun.WeaponName)->Name;
        std::string terms = fmt::format("Price {}", gun.Price);
        if (owned) {
            terms = "Owned";
        } else if (item && item->ShopVariables.playerLvl > PlayerInfoManager::Level()) {
            terms += fmt::format(", from level {}", item->ShopVariables.playerLvl);
        } else if (!affordable) {
            terms += ", not enough money";
        }
        Details->Content =
            fmt::format("Damage {:.0f}   Shots a second {:.1f}   {}", gun.Damage, gun.AttackSpeed, terms);
        // As in the shop, the button shows only while the gun can be bought: a press on it would do nothing else.
        BuyButton->SetActive(!owned && available && affordable);
    }

    bool open = false;
    std::optional<int> toDraw;             ///< The weapon slot that a purchase filled.
    std::vector<Ref<Renderer>> heroParts;  ///< Those that the look left undrawn.
    std::vector<Ref<Node>> putAway;        ///< Parts of the play display that the look hid.
};

MeshPtr RackMesh() {
    return SharedMesh("Weapon rack", [] {
        MeshBuilder m("Weapon rack");
        const float length = Spacing * float(std::size(OnShow) + 1);
        m.Paint(palette::DarkConcrete).Box({0, 0.45f, 0}, {0.7f, 0.9f, length});
        m.Paint(palette::Teal).BevelBox({0, 0.93f, 0}, {0.8f, 0.06f, length + 0.1f}, 0.02f);
        // In the guns' own frame: a board just behind them, from the counter up.
        m.Push({0, BoardHeight, 0}, {0, 0, -DisplayLean});
        m.Paint(palette::Slate).Box({0.06f, 0.05f, 0}, {0.05f, 1.1f, length});
        m.Paint(palette::Teal).Box({0.035f, 0.6f, 0}, {0.06f, 0.06f, length});
        m.Pop();
        return m.Build();
    });
}

/// One of the panel's buttons, its caption to the left of the key cap, which grows on a small screen.
/// `side` is -1 for the left, 0 for the middle and 1 for the right.
Ref<ui::Button> AddStandButton(Ref<Node> card, std::string name, float side, std::string caption, Color tint) {
    const Area place = At({0.5f + side / 2, 0}, {side * -24, 16}, {240, 78});  // 32 pixels high at 800 x 600.
    const auto button = AddButton(card, std::move(name), place, std::move(caption), tint);
    SetArea(button->GetNode()->Find("Caption"), Inset(10, 10, 110, 10));
    return button;
}

void AddStandPanel(const PlayScene& scene, Ref<StandVisit> visit) {
    // Low on the screen: the look puts the play controls away, so it has the bottom to itself.
    const Ref<Node> card = AddCard(scene.Hud, "WeaponStandPanel", At(anchor::Bottom, {0, 40}, {800, 214}));
    visit->Caption = AddLabel(card, "StandWeaponName", TopRow(14, 56, 24), "", {.Size = 40, .Bold = true});
    visit->Details = AddLabel(card, "StandWeaponDetails", TopRow(72, 40, 24), "", {.Size = 28, .Tint = theme::DimText});
    const auto next = AddStandButton(card, "NextStandWeaponButton", -1, "Next", theme::Accent);
    next->Clicked.Subscribe(visit, &StandVisit::Next);
    BindKeys(next->GetNode(), {Key::Right});
    const auto buy = AddStandButton(card, "BuyStandWeaponButton", 0, "Buy", theme::Good);
    buy->Clicked.Subscribe(visit, &StandVisit::Buy);
    BindKeys(buy->GetNode(), {Key::Up});
    visit->BuyButton = buy->GetNode();
    const auto leave = AddStandButton(card, "LeaveStandButton", 1, "Leave", theme::Bad);
    leave->Clicked.Subscribe(visit, &StandVisit::Leave);
    BindBackKey(leave->GetNode());
    card->SetActive(false);
    visit->Panel = card;
    visit->Hud = scene.Hud;

    // Beside the weapon in hand and under the police's plate: lower on the right, the quest's task, the feed and the
    // buttons around the thumb have the room.
    const auto look = AddIconButton(scene.Hud, "WeaponStandButton", At(anchor::TopRight, {-270, -186}, {110, 110}),
                                    "magnify", theme::Plain);
    look->Clicked.Subscribe(visit, &StandVisit::Open);
    BindKeys(look->GetNode(), {Key::H});
    look->GetNode()->SetActive(false);
    visit->LookButton = look->GetNode();
}

}  // namespace

void AddWeaponStand(const PlayScene& scene) {
    const city::Site site = city::HeroStart();
    // The guns slide out of the board toward its -x side, which faces the hero as he sets off.
    const Ref<Node> node = scene.World->AddChild("WeaponStand", site.At({-4, 0, 5}));
    node->SetRotation(FromEuler(0, site.Yaw - 90, 0));
    node->SetLayer(layers::SimpleStaticObject);
    const float length = Spacing * float(std::size(OnShow) + 1);
    node->Add<BoxCollider>(Vec3(0.7f, 0.9f, length), Vec3(0, 0.45f, 0));
    node->Add<BoxCollider>(Vec3(0.7f, BoardTop - 0.9f, length), Vec3(0, (BoardTop + 0.9f) / 2, 0));
    // Like the props along the pavements, it is too small to push the camera about: a view that came down onto the
    // counter, or ran over it behind a bike backing past, filled the picture with the board. It fades where it stands
    // in the way or looms beside the camera, and only the look at its guns, which it holds, leaves it as it is.
    node->Add<TransparentCollision>();
    AddModel(node, "Rack", RackMesh());

    const auto stand = node->Add<AmmoShop>();
    stand->PushStrength = -1;
    stand->PushSpeed = 0.03f;
    const auto camera = node->AddChild("StandCamera")->Add<ShopCameraMode>();
    camera->CameraSpeed = 0.06f;
    stand->cameraMode = camera;
    const Ref<Node> row = node->AddChild("Guns", {0, BoardHeight, 0});
    row->SetLocalRotation(FromEuler(0, 0, -DisplayLean));
    for (std::size_t i = 0; i < std::size(OnShow); ++i) {
        const Name name = OnShow[i];
        const float along = (float(i) - float(std::size(OnShow) - 1) / 2) * Spacing;
        const Ref<Node> gun = row->AddChild(std::string(EnumName(name)), {0, i % 2 ? RowOffset : -RowOffset, along});
        AddModel(gun, "Model", WeaponMesh(name))->CastsShadow = false;
        const Ref<Weapon> kind = WeaponTemplate(name);
        stand->Weapons.push_back({.WeaponName = name,
                                  .WeaponArchetype = kind->Archetype,
                                  .WeaponObject = gun,
                                  .Damage = kind->Damage,
                                  .AttackSpeed = kind->AttackDelay > 0 ? 1 / kind->AttackDelay : 1});
    }

    const auto visit = node->Add<StandVisit>();
    visit->Stand = stand;
    AddStandPanel(scene, visit);
}

}  // namespace content
