/*
 * Builds the event hub that holds a scene's quests and puts the map, achievements, panels, dialogs
 * and radio round it. `AddMissions` is the entry point: the hub has to exist before the
 * achievements, which go on its node. `AddHub` gives the hub its arrow, its map marks and a
 * template for each kind of beacon, and last the quest list as text.
 */
#include "content/quests/Missions.h"

#include "content/interface/hud/StatusDisplay.h"
#include "content/items/Pickups.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/quests/MapMarks.h"
#include "content/quests/QuestWriter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/world/GameEventManager.h"
#include "game/world/LeanTowardCamera.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/pickups/PickUp.h"
#include "game/world/quests/DirectionArrow.h"
#include "game/world/quests/QwestPoints.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

// One icon for each `QuestMark`, in the enumerators' order: `QuestMark::Phones` is 4 and so gets
// "cellphone". `AddHub` makes the start marks in this order, and a quest keeps only the number, so
// a new mark needs its icon at the same place in the list.
constexpr std::array<std::string_view, static_cast<std::size_t>(QuestMark::Count)> MarkIcons{
    "star", "shield", "car", "timer", "cellphone", "package-variant", "sword", "flash", "run", "key", "camera"};

/// A ring on the ground under a column of light that fades upward.
MeshPtr BeaconMesh(Color color, float radius, float height) {
    constexpr int Sides = 20;
    MeshBuilder beacon("Beacon");
    beacon.Paint(color).Part(part::Glow).Torus({0, 0.08f, 0}, axis::Up, radius, 0.06f, Sides, 4).Part(part::Additive);
    // A point on the circle at height y. With 20 sides each step turns 18 degrees, and the last
    // face ends at rim(20), a full turn, which closes the column.
    const auto rim = [&](int i, float y) {
        return AngleAxis(360.0f * float(i) / Sides, axis::Up) * Vec3(0, y, radius);
    };
    for (int i = 0; i < Sides; ++i) {
        beacon.Face({{rim(i, 0), {}, color.WithAlpha(0.55f)},
                     {rim(i, height), {}, color.WithAlpha(0)},
                     {rim(i + 1, height), {}, color.WithAlpha(0)},
                     {rim(i + 1, 0), {}, color.WithAlpha(0.55f)}});
    }
    return beacon.Build();
}

template <class Point>
Ref<Point> PointTemplate(const std::string& name, Color color, float radius, float height) {
    return Template(name,
                    [&](Ref<Node> root) {
                        root->SetLayer(layers::Uncast);
                        // A trigger, so that the hero can walk into the light instead of bumping
                        // against it.
                        root->Add<SphereCollider>(radius, axis::Up * 0.6f)->SetTrigger(true);
                        root->Add<Point>();
                        AddModel(root, "Beacon", BeaconMesh(color, radius, height))->CastsShadow = false;
                    })
        ->template Get<Point>();
}

Ref<DirectionArrow> AddArrow(Ref<Node> parent) {
    const MeshPtr mesh = SharedMesh("QuestArrow", [] {
        MeshBuilder arrow("QuestArrow");
        arrow.Paint(palette::Amber).Part(part::Glossy);
        return arrow
            .Extrude({{0, 0.42f},
                      {0.26f, 0.04f},
                      {0.1f, 0.04f},
                      {0.1f, -0.3f},
                      {-0.1f, -0.3f},
                      {-0.1f, 0.04f},
                      {-0.26f, 0.04f}},
                     Along::Y, -0.05f, 0.05f)
            .Build();
    });
    const auto arrow = parent->AddChild("QuestArrow")->Add<DirectionArrow>();
    // The model is a child with a node of its own, so that its leaning toward the camera stays
    // apart from what `DirectionArrow` does with the parent.
    const Ref<MeshRenderer> model = AddModel(arrow->GetNode(), "Model", mesh);
    model->CastsShadow = false;
    model->GetNode()->Add<LeanTowardCamera>();
    arrow->Shift = {0, 1.6f, 0};
    arrow->AnimSpeed = 0.08f;
    return arrow;
}

Ref<GameEventManager> AddHub(const PlayScene& scene) {
    const auto hub = scene.AddManager<GameEventManager>("GameEventManager");
    const Ref<Node> node = hub->GetNode();
    hub->QwestArrow = AddArrow(node);
    hub->QwestArrow->Cue = AddBehindCue(scene.Hud, "QuestBehind");
    hub->QwestArrow->Cue->Follow(hub->QwestArrow->GetNode());
    hub->MMMark = AddMapMark(node->AddChild("TargetMark"), "flag", palette::Amber, true);
    hub->MMMark->SortLayer = 2;
    hub->MMMark->GetNode()->SetActive(false);
    hub->MapMarksListTransform = node->AddChild("StartMarks");
    // The order of these children is that of `MarkIcons`. All start hidden, and only the first,
    // the story's star, is given an arrow for the small map's rim.
    for (const std::string_view icon : MarkIcons) {
        AddMapMark(hub->MapMarksListTransform->AddChild("StartMark"), icon, palette::Magenta, icon == MarkIcons.front())
            ->GetNode()
            ->SetActive(false);
    }
    hub->QwestStartPrefab = PointTemplate<QwestStart>("QwestStart", palette::Magenta, 1.2f, 4);
    hub->QwestPointPrefab = PointTemplate<QwestPoint>("QwestPoint", palette::Amber, 1, 5);
    hub->QwestVehiclePointPrefab = PointTemplate<QwestVehiclePoint>("QwestVehiclePoint", palette::Amber, 5, 8);
    hub->questPickUps = {QuestItemTemplate(QwestPickupType::Phone)->Get<QuestPickUp>()};
    switch (scene.Kind) {
        case PlayScene::Variant::City: hub->SerializedQwests = CityQuests(); break;
        // The hub still gets the text of a list here, though one without quests. The training room
        // puts its own quest in later, when its lessons reach the beacon or are over.
        default: hub->SerializedQwests = QuestWriter().Text();
    }
    return hub;
}

}  // namespace

void AddMissions(PlayScene& scene) {
    AddMap(scene);
    AddAchievements(scene, AddHub(scene)->GetNode());
    AddQuestPanels(scene);
    AddDialogs(scene);
    AddRadio(scene);
    // The training room has no finds and no ambience.
    if (scene.Kind == PlayScene::Variant::Training) return;
    AddFinds(scene);
    AddAmbience();
}

}  // namespace content
