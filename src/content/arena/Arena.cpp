#include "content/arena/Arena.h"

#include "content/arena/Bots.h"
#include "content/city/CityLayout.h"
#include "content/interface/hud/ControlWidgets.h"
#include "content/interface/hud/StatusDisplay.h"
#include "content/items/Catalogue.h"
#include "content/items/Pickups.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/quests/MapMarks.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cape.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Font.h"
#include "engine/render/Lines.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/frontend/ResultPanel.h"
#include "game/npc/arena/ArenaWidgets.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/ParachuteHarness.h"
#include "game/npc/arena/Zone.h"
#include "game/npc/arena/ZoneDisplays.h"
#include "game/player/PlayerDieManager.h"
#include "game/shop/items/GameItem.h"
#include "game/world/LeanTowardCamera.h"
#include "game/world/TurnOffIn10sec.h"
#include "game/world/map/MiniMap.h"
#include "game/world/pickups/ObjectRespawner.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// The zone

constexpr float MapLineWidth = 8;  // Metres, as the map shows them.
constexpr float MapEdgeWidth = 3;  // Metres of dark edge on either side of a line.
constexpr float MapLineLift = 2;   // Metres above the map's picture, below its marks.

MeshPtr DomeMesh() { return MeshBuilder("Zone").Paint(palette::Blue.WithAlpha(0.4f)).Sphere({}, 1, 48).Build(); }

/// A tinted glass that shows from inside as from outside; one that brightened what is behind it would wash out in
/// the sun.
MaterialPtr DomeMaterial() {
    return Share(Material{.Name = "Zone", .Blending = Blend::Alpha, .Lit = false, .TwoSided = true});
}

/// The map's camera looks down on a picture of the city that lies far below it, so the line is drawn there: its points,
/// which are world positions, are taken as offsets from the picture, and flattened onto it.
Ref<Node> AddMapLine(Ref<Node> map, std::string name, Color color, float width, float lift) {
    const Ref<Node> node = map->AddChild(std::move(name), axis::Up * lift);
    node->SetLayer(layers::MiniMap);
    node->SetLocalScale({1, 0, 1});
    const auto line = node->Add<LineRenderer>();
    line->InWorldSpace = false;
    line->Materials = {materials::Glow()};
    line->StartWidth = line->EndWidth = width;
    line->StartColor = line->EndColor = color;
    return node;
}

/// A display drawn twice, over a wider dark line, so that it shows on white streets, green parks and blue water alike.
template <class Display>
std::array<Ref<Display>, 2> AddMapLines(Ref<Node> map, const std::string& name, Color color) {
    const float edged = MapLineWidth + 2 * MapEdgeWidth;
    return {AddMapLine(map, name + "Edge", zone_colors::Edge, edged, MapLineLift / 2)->template Add<Display>(),
            AddMapLine(map, name, color, MapLineWidth, MapLineLift)->template Add<Display>()};
}

/// A thick flat arrow, which leans toward the camera behind the hero so as to show its face.
Ref<DirectionToZone> AddZoneArrow(Ref<Node> parent) {
    const std::vector<Vec2> outline{{0, 0.55f},      {0.32f, 0.12f},  {0.12f, 0.12f}, {0.12f, -0.4f},
                                    {-0.12f, -0.4f}, {-0.12f, 0.12f}, {-0.32f, 0.12f}};
    std::vector<Vec2> rim;
    for (const Vec2 corner : outline) rim.push_back(corner * 1.12f + Vec2(0, -0.01f));
    MeshBuilder mesh("Zone arrow");
    mesh.Part(part::Glow).Paint(palette::Cyan).Extrude(outline, Along::Y, 0, 0.07f);
    mesh.Part(part::Matte).Paint(palette::Navy).Extrude(rim, Along::Y, -0.03f, 0.02f);
    const auto arrow = parent->AddChild("ZoneArrow")->Add<DirectionToZone>();
    arrow->Shift = axis::Up * 1.7f;
    arrow->AnimSpeed = 0.1f;
    arrow->model = AddModel(arrow->GetNode(), "Model", mesh.Build())->GetNode();
    arrow->model->Add<LeanTowardCamera>();
    return arrow;
}

/// Five circles close in some four and a half minutes after the landing. The rim gains at most 7 m/s on a hero who
/// runs for the next circle, and only after a pause of 30 s, so a runner at 5 m/s keeps up.
Ref<Zone> AddZone(Ref<Node> arena, Ref<Node> map) {
    const auto zone = arena->Add<Zone>();
    zone->StartZoneRadius = 400;
    zone->DefaultPauseTime = 30;
    zone->speedOfZoneReduction = 3.5f * Time::Step;
    zone->ZoneDamageValueForPlayer = 3;
    zone->ZoneDamageValueForBot = 6;
    const auto dome = AddModel(arena, "Dome", DomeMesh(), DomeMaterial());
    dome->CastsShadow = false;
    zone->ZoneModel = dome->GetNode();

    AddMapLines<CircleOfZone>(map, "CurrentCircle", zone_colors::Current);
    for (const auto& next : AddMapLines<CircleOfZone>(map, "NextCircle", zone_colors::Next)) next->ShowNextZone = true;
    AddMapLines<LineToCircle>(map, "WayToCircle", zone_colors::Way);
    AddZoneArrow(arena);
    return zone;
}

// The drop

MeshPtr PlaneMesh() {
    MeshBuilder m("Drop ship");
    m.Part(part::Glossy).Paint(palette::Pearl);
    m.Lathe({}, axis::Forward, {{0.3f, -7}, {1.3f, -3.5f}, {1.4f, 3}, {1, 5}, {0.2f, 6}}, 10);
    m.Paint(palette::DarkGlass).Ellipsoid({0, 0.75f, 4}, {0.8f, 0.55f, 1.2f});
    m.Paint(palette::Orange).TaperedBox({0, 0.4f, -5.8f}, {0.25f, 2.2f}, {0.12f, 1}, 2.6f, {0, -0.8f});
    m.BothSides([&] {
        m.Paint(palette::Pearl).Extrude({{0, 2.2f}, {7.5f, 0.9f}, {7.5f, -0.3f}, {0, -0.6f}}, Along::Y, 1.1f, 1.35f);
        m.Paint(palette::Orange).Box({8, 1.22f, 0.3f}, {1, 0.25f, 1.2f}).Box({1.6f, 0.3f, -6.2f}, {2.8f, 0.15f, 1.2f});
        m.Paint(palette::Slate).Cylinder({3.4f, 0.6f, -0.2f}, {3.4f, 0.6f, 2.4f}, 0.55f);
    });
    return m.Build();
}

MeshPtr ParachuteMesh() {
    constexpr int Cells = 7;
    constexpr float Rise = 3.4f;
    const Vec3 shoulders{0, 1.5f, 0};
    const auto onArc = [&](int edge) {
        const float angle = (float(edge) / Cells - 0.5f) * 1.5f;
        return shoulders + Vec3(std::sin(angle), std::cos(angle), 0) * Rise;
    };
    MeshBuilder m("Parachute");
    for (int cell = 0; cell < Cells; ++cell)
        m.Paint(cell % 2 ? palette::White : palette::Orange).Beam(onArc(cell), onArc(cell + 1), {1.7f, 0.14f});
    for (const int edge : {0, 2, Cells - 2, Cells}) m.Paint(palette::Ash).Cylinder(shoulders, onArc(edge), 0.012f, 3);
    return m.Build();
}

constexpr float LandingHintTime = 6;  // Seconds.

/// Says what the match asks for once the hero is down, and then goes. It keeps below the match's card and the banner
/// that calls the hero into the circle.
Ref<Node> AddLandingHint(Ref<Node> hud) {
    const auto hint = AddLabel(hud, "LandingHint", At(anchor::Top, {0, -292}, {1100, 60}),
                               "Stay inside the circle. The last one standing wins!", {.Size = 38, .Bold = true});
    hint->Outline = colors::Black;
    hint->GetNode()->Add<TurnOffIn10sec>()->timeDelay = LandingHintTime;
    hint->GetNode()->SetActive(false);
    return hint->GetNode();
}

Ref<DropShip> AddDropShip(PlayScene& scene) {
    const Ref<Node> node = scene.World->AddChild("DropShip");
    node->Add<RigidBody>(1000.0f)->SetUsesGravity(false);
    const auto ship = node->Add<DropShip>();
    ship->FlightVelocity = 30;
    ship->FlightAltitude = 115;
    ship->CargoHold = node->AddChild("CargoHold");
    ship->DropPoint = node->AddChild("DropPoint", {0, -5, -3});
    ship->CameraPoint = node->AddChild("CameraPoint", {0, 3, -10});
    ship->Plane = AddModel(node, "Plane", PlaneMesh())->GetNode();
    const auto engines = ship->Plane->Add<AudioSource>();
    engines->Clip = Clip(Loop::Propeller);
    engines->Loops = engines->PlaysOnEnable = true;
    engines->MinDistance = 20;
    ship->Parachute = AddModel(scene.Hero, "Parachute", ParachuteMesh())->GetNode();
    ship->Parachute->SetActive(false);
    ship->Parachute->Add<ParachuteHarness>()->Cape = scene.Hero->GetInChildren<Cape>();

    const Ref<Node> onFoot = scene.Hud->Find("Controls/Character");
    const auto jump = AddIconButton(scene.Hud, "ParachuteButton", At(anchor::BottomRight, {-140, 120}, Vec2(200)),
                                    "umbrella", theme::Good);
    BindKeys(jump->GetNode(), {Key::Space});
    // The ship drops whoever is still aboard at the end of its flight; the button only says when.
    const auto hint = AddLabel(jump->GetNode(), "JumpHint", At(anchor::Top, {0, 118}, {420, 50}), "Jump when you like",
                               {.Size = 34, .Bold = true});
    hint->Outline = colors::Black;
    // Nothing else shows the zone before the landing. The flight crosses its middle, and the middle always lies inside
    // the next circle, so a jump over it saves the run in from the edge; both ends of the flight lie at the island's
    // rim.
    const auto where =
        AddLabel(jump->GetNode(), "MiddleHint", At(anchor::Top, {0, 64}, {420, 40}), {}, {.Size = 26, .Bold = true});
    where->Outline = colors::Black;
    where->GetNode()->Add<MiddleCountdown>();
    jump->Clicked.Subscribe(ship, &DropShip::Drop);
    ship->ParachuteButton = jump->GetNode();
    // Nothing is aimed from the hold. Nor is anything bought there: the ship flies on while the shop is open, and a
    // player who comes out of it has been carried past the circle to the far end of the flight.
    ship->UIElementsForDisable = {onFoot->Find("WeaponButton"), onFoot->Find("Powers"), AddLandingHint(scene.Hud),
                                  scene.Hud->FindDescendant("Crosshair"), scene.Hud->FindDescendant("ShopButton")};

    // Only looking and steering are left until the landing.
    ship->MoveJoystick = onFoot->Find("OnGroundControls")->FindDescendant("MoveStick");
    for (const auto& button : onFoot->Find("OnGroundControls")->GetAllInChildren<ui::Button>())
        ship->UIElementsForDisable.push_back(button->GetNode());
    return ship;
}

// The display

/// A mark that slides along its parent.
Ref<ui::Slider> AddMark(Ref<Node> bar, std::string name, const char* icon, Color color) {
    const Ref<Node> node = AddArea(bar, std::move(name));
    const auto slider = node->Add<ui::Slider>();
    slider->Interactable = false;
    slider->HandleRect =
        AddPicture(node, "Mark", At(anchor::Center, {}, {46, 46}), Font::Icon(icon), color)->GetNode()->Get<ui::Rect>();
    return slider;
}

void AddZoneBar(Ref<Node> parent) {
    const Ref<Node> bar = AddArea(parent, "ZoneBar", BottomRow(24, 16, 40));
    const auto marks = bar->Add<PositionsSlidersManager>();
    marks->CurrentCircleSlider = AddGauge(bar, "CurrentCircle", Inset(), theme::Accent);
    marks->NextCircleSlider = AddMark(bar, "NextCircle", "flag", theme::Text);
    marks->PlayerSlider = AddMark(bar, "Hero", "run", theme::Highlight);
    marks->WaitingNotice = AddLabel(parent, "ZoneNotice", BottomRow(8, 48, 20), "The zone starts on landing",
                                    {.Size = 28, .Tint = theme::DimText})
                               ->GetNode();
}

Ref<ui::Text> AddCounter(Ref<Node> hud) {
    const Ref<Node> card = AddCard(hud, "Match", At(anchor::Top, {60, -30}, {420, 124}), theme::Shade);
    card->Get<ui::Image>()->TakesPointers = false;
    AddZoneBar(card);
    const auto counter = AddLabel(card, "MatchCounter", TopRow(8, 50), {}, {.Size = 36, .Bold = true});
    counter->GetNode()->Add<AliveCounter>();
    return counter;
}

/// Seconds that the match's result stays up after the death's message is typed, long enough to read its eight lines.
constexpr float ResultReadingTime = 5;

/// On the screen of the hero's death, below its last black sheet.
Ref<ResultPanel> AddResultPanel(PlayerDieManager& deaths) {
    const Ref<Node> card =
        AddCard(deaths.Links.DeadPanel->GetNode(), "Result", At(anchor::Center, {0, -70}, {820, 680}));
    card->SetSiblingIndex(deaths.Links.BlackScreen2->GetNode()->SiblingIndex());
    const auto result = card->Add<ResultPanel>();
    result->WinTitle = "Last one standing!";
    result->LoseTitle = "Better luck next time";
    float top = 30;
    const auto row = [&](const char* name, float size, Color tint) {
        const Area place = TopRow(std::exchange(top, top + size * 1.55f), size * 1.4f);
        return AddLabel(card, name, place, {}, {.Size = size, .Tint = tint, .Bold = size > 40});
    };
    result->TitleText = row("Title", 68, theme::Highlight);
    result->RankText = row("Rank", 56, theme::Text);
    result->KillText = row("Kills", 44, theme::Text);
    result->ScoreText = row("Score", 44, theme::Text);
    result->RankPointsText = row("RankPoints", 32, theme::DimText);
    result->KillPointsText = row("KillPoints", 32, theme::DimText);
    result->HitPointsText = row("HitPoints", 32, theme::DimText);
    result->RewardTextXP = row("Experience", 64, theme::Good);
    // Nothing is to be pressed: the match starts again by itself, once there has been time to read the result.
    row("Next", 30, theme::DimText)->Content = "The next match starts in a moment";
    deaths.WaitingTime = ResultReadingTime;
    return result;
}

std::vector<Ref<GameItem>> Suits(const PlayScene& scene) {
    const auto catalogue = scene.Managers->GetAllInChildren<GameItem>(Inactive::Include);
    std::vector<Ref<GameItem>> suits;
    for (const int id : {items::MidnightSuit, items::SolarSuit, items::GlacierSuit}) {
        const auto suit = std::ranges::find(catalogue, id, [](Ref<GameItem> item) { return item->ID; });
        if (suit != catalogue.end()) suits.push_back(*suit);
    }
    return suits;
}

/// The match's card holds the top middle, where the city shows an achievement; here it comes to the right, under the
/// weapon, where the city has the quest's task and the arena has nothing.
void MoveAchievementBanner(const PlayScene& scene) {
    if (const Ref<Node> banner = scene.Hud->FindDescendant("AchievementBanner"))
        SetArea(banner, At(anchor::TopRight, {-30, -300}, {540, 104}));
}

// The caches

/// A gun and its rounds, as a cache holds them.
struct Cache {
    WeaponNameList Gun;
    AmmoTypes Rounds;
};

/// The rivals that come first carry a bat or a pistol, and within two minutes a rifle; a hero who lands with his fists
/// finds one of these on the next block. A pistol alone does not see him through: its cartridge is spent on one rival.
constexpr Cache Caches[] = {
    {WeaponNameList::M4A1, AmmoTypes::NATO556mm}, {WeaponNameList::Ak74, AmmoTypes::mm762},
    {WeaponNameList::Shotgun, AmmoTypes::cal12},  {WeaponNameList::Uzi, AmmoTypes::mm9},
    {WeaponNameList::Ak74, AmmoTypes::mm762},     {WeaponNameList::M4A1, AmmoTypes::NATO556mm},
    {WeaponNameList::Glock, AmmoTypes::mm9},      {WeaponNameList::Shotgun, AmmoTypes::cal12},
};

constexpr float CacheRoundsOffset = 1.2f;  // Metres along the pavement from the gun to each box of its rounds.

void AddSpot(Ref<Node> parent, Vec3 position, Ref<Node> pickup) {
    const Ref<Node> node = parent->AddChild(pickup->Name() + "Spot", position);
    node->AddChild("Placeholder");
    const auto spot = node->Add<ObjectRespawner>();
    spot->ObjectPrefab = pickup;
    spot->ObjectType = RespawnedObjectType::Pickup;
}

/// A gun on the pavement of every block, with two boxes of its rounds on either side, enough for a few rivals; a taken
/// one comes again a minute later.
void AddCaches(const PlayScene& scene) {
    const Ref<Node> parent = scene.World->AddChild("Caches");
    for (const city::Block& block : city::Blocks()) {
        if (block.Kind == city::District::River) continue;
        const Cache& cache = Caches[(block.Column * 3 + block.Row) % std::size(Caches)];
        const city::Site site = city::OnPavement(block.Column, block.Row, city::Compass::East, 0.3f);
        AddSpot(parent, site.Position, WeaponPickupTemplate(cache.Gun));
        for (const float side : {-1.0f, 1.0f})
            AddSpot(parent, site.At({side * CacheRoundsOffset, 0, 0}), AmmoPickupTemplate(cache.Rounds));
    }
}

}  // namespace

void AddArena(PlayScene& scene) {
    const auto match = scene.AddManager<GameplayFlowManager>("Arena");
    match->PlayerRespawn = PlayerRespawnOptions::AirDrop;
    match->BlackScreenLevel = 0.5f;
    const auto map = scene.Managers->GetInChildren<WorldSpaceForMiniMap>(Inactive::Include);
    match->Zone = AddZone(match->GetNode(), map->GetNode());
    const auto arrow = match->GetNode()->GetInChildren<DirectionToZone>(Inactive::Include);
    arrow->Cue = AddBehindCue(scene.Hud, "ZoneBehind");
    arrow->Cue->Follow(arrow->model);
    match->DropShip = AddDropShip(scene);
    match->PlayerStat = AddCounter(scene.Hud);
    match->ResultPanel = AddResultPanel(*scene.Managers->GetInChildren<PlayerDieManager>());
    match->SuperSuits = Suits(scene);
    MoveAchievementBanner(scene);
    AddCaches(scene);
    AddBots(scene);
}

}  // namespace content
