/*
 * Builds the scene that measures how well the device runs the game. A street view is tested at the
 * lowest quality, then again at the highest while crates fall into it. PerformanceDetecting holds
 * the test groups, the progress display, the panel for slow devices and the loaders for the menu
 * and the training room. One site places the floor, the camera and the crates, so they stay lined
 * up wherever the street lies.
 */
#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/interface/Dialogs.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/menu/FrontScenes.h"
#include "content/menu/MenuKit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Template.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/frontend/AdsManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr float GroupTime = 2;       // Seconds.
constexpr float ViewDistance = 250;  // Metres.
constexpr int CrateCount = 90;
// Used for the model and the collider alike, so that crates rest where they seem to.
constexpr float CrateSide = 0.8f;

// The number keeps the template names apart. The paint goes into the vertices, so crates of all
// colours use the same shared materials.
Ref<Node> CrateTemplate(Color paint, int number) {
    return Template(fmt::format("BenchmarkCrate{}", number), [=](Ref<Node> root) {
        AddModel(root, "Model", MeshBuilder("Crate").Paint(paint).BevelBox({}, Vec3(CrateSide), 0.08f).Build());
        root->Add<BoxCollider>()->SetSize(Vec3(CrateSide));
        root->Add<RigidBody>();
    });
}

/// The scenery has no solids, so the crates get a floor of their own.
void AddStage(Ref<Node> world, const city::Site& site) {
    AddCityScenery(world);
    // The box is 1 high and centred at -0.5, which puts its top at the site's ground level.
    world->AddChild("Floor", site.At({0, -0.5f, 0}))->Add<BoxCollider>()->SetSize({200, 1, 200});

    // Looks 13 ahead and slightly down, with the crates coming down 11 to 15 in front of it.
    const Ref<Node> eye = world->AddChild("Camera", site.At({0, 3.5f, -3}));
    eye->LookAt(site.At({0, 3, 10}));
    const auto camera = eye->Add<Camera>();
    camera->IsMain = true;
    camera->FarClip = ViewDistance;
    Graphics::Air().Fog = true;
    // The fog ends where the camera stops drawing, so distant buildings fade out instead of being
    // cut off.
    Graphics::Air().FogEnd = ViewDistance;
}

// Makes a new test on each call. The groups must not share one, since the end of the first group's
// test changes the quality.
Ref<PerformanceTest> AddFrameRateTest(Ref<Node> parent) {
    const auto test = parent->AddChild("FpsTest")->Add<FpsTest>();
    test->DetectingTime = GroupTime;
    return test;
}

Ref<PerformanceTest> AddFallingCrates(Ref<Node> parent, const city::Site& site) {
    const auto test = parent->AddChild("InstantiateTest")->Add<InstantiateTest>();
    test->DetectingTime = GroupTime;
    test->IsNotReturnResults = true;
    test->InstantiateObjectsCount = CrateCount;
    for (int number = 0; const Color paint : {palette::Amber, palette::Red, palette::Blue}) {
        test->InstantiateObjects.push_back(CrateTemplate(paint, number++));
    }
    // Nine across by three deep makes 27 points, from 6 left to 6 right. The 1.5 between
    // neighbours is more than a crate's diagonal of about 1.39, so crates do not overlap at the
    // start however they are turned.
    for (int across = -4; across <= 4; ++across) {
        for (const float ahead : {8.0f, 10.0f, 12.0f}) {
            const Ref<Node> point = test->GetNode()->AddChild("Point", site.At({1.5f * float(across), 8, ahead}));
            // Each point has its own tilt, such as (40, 100, 30) at 2 across and 10 ahead, so the
            // crates land on edges and corners and tumble.
            point->SetEuler({20 * float(across), 10 * ahead, 30});
            test->InstantiatePoints.push_back(point);
        }
    }
    return test;
}

void AddProgress(Ref<Node> canvas, PerformanceDetecting& benchmark) {
    const Ref<Node> card = AddCard(canvas, "Progress", At(anchor::Bottom, {0, 50}, {1100, 170}));
    AddLabel(card, "Caption", TopRow(24, 60, 50), "Finding the best graphics settings",
             {.Size = 40, .Horizontal = ui::Align::Start});
    // Shares the caption's row: the caption is aligned to its start and the percentage to its end,
    // so a longer caption could run into it.
    benchmark.ProgressText = AddLabel(card, "ProgressText", TopRow(24, 60, 50), "0%",
                                      {.Size = 40, .Horizontal = ui::Align::End, .Bold = true});
    benchmark.ProgressBar = AddGauge(card, "ProgressBar", BottomRow(36, 28, 50), theme::Highlight);
}

void AddTooSlowPanel(Ref<Node> canvas, Ref<PerformanceDetecting> benchmark) {
    benchmark->ResultPanel = AddDuskSheet(canvas);
    const Ref<Node> card = AddTitledCard(benchmark->ResultPanel, "This device is slow", {1000, 540});
    AddLabel(card, "Message", Inset(70, 130, 70, 230),
             "The city may not run smoothly here. You can play with the lowest settings, or try the training room.",
             {.Size = 38});
    // Caption and value are separate labels that meet in the middle. The caption's right edge is
    // at -110 + 150 = 40, the value's left edge at 155 - 100 = 55, which leaves a gap of 15.
    const TextStyle memory{.Size = 28, .Horizontal = ui::Align::End, .Tint = theme::DimText};
    AddLabel(card, "MemoryCaption", At(anchor::Bottom, {-110, 175}, {300, 40}), "Memory (MB):", memory);
    benchmark->Test = AddLabel(card, "Memory", At(anchor::Bottom, {155, 175}, {200, 40}), {},
                               {.Size = 28, .Horizontal = ui::Align::Start, .Tint = theme::DimText});

    const auto play =
        AddButton(card, "PlayAnywayButton", At(anchor::Bottom, {210, 50}, {390, 100}), "Play anyway", theme::Good);
    WhenPressed(play, {Key::Enter}, benchmark, &PerformanceDetecting::PlayAnyway);
    // Left of its key's cap, which grows over the button's lower right on a small screen.
    SetArea(play->GetNode()->Find("Caption"), Inset(10, 6, 100, 6));
    const auto training =
        AddButton(card, "BonusGameButton", At(anchor::Bottom, {-210, 50}, {390, 100}), "Training room", theme::Plain);
    WhenPressed(training, {Key::T}, benchmark, &PerformanceDetecting::PlayBonusGame);
    // Hidden last, once its buttons and labels are in place.
    benchmark->ResultPanel->SetActive(false);
}

}  // namespace

void BuildBenchmarkScene() {
    const city::Site site = city::HeroStart();
    AddStage(Node::Create("World"), site);

    // The first group is as light as play gets, so that a weak device is not called too slow for failing the second.
    Graphics::SetQuality(Graphics::LowestQuality);
    const Ref<Node> root = Node::Create("PerformanceDetecting");
    const auto benchmark = root->Add<PerformanceDetecting>();
    benchmark->TestGroups = {{"Street", {AddFrameRateTest(root)}},
                             {"Street with debris", {AddFrameRateTest(root), AddFallingCrates(root, site)}}};
    // Raises the quality between the groups. It is tied to the first test of the first group, so
    // reordering the groups or adding a test to that one changes when the switch happens.
    benchmark->TestGroups[0].PerformanceTests[0]->EndTestingEvent.Subscribe(
        [](float, Ref<PerformanceTest>) { Graphics::SetQuality(Graphics::HighestQuality); });
    benchmark->MainMenuLoader = AddSceneChange(root, "MainMenuLoader", Constants::Scenes::Menu);
    benchmark->MainMenuLoader->Delay = 0.3f;
    benchmark->BonusGameLoader = AddSceneChange(root, "BonusGameLoader", Constants::Scenes::TrainingRoom);

    const Ref<Node> canvas = AddCanvas(Node::Create("UI"), "Canvas");
    canvas->Add<AdsManager>();  // Puts away the menu's banner.
    AddLogo(canvas, anchor::Top, {0, -50});
    AddProgress(canvas, *benchmark);
    AddTooSlowPanel(canvas, benchmark);
}

}  // namespace content
