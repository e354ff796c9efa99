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
#include "game/camera/CameraManager.h"
#include "game/core/Layers.h"
#include "game/frontend/BackButton.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/vehicles/traffic/MetroPanel.h"
#include "game/world/cutscenes/CutsceneSteps.h"
#include "game/world/map/MarkForMiniMap.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr Vec3 Kiosk{3.6f, 3, 4.4f};  // Metres. Its doorway faces +z.
constexpr float MarkSize = 30;

MeshPtr KioskMesh() {
    return Modelled("MetroKiosk", [](MeshBuilder& mesh) {
        using namespace palette;
        const float front = Kiosk.z / 2;
        mesh.Paint(Concrete).Box({0, Kiosk.y / 2, 0}, Kiosk);
        mesh.Paint(Forest).BevelBox({0, Kiosk.y + 0.12f, 0.4f}, {Kiosk.x + 0.6f, 0.3f, Kiosk.z + 1.4f}, 0.1f);
        mesh.Paint(Black).Box({0, 1.2f, front}, {2.2f, 2.4f, 0.06f});
        mesh.BothSides([&] { mesh.Paint(DarkGlass).Box({Kiosk.x / 2, 1.8f, 0}, {0.06f, 1.2f, Kiosk.z - 1}); });
        const Vec3 sign{0, Kiosk.y + 0.9f, front + 0.6f};
        mesh.Paint(Green).Cylinder(sign - axis::Forward * 0.08f, sign + axis::Forward * 0.08f, 0.7f, 14);
        mesh.Part(part::Glow).Paint(White).BothSides([&] {
            mesh.Box(sign + axis::Right * 0.32f, {0.12f, 0.7f, 0.2f})
                .Beam(sign + Vec3(0.32f, 0.32f, 0), sign - axis::Up * 0.15f, Vec2(0.19f));
        });
    });
}

/// A fade, seen from across the plaza.
Ref<CutsceneManager> AddPassage(Ref<Node> station, std::string name, Color from, Color to) {
    const Ref<Node> node = station->AddChild(std::move(name));
    const auto fade = node->Add<AnimatePanel>();
    fade->IsMainAction = true;
    fade->StartColor = from;
    fade->EndColor = to;
    fade->Speed = 8;
    const auto view = node->Add<CustscenCameraControl>();
    view->CameraMode = CutsceneCameraMode()->Get<CameraMode>();
    view->CameraPosition = node->AddChild("View", {3.5f, 2.6f, 9});
    const auto passage = node->Add<CutsceneManager>();
    passage->Scenes = {{.Name = "Fade", .Scenes = {fade, view}, .EndMainAction = true}};
    return passage;
}

void AddStation(Ref<Node> parent, const city::Site& site) {
    const Ref<Node> node = parent->AddChild("MetroStation");
    node->SetPose(site.Position, site.Rotation());
    const Ref<Node> kiosk = AddModel(node, "Kiosk", KioskMesh())->GetNode();
    kiosk->SetLayer(layers::SimpleStaticObject);
    kiosk->Add<BoxCollider>(Kiosk, axis::Up * Kiosk.y / 2.0f);

    const auto station = node->Add<Metro>();
    station->EnterPoint = node->AddChild("Doorstep", {0, 0.05f, Kiosk.z / 2 + 1});
    station->MainEnterCutsceneManager = AddPassage(node, "WayIn", colors::Clear, colors::Black);
    station->MainExitCutsceneManager = AddPassage(node, "WayOut", colors::Black, colors::Clear);
    station->MetroMark = node->AddChild("Mark")->Add<MetroMarkForMiniMap>();
    station->MetroMark->IconImage = MapIcon("subway", palette::Forest);
    station->MetroMark->IconScale = MarkSize;
}

void AddPanels(const PlayScene& scene) {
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
    const Ref<Node> side = AddArea(node, "Legend", At(anchor::Left, {30, 0}, {220, 900}));
    AddLabel(side, "Title", TopRow(0, 80), "Metro", {.Size = 64, .Bold = true});
    AddLabel(side, "Hints", TopRow(110, 420), "Tap a station to choose it.\n\nTap it again to ride.",
             {.Size = 30, .Tint = theme::DimText, .Vertical = ui::Align::Start});
    const auto close =
        AddIconButton(node, "LeaveMetroButton", At(anchor::TopRight, {-30, -30}, {84, 84}), "close", theme::Bad);
    close->GetNode()->Add<BackButton>();
    close->Clicked.Subscribe([] { MetroManager::Instance()->ExitMetro(); });

    const auto panel = node->Add<MetroPanel>();
    panel->MetroPaneleAnimator = screen;
    panel->MenuManager = panels;
    panel->MetroMapSprite = MapIcon("subway", palette::Ash);
    panel->NormalScale = MarkSize;
}

}  // namespace

void AddMetro(PlayScene& scene) {
    const auto metro = scene.AddManager<MetroManager>("MetroManager");
    for (const city::Site& site : city::MetroStations()) AddStation(scene.World, site);
    AddPanels(scene);
    scene.Hud->FindDescendant("MetroButton")->Get<ui::Button>()->Clicked.Subscribe(metro, &MetroManager::GetInMetro);
}

}  // namespace content
