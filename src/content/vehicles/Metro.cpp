#include "content/vehicles/Metro.h"

#include "content/city/CityLayout.h"
#include "content/interface/kit/Widgets.h"
#include "content/quests/MapMarks.h"
#include "content/quests/Missions.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/PlayScene.h"
#include "content/vehicles/Chassis.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Rect.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/core/Layers.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/vehicles/traffic/MetroPanel.h"
#include "game/world/cutscenes/CutsceneSteps.h"
#include "game/world/map/MapTouchAreas.h"
#include "game/world/map/MarkForMiniMap.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// The stairs, in their own space: they start at the plaza's edge of the opening and go down toward -z. They are
// turned to lead away from the station's site, which is left free in front of their head.
constexpr float StairHead = 3.5f;
constexpr Rect2 Opening{{city::StairwellOpening.Min.x, StairHead - city::StairwellOpening.Size.y},
                        city::StairwellOpening.Size};
constexpr float Ground = city::KerbHeight;
constexpr float Floor = -3.25f;     // Of the landing at the foot, deep enough that the hero is well below the plaza.
constexpr float StairFoot = -2.5f;  // Where the stairs meet the landing.
constexpr int Steps = 14;
constexpr float Wall = 0.3f;      // Metres thick.
constexpr float Parapet = 0.95f;  // Metres above the plaza.
constexpr float MarkSize = 30;
// Where the walk in ends: on the landing before the way on to the trains, at the height of the hero's feet.
constexpr Vec3 PlatformDoor{0, Floor, Opening.Min.y + 1.2f};
// Seconds. The longest walk, from behind the stairwell as far off as the get-in button stays, takes about five.
constexpr float WalkTimeLimit = 20;
// Where the way out watches the doorstep from, across the plaza.
constexpr Vec3 OutViewpoint{2.5f, 2.4f, 10.5f};
constexpr Vec3 OutViewTarget{0, 1, StairHead + 1.5f};

constexpr float Side() { return Opening.Min.x + Opening.Size.x + Wall / 2; }

void DrawSign(MeshBuilder& mesh, Vec3 middle) {
    using namespace palette;
    mesh.Paint(Green).Cylinder(middle - axis::Forward * 0.08f, middle + axis::Forward * 0.08f, 0.7f, 14);
    mesh.Part(part::Glow).Paint(White);
    for (const float side : {-1.0f, 1.0f}) {
        mesh.Box(middle + Vec3(side * 0.32f, 0, 0.1f), {0.12f, 0.7f, 0.04f})
            .Beam(middle + Vec3(side * 0.32f, 0.32f, 0.1f), middle + Vec3(0, -0.15f, 0.1f), Vec2(0.19f, 0.04f));
    }
    mesh.Part(part::Matte);
}

MeshPtr StairwellMesh() {
    return Modelled("MetroStairwell", [](MeshBuilder& mesh) {
        using namespace palette;
        const float run = (StairHead - StairFoot) / Steps;
        const float rise = (Ground - Floor) / Steps;
        for (int step = 0; step < Steps; ++step) {
            const float top = Ground - float(step + 1) * rise;
            const float front = StairHead - float(step) * run;
            mesh.Paint(Concrete).Box({0, (top + Floor - 0.3f) / 2, front - run / 2},
                                     {Opening.Size.x, top - Floor + 0.3f, run});
            mesh.Paint(RoadYellow).Box({0, top + 0.005f, front - 0.06f}, {Opening.Size.x, 0.02f, 0.1f});
        }
        mesh.Paint(DarkConcrete)
            .Box({0, Floor - 0.15f, (Opening.Min.y + StairFoot) / 2},
                 {Opening.Size.x, 0.3f, StairFoot - Opening.Min.y});
        const float depth = Ground + Parapet - Floor + 0.3f;
        const float middleY = Floor - 0.3f + depth / 2;
        mesh.BothSides([&] {
            mesh.Paint(Cream).Box({Side(), middleY, Opening.Center().y}, {Wall, depth, Opening.Size.y + 2 * Wall});
            mesh.Paint(Forest).Box({Side(), Ground + Parapet + 0.04f, Opening.Center().y},
                                   {Wall + 0.1f, 0.08f, Opening.Size.y + 2 * Wall + 0.1f});
        });
        const float back = Opening.Min.y - Wall / 2;
        mesh.Paint(Cream).Box({0, middleY, back}, {Opening.Size.x, depth, Wall});
        mesh.Paint(Forest).Box({0, Ground + Parapet + 0.04f, back}, {Opening.Size.x, 0.08f, Wall + 0.1f});
        // The way on to the trains, and a sign above it.
        mesh.Paint(Black).Box({0, Floor + 1.15f, Opening.Min.y + 0.01f}, {2, 2.3f, 0.04f});
        DrawSign(mesh, {0, Floor + 2.7f, Opening.Min.y + 0.1f});
    });
}

/// Where the post by the head of the stairs stands, which shows from across the plaza.
constexpr Vec3 SignPost{Side() + 0.6f, 0, StairHead - 0.4f};
constexpr float SignPostHeight = 3.2f;

MeshPtr SignPostMesh() {
    return Modelled("MetroSignPost", [](MeshBuilder& mesh) {
        mesh.Paint(palette::Forest).Cylinder({}, axis::Up * SignPostHeight, 0.08f, 8);
        DrawSign(mesh, axis::Up * (SignPostHeight + 0.4f));
    });
}

/// Nobody bumps into it, but the camera sees it, and fades it when it looms in the view.
void AddSignPost(Ref<Node> station) {
    const Ref<Node> post = AddModel(station, "SignPost", SignPostMesh())->GetNode();
    post->SetLocalPosition(SignPost);
    post->SetLayer(layers::CameraOnly);
    post->Add<CapsuleCollider>(0.15f, SignPostHeight, axis::Up * (SignPostHeight / 2));
    post->Add<BoxCollider>(Vec3(1.5f, 1.5f, 0.3f), axis::Up * (SignPostHeight + 0.4f));
    post->Add<TransparentCollision>();
}

void AddSolid(Ref<Node> parent, std::string name, Vec3 center, Vec3 size, Quat rotation = {}) {
    const Ref<Node> node = parent->AddChild(std::move(name), center);
    node->SetLocalRotation(rotation);
    node->SetLayer(layers::SimpleStaticObject);
    node->Add<BoxCollider>(size);
}

void AddStairwellSolids(Ref<Node> parent) {
    const float depth = Ground + Parapet - Floor + 0.3f;
    const float middleY = Floor - 0.3f + depth / 2;
    for (const float side : {-1.0f, 1.0f})
        AddSolid(parent, "Wall", {side * Side(), middleY, Opening.Center().y},
                 {Wall, depth, Opening.Size.y + 2 * Wall});
    AddSolid(parent, "Wall", {0, middleY, Opening.Min.y - Wall / 2}, {Opening.Size.x, depth, Wall});
    AddSolid(parent, "Landing", {0, Floor - 0.15f, (Opening.Min.y + StairFoot) / 2},
             {Opening.Size.x, 0.3f, StairFoot - Opening.Min.y});
    // One smooth slope over the steps, which feet take more kindly.
    const Vec3 head{0, Ground, StairHead};
    const Vec3 foot{0, Floor, StairFoot};
    const Quat slope = LookRotation(head - foot);
    AddSolid(parent, "Stairs", (head + foot) / 2.0f - slope * axis::Up * 0.2f,
             {Opening.Size.x, 0.4f, Distance(head, foot)}, slope);
}

Ref<Node> AddStationNode(Ref<Node> parent, const city::Site& site) {
    const Ref<Node> node = parent->AddChild("MetroStation");
    node->SetPose(site.At({0, 0, city::StairwellOpening.Min.y + StairHead}), FromEuler(0, site.Yaw + 180, 0));
    return node;
}

Ref<CustscenCameraControl> AddView(Ref<Node> node, Vec3 viewpoint, Vec3 target) {
    const auto view = node->Add<CustscenCameraControl>();
    view->CameraMode = CutsceneCameraMode()->Get<CameraMode>();
    view->CameraPosition = node->AddChild("View", viewpoint);
    view->CameraPosition->SetLocalRotation(LookRotation(target - viewpoint));
    return view;
}

/// A fade to or from black.
Ref<AnimatePanel> AddFade(Ref<Node> node, Color from, Color to) {
    const auto fade = node->Add<AnimatePanel>();
    fade->IsMainAction = true;
    fade->StartColor = from;
    fade->EndColor = to;
    fade->Speed = 8;
    return fade;
}

/// The hero walks down the stairs to the way on to the trains, followed by the usual camera, and the screen fades.
Ref<CutsceneManager> AddWayIn(Ref<Node> station) {
    const Ref<Node> node = station->AddChild("WayIn");
    const auto walk = node->Add<CutscenePlayerMoveToPoint>();
    walk->IsMainAction = true;
    walk->EndPosition = node->AddChild("Platform", PlatformDoor);
    const auto passage = node->Add<CutsceneManager>();
    passage->Scenes = {
        {.Name = "Walk", .Scenes = {walk}, .Time = WalkTimeLimit, .EndMainAction = true},
        {.Name = "Fade", .Scenes = {AddFade(node, colors::Clear, colors::Black)}, .EndMainAction = true}};
    return passage;
}

/// The screen clears on the hero at the head of the stairs.
Ref<CutsceneManager> AddWayOut(Ref<Node> station) {
    const Ref<Node> node = station->AddChild("WayOut");
    const auto passage = node->Add<CutsceneManager>();
    passage->Scenes = {
        {.Name = "Fade",
         .Scenes = {AddFade(node, colors::Black, colors::Clear), AddView(node, OutViewpoint, OutViewTarget)},
         .EndMainAction = true}};
    return passage;
}

Ref<Metro> AddStation(Ref<Node> parent, const city::Site& site) {
    const Ref<Node> node = AddStationNode(parent, site);
    AddStairwellSolids(AddModel(node, "Stairwell", StairwellMesh())->GetNode());
    AddSignPost(node);
    // At the foot of the stairs, well below the station's node: walking into it takes the hero in.
    node->SetLayer(layers::Uncast);
    node->Add<BoxCollider>(Vec3(Opening.Size.x - 0.2f, 1.6f, StairFoot - Opening.Min.y - 0.4f),
                           Vec3(0, Floor + 0.8f, (Opening.Min.y + StairFoot) / 2 - 0.2f))
        ->SetTrigger(true);
    // The head of the stairs, where the get-in button shows.
    node->Add<BoxCollider>(Vec3(Opening.Size.x, 3, 4.5f), Vec3(0, 1, StairHead + 0.5f))->SetTrigger(true);

    const auto station = node->Add<Metro>();
    station->EnterPoint = node->AddChild("Doorstep", {0, Ground + 0.05f, StairHead + 1.5f});
    station->MainEnterCutsceneManager = AddWayIn(node);
    station->MainExitCutsceneManager = AddWayOut(node);
    station->MetroMark = node->AddChild("Mark")->Add<MetroMarkForMiniMap>();
    station->MetroMark->IconImage = MapIcon("subway", palette::Forest);
    station->MetroMark->IconScale = MarkSize;
    return station;
}

/// Beside each station's mark on the metro's map, its number's key cap, which chooses it as a tap on the mark does.
/// Where the hero is, there is none.
void AddStationKeys(Ref<Node> map, const std::vector<Ref<Metro>>& stations) {
    constexpr int Keys = int(Key::Digit9) - int(Key::Digit1) + 1;
    for (int index = 0; index < int(stations.size()) && index < Keys; ++index) {
        const std::string name = fmt::format("Station{}", index + 1);
        const Key key = Key(int(Key::Digit1) + index);
        const auto shortcut = AddArea(map, name)->Add<MarkShortcut>();
        shortcut->Mark = stations[size_t(index)]->MetroMark;
        const Vec2 half = Vec2(30, ui::LegibleSize::KeyCapHeight) / 2.0f;
        shortcut->Control = AddArea(shortcut->GetNode(), name + "Button",
                                    {anchor::BottomLeft, anchor::BottomLeft, anchor::Center, -half, half});
        MakeCard(shortcut->Control, colors::Clear);
        ShowKeyCap(shortcut->Control, key);
        SetArea(shortcut->Control->Find("KeyCap"), Inset());
        shortcut->Control->Add<ui::LegibleSize>();
        shortcut->Control->Add<ui::KeyBinding>(std::vector{key});
        MakeButton(shortcut->Control)->Clicked.Subscribe([mark = shortcut->Mark] { mark->MarckOnClick(); });
    }
}

void AddPanels(const PlayScene& scene, const std::vector<Ref<Metro>>& stations) {
    const Ref<MenuPanelManager> panels = scene.Canvas->Root()->GetInChildren<UIGame>(Inactive::Include)->PanelManager;
    const auto cutscenes = scene.AddManager<CutscenePanel>("CutscenePanel");
    cutscenes->MenuManager = panels;
    cutscenes->mainAnimator = panels->FirstOpen;
    cutscenes->CutsceneAnimator = AddScreen(scene.Canvas, "CutsceneScreen");
    AddSheet(cutscenes->CutsceneAnimator->GetNode(), "Fade", colors::Clear);

    const Ref<Animator> screen = AddScreen(scene.Canvas, "MetroScreen");
    const Ref<Node> node = screen->GetNode();
    AddSheet(node, "Shade", theme::Panel.WithAlpha(1));
    AddFullMap(node);
    AddStationKeys(node->Find("FullMap"), stations);
    const Ref<Node> side = AddArea(node, "Legend", At(anchor::Left, {30, 0}, {220, 900}));
    AddLabel(side, "Title", TopRow(0, 80), "Metro", {.Size = 64, .Bold = true});
    AddLabel(side, "Hints", TopRow(110, 420),
             "Tap a station, or press its number, to choose it.\n\nTap or press it again to ride.",
             {.Size = 30, .Tint = theme::DimText, .Vertical = ui::Align::Start});
    const auto close =
        AddIconButton(node, "LeaveMetroButton", At(anchor::TopRight, {-30, -30}, {84, 84}), "close", theme::Bad);
    BindBackKey(close->GetNode());
    close->Clicked.Subscribe([] { MetroManager::Instance()->ExitMetro(); });

    const auto panel = node->Add<MetroPanel>();
    panel->MetroPaneleAnimator = screen;
    panel->MenuManager = panels;
    panel->MetroMapSprite = MapIcon("subway", palette::Ash);
    panel->NormalScale = MarkSize;
}

}  // namespace

void AddStairwells(Ref<Node> parent) {
    for (const city::Site& site : city::MetroStations()) AddStairwellSolids(AddStationNode(parent, site));
}

void AddMetro(PlayScene& scene) {
    const auto metro = scene.AddManager<MetroManager>("MetroManager");
    std::vector<Ref<Metro>> stations;
    for (const city::Site& site : city::MetroStations()) stations.push_back(AddStation(scene.World, site));
    AddPanels(scene, stations);
    scene.Hud->FindDescendant("MetroButton")->Get<ui::Button>()->Clicked.Subscribe(metro, &MetroManager::GetInMetro);
}

}  // namespace content
