/*
 * Builds three playable scenes for trying out the camera system and registers them by name. The
 * builders share one start, BeginDemo, which makes the root nodes, sound, yard, camera rig and
 * help screen; the two hero scenes then add the hero and whatever depends on him. A PlayScene
 * value is passed from step to step and filled on the way, so order matters: Hud, Canvas and Hero
 * may be read only after AddDemoHero. The parts are tied together by handing each one references
 * to nodes and components made before it.
 */
#include "content/scenes/demo/DemoScenes.h"

#include "content/characters/hero/Hero.h"
#include "content/characters/hero/HeroBody.h"
#include "content/city/City.h"
#include "content/interface/Dialogs.h"
#include "content/interface/Interface.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Painter.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/demo/DemoCast.h"
#include "content/sounds/SceneSound.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "game/camera/CameraEvent.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/config/Configs.h"
#include "game/camera/demo/DemoCharacters.h"
#include "game/camera/demo/DemoControllers.h"
#include "game/camera/demo/DemoDisplays.h"
#include "game/camera/demo/DemoEnemies.h"
#include "game/camera/demo/DemoInput.h"
#include "game/camera/demo/DesktopCameras.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/PostEffectDrawingCrosshatch.h"
#include "game/camera/modes/FirstPersonCameraModes.h"
#include "game/camera/modes/OverheadCameraModes.h"
#include "game/camera/modes/ViewerCameraModes.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/input/InputManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

/// Darker parts of the picture get more layers of strokes, which waver a few times a second.
constexpr char CrosshatchShader[] = R"(
uniform float _TimeX;
uniform float _Distortion;
uniform vec4 _ScreenResolution;

float Stroke(float across, float width) { return step(mod(across, width * 5.0), width); }

vec4 Shade(vec2 uv) {
    vec3 color = texture(Source, uv).rgb;
    float light = dot(color, vec3(0.3, 0.59, 0.11));
    float width = max(_Distortion, 0.5);
    vec2 pixel = uv * _ScreenResolution.xy;
    pixel += sin(pixel.yx * 0.05 + floor(_TimeX * 6.0));
    float ink = step(light, 0.75) * Stroke(pixel.x + pixel.y, width)
              + step(light, 0.55) * Stroke(pixel.x - pixel.y, width)
              + step(light, 0.35) * Stroke(pixel.x + pixel.y + width * 2.5, width)
              + step(light, 0.2) * Stroke(pixel.x - pixel.y + width * 2.5, width);
    return vec4(mix(mix(vec3(0.97, 0.95, 0.9), color, 0.2), vec3(0.12, 0.13, 0.2), min(ink, 1.0)), 1.0);
}
)";

struct Block {
    Vec3 Center;
    Vec3 Size;
    Color Paint;
    // Only the ground overrides this; walls and obstacles keep the default.
    int Layer = layers::SimpleStaticObject;
};

// A block stands on the ground when the y of its centre is half its height: the sandstone one is 4
// high and centred at 2. The ground is 1 thick and centred at -0.5, so its top lies at 0, the
// height at which trees, pads and the second hero are placed.
constexpr Block Yard[] = {
    {{0, -0.5f, 0}, {70, 1, 70}, palette::Grass, layers::Terrain},
    {{0, 1.5f, 35}, {70, 3, 1}, palette::Brick},
    {{0, 1.5f, -35}, {70, 3, 1}, palette::Brick},
    {{35, 1.5f, 0}, {1, 3, 70}, palette::Brick},
    {{-35, 1.5f, 0}, {1, 3, 70}, palette::Brick},
    {{-9, 2, 8}, {6, 4, 5}, palette::Sandstone},
    {{10, 1.5f, 12}, {9, 3, 1}, palette::Plaster},
    {{5, 0.6f, 6}, {1.2f, 1.2f, 1.2f}, palette::Wood},
};
constexpr Vec3 Trees[] = {{4, 0, -7}, {-13, 0, -3}, {-4, 0, 18}, {16, 0, 3}};

/// A pad on the ground that has the spawner act when the hero steps on it.
struct Pad {
    Vec3 Place;
    // Doubles as the node's name and as the string that the event sends, so it has to be a message
    // that the spawner answers to.
    const char* Message;
    Color Paint;
};

// The closest two pads are about 4.2 apart and each trigger has a radius of 0.8, so the triggers
// do not overlap.
constexpr Pad Pads[] = {{{-3, 0, 11}, "SpawnZombie", palette::Mint},
                        {{0, 0, 14}, "SpawnHellOnce", palette::Red},
                        {{3, 0, 11}, "SpawnWorm", palette::Pink}};

/// Switches its node off when all that is on it has set itself up.
class HiddenOnceStarted final : public Component {
public:
    // There is no run-once flag: every call switches the node off, so a canvas that something
    // switches on again is hidden again by the next call.
    void OnAfterAnimation() override { GetNode()->SetActive(false); }
};

// Each block is used three times: as a model, as a collider and as a part of the mesh that
// navigation is baked from. Trees stay out of that mesh, so paths take no account of them.
void AddYard(Ref<Node> world) {
    AddDaylight(world);
    MeshBuilder walkable;
    for (const Block& block : Yard) {
        const MeshPtr mesh = MeshBuilder().Paint(block.Paint).BevelBox(block.Center, block.Size, 0.08f).Build();
        const Ref<Node> node = AddModel(world, "Block", mesh)->GetNode();
        node->SetLayer(block.Layer);
        // The block's position is already in its mesh and the node stays at the origin, so the
        // collider needs the centre as an offset. Trees are the other way round: one shape around
        // the origin, with the node moved into place.
        node->Add<BoxCollider>(block.Size, block.Center);
        walkable.Box(block.Center, block.Size);
    }
    MeshBuilder tree("Tree");
    tree.Paint(palette::Bark).Cylinder({}, {0, 2, 0}, 0.2f).Paint(palette::Foliage).Sphere({0, 3.4f, 0}, 1.6f, 7);
    for (const Vec3& place : Trees) {
        // A material of its own, so that it fades alone.
        const Ref<Node> node = AddModel(world, "Tree", tree.Build(), Share(Material{}))->GetNode();
        node->SetPosition(place);
        // Covers the crown but not the trunk. It spans heights 2 to 4.8, a little inside the drawn
        // sphere of radius 1.6.
        node->Add<SphereCollider>(1.4f, Vec3(0, 3.4f, 0));
        node->Add<TransparentCollision>();
    }
    // Ground and obstacles go into the bake as one source, so a new entry in Yard reaches the
    // navigation mesh with no further work.
    const NavSource ground{walkable.Build()->ToTriangles()};
    world->Add<NavMesh>(std::make_shared<const std::vector<std::uint8_t>>(BakeNavMesh({&ground, 1})));
}

// Adds one camera mode to the rig, on a child node that also carries its config. Set has to be the
// config that belongs to Mode, since nothing here checks the pairing. The offset is written into
// every preset of the config, not just the default one.
template <class Mode, class Set>
void AddFrameworkMode(Ref<Node> rig, Vec3 targetOffset = {}) {
    const Ref<Node> node = rig->AddChild("Mode");
    const Ref<Set> set = node->Add<Set>();
    set->Params = set->Defaults();
    for (const auto& [mode, params] : set->Params) set->SetVector3(mode, "TargetOffset", targetOffset);
    // Written after the offsets are set, so that the text holds them too; taken earlier, it would
    // hold the bare defaults.
    set->ResourceAsset = set->ToText();
    // The type can be asked only once the mode exists, so the node goes by a placeholder name
    // until here.
    node->SetName(EnumName(node->Add<Mode>()->GetType()));
}

/// The game's rig, with the modes and the presets that the game leaves out.
Ref<Node> AddDemoCamera() {
    // This is the camera's own node. Modes, input and effects hang on its parent, the rig, but
    // callers get the camera back, as AimGameCamera takes it.
    const Ref<Node> camera = AddGameCamera();
    const Ref<Node> rig = camera->Parent();
    AddFrameworkMode<FPSCameraMode, FPSConfig>(rig, {0, 1.7f, 0});
    AddFrameworkMode<RPGCameraMode, RPGConfig>(rig, {0, 1, 0});
    AddFrameworkMode<RTSCameraMode, RTSConfig>(rig);
    AddFrameworkMode<OrbitCameraMode, OrbitConfig>(rig);
    AddFrameworkMode<LookAtCameraMode, LookAtConfig>(rig);
    AddFrameworkMode<DebugCameraMode, DebugConfig>(rig);

    const Ref<Node> input = rig->Find("CameraInput");
    input->Get<InputManager>()->DesktopInput = true;
    // Removed at once and before its desktop counterpart is added, so that the two never sit on
    // the node together.
    DestroyNow(input->Get<ThirdPersonInput>());
    input->Add<DesktopThirdPersonInput>();
    input->Add<FPSInput>();
    input->Add<RPGInput>();
    input->Add<RTSInput>();
    input->Add<OrbitInput>();
    input->Add<CustomInput>();
    input->Add<TestCustomInput>();
    input->Add<CursorLocking>()->LockKey = Key::Tab;

    // The nod and the head shake of the effect panel, which nothing in the game plays, stand ready on their defaults.
    const Ref<Node> effects = rig->GetInChildren<EffectManager>()->GetNode();
    effects->Add<Yes>();
    effects->Add<No>();
    return camera;
}

// Gives the part common to all three scenes. Hero, Canvas and Hud are not set up here, and the
// dummy scene goes without them.
PlayScene BeginDemo() {
    PlayScene scene{
        .Kind = PlayScene::Variant::Training, .Managers = Node::Create("Managers"), .World = Node::Create("World")};
    AddSound(scene.Managers);
    AddYard(scene.World);
    scene.Camera = AddDemoCamera();
    scene.AddManager<HelpScreen>("HelpScreen");
    return scene;
}

/// The game's hero. He is wired to the game's interface, which stays hidden.
void AddDemoHero(PlayScene& scene) {
    // These managers come first, before the interface and the hero. AddInterface and AddHero then
    // fill in the scene, which is why it is taken by a reference that can be changed.
    scene.AddManager<GameManager>("GameManager");
    scene.AddManager<PoolManager>("PoolManager");
    scene.AddManager<SectorManager>("SectorManager");
    scene.AddManager<FactionsManager>("FactionsManager");
    AddInterface(scene);
    AddHero(scene);
    scene.Hero->Get<WeaponController>()->AmmoText = AddLabel(scene.Hud, "Ammo", Inset());
    scene.Canvas->Add<HiddenOnceStarted>();
    // The death screen would clear the player's profile and start the city.
    scene.Managers->GetInChildren<PlayerDieManager>()->Links = {};
    AimGameCamera(scene.Camera, scene.Hero);
    // The help screen was made in BeginDemo, before there was a hero, so it gets him now.
    scene.Managers->GetInChildren<HelpScreen>()->Hero = scene.Hero->Get<Player>();
}

// The ring is modelled around the origin, so moving its node is enough to place it. One marker
// serves a whole scene: the caller hands the same reference to each controller.
Ref<RTSProjector> AddMarker(Ref<Node> world) {
    const MeshPtr ring = MeshBuilder("Marker").Paint(colors::White).Torus({}, axis::Up, 1, 0.08f, 20).Build();
    return AddModel(world, "Marker", ring, materials::Glow())->GetNode()->Add<RTSProjector>();
}

// Call once for each hero. The agent sits on the controller's node and not on the hero's, so two
// heroes get two separate agents, even where they share a marker.
void AddClickToMove(const PlayScene& scene, Ref<Node> hero, Ref<RTSProjector> marker) {
    const auto controller = scene.AddManager<AIController>("AIController");
    controller->GetNode()->Add<NavAgent>()->StoppingDistance = 0.5f;
    controller->Body = hero->Get<Player>();
    controller->Marker = marker;
}

void AddEnemies(const PlayScene& scene) {
    const auto spawner = scene.World->AddChild("Spawner", {0, 0, 22})->Add<ZombieSpawner>();
    spawner->ZombieTemplate = ZombieTemplate();
    spawner->WormTemplate = CaveWormTemplate();
    spawner->Scatter = 4;
    // The hero may carry a trigger already; GetOrAdd avoids a second one.
    scene.Hero->GetOrAdd<CameraTrigger>();
    for (const Pad& pad : Pads) {
        const MeshPtr disc = MeshBuilder("Pad").Paint(pad.Paint).Cylinder({}, {0, 0.03f, 0}, 0.9f, 16).Build();
        const Ref<Node> node = AddModel(scene.World, pad.Message, disc)->GetNode();
        node->SetPosition(pad.Place);
        node->SetLayer(layers::Uncast);
        // Slightly smaller than the drawn disc of radius 0.9, so its edge lies within the paint.
        node->Add<SphereCollider>(0.8f)->SetTrigger(true);
        const auto event = node->Add<CameraEvent>();
        event->Type = CameraEvent::EventType::CustomMessage;
        // The message goes to the spawner's node, so the spawner has to exist before the pads are
        // made.
        event->CustomObject = spawner->GetNode();
        event->StringParam0 = pad.Message;
    }
}

TexturePtr BarPicture(std::string name, Color color) {
    // The colour is captured by value, so the painting function does not depend on this call's
    // argument. Both bars are drawn by it and so have the same outline.
    return PaintedTexture(std::move(name), 200, 50, [color](Painter& bar) {
        bar.RoundedRectangle({{0, 12}, {200, 26}}, 8, color);
    });
}

void AddFightDisplay(const PlayScene& scene) {
    scene.AddManager<ZombieHUD>("ZombieHUD")->Picture = PaintedTexture("Vignette", 128, 128, [](Painter& picture) {
        // The gradient ends at radius 90, which is about the distance from the centre of a 128
        // pixel square to its corners (64 * 1.41 = 90.5). The full 0.3 of black is therefore
        // reached only there.
        picture.Fill(Brush::Radial(picture.Center(), 90, colors::Clear, colors::Black.WithAlpha(0.3f)));
    });
    const auto bar = scene.AddManager<HealthBar>("HealthBar");
    bar->Entity = scene.Hero->Get<Player>();
    bar->Empty = BarPicture("EmptyBar", palette::Charcoal);
    bar->Full = BarPicture("FullBar", palette::Red);
    bar->PosX = 0.02f;
    bar->PosY = 0.9f;
}

/// A button that swaps the director's view for a hatched one, which slides along the yard.
void AddSketchView(const PlayScene& scene) {
    const Ref<Node> sketch = scene.World->AddChild("Sketch view");
    sketch->Add<Camera>()->Order = 1;
    sketch->Add<PostEffectDrawingCrosshatch>();
    sketch->Add<CameraMovement>()->m_CameraPosition = {0, 2, -6};
    // Switched off last, after its components are in place; the scene opens on the director's
    // view.
    sketch->SetActive(false);

    // The dummy scene has no game interface, so the button brings a canvas of its own.
    const Ref<Node> canvas = AddCanvas(Node::Create("UI"), "Canvas");
    const auto button = AddButton(canvas, "NextCamera", At(anchor::BottomRight, {-30, 30}, {320, 80}), "");
    const auto views = scene.AddManager<CameraSwitch>("CameraSwitch");
    // The main view is an empty node. The director's camera is not in the list and is left alone;
    // the first entry merely stands for the sketch being off.
    views->objects = {scene.World->AddChild("Main view"), sketch};
    views->text = button->GetNode()->Find("Caption")->Get<ui::Text>();
    button->Clicked.Subscribe(views, &CameraSwitch::NextCamera);
}

void BuildHeroDemo() {
    PlayScene scene = BeginDemo();
    AddDemoHero(scene);
    const auto demo = scene.AddManager<DemoMain>("Demo");
    demo->Player = scene.Hero->Get<Player>();
    demo->Marker = AddMarker(scene.World);
    AddClickToMove(scene, scene.Hero, demo->Marker);
    AddEnemies(scene);
    AddFightDisplay(scene);
}

// With no hero to follow, the camera is aimed at the world's root. The character is handed over as
// a template, so none is placed here.
void BuildDummyDemo() {
    const PlayScene scene = BeginDemo();
    AimGameCamera(scene.Camera, scene.World);
    scene.AddManager<SpawnDespawn>("SpawnDespawn")->Character = DummyPlayerTemplate();
    scene.AddManager<DummyDemo>("Demo");
    AddSketchView(scene);
}

void BuildPlayersDemo() {
    PlayScene scene = BeginDemo();
    AddDemoHero(scene);
    const auto demo = scene.AddManager<MultiplayerDemo>("Demo");
    demo->Marker = AddMarker(scene.World);
    demo->playersParent = Node::Create("Players");
    // Both heroes have to be children of this node, which is the one that the demo is given.
    scene.Hero->SetParent(demo->playersParent);

    const Ref<Node> second = demo->playersParent->AddChild("SecondHero", {3, 0, 0});
    BuildCapedHero(second);
    // Both weapon controllers refer to the one label that AddDemoHero made.
    second->Get<WeaponController>()->AmmoText = scene.Hero->Get<WeaponController>()->AmmoText;
    for (const Ref<Node>& hero : {scene.Hero, second}) AddClickToMove(scene, hero, demo->Marker);
}

}  // namespace

void RegisterDemoScenes() {
    // Registered along with the scenes, so it is there before any of them is built. As an example
    // of the shading, a light of 0.5 gets two of the four stroke layers: it is under 0.75 and
    // 0.55, but over 0.35 and 0.2.
    Graphics::RegisterScreenShader(PostEffectDrawingCrosshatch::ShaderName, CrosshatchShader);
    Scenes::Register("CameraDemo", BuildHeroDemo);
    Scenes::Register("CameraDemoDummy", BuildDummyDemo);
    Scenes::Register("CameraDemoPlayers", BuildPlayersDemo);
}

}  // namespace content
