#include "content/scenes/CameraRig.h"

#include <optional>
#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraInstance.h"
#include "game/camera/CameraManager.h"
#include "game/camera/UnderwaterEffect.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/Configs.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/modes/StillCameraModes.h"
#include "game/camera/modes/ThirdPersonCameraMode.h"
#include "game/camera/modes/TravelCameraModes.h"
#include "game/core/Layers.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

template <class Mode, class Set>
Ref<Mode> AddMode(Ref<Node> node) {
    node->Add<Set>();
    return node->Add<Mode>();
}

Ref<CameraManager> AddDirector() {
    const Ref<Node> root = Node::Create(CameraInstance::RootName);
    const Ref<Node> input = root->AddChild("CameraInput");
    input->Add<ThirdPersonInput>();
    input->Add<InputManager>();

    const Ref<Node> node = root->AddChild("Main Camera");
    const Ref<Camera> camera = node->Add<Camera>();
    camera->IsMain = true;
    camera->Layers = ~LayerMask{layers::MiniMap, layers::Interface};
    node->Add<AudioListener>();
    return node->Add<CameraManager>();
}

void AddShakes(Ref<Node> node) {
    node->Add<EffectManager>();
    const auto timed = [](Ref<CameraEffect> effect, float length, float fadeIn, float fadeOut) {
        effect->Length = length;
        effect->FadeIn = fadeIn;
        effect->FadeOut = fadeOut;
    };
    const auto sprung = [&](Ref<SpringEffect> effect, float distance) {
        timed(effect, 0.8f, 0, 0.1f);
        effect->Mass = 1;
        effect->Distance = distance;
        effect->Strength = 90;
        effect->Damping = 11;
    };
    sprung(node->Add<Stomp>(), 0.4f);
    sprung(node->Add<ExplosionCFX>(), -0.5f);

    const Ref<Fall> fall = node->Add<Fall>();
    sprung(fall, 0);
    fall->Force = 2;
    fall->ForceFrames = 3;

    const Ref<FireKick> kick = node->Add<FireKick>();
    timed(kick, 0.18f, 0, 0);
    kick->KickTime = 0.04f;

    const Ref<SprintShake> sprint = node->Add<SprintShake>();
    timed(sprint, 30, 0.3f, 0);
    sprint->Size = 0.6f;
    sprint->Speed = 160;

    const Ref<Earthquake> quake = node->Add<Earthquake>();
    timed(quake, 1.6f, 0.2f, 0.8f);
    quake->Size = 2;
    quake->Speed = 500;
}

/// How one sub-mode frames its target.
struct Framing {
    const char* Mode;
    float Distance;  ///< Metres.
    Vec3 Offset;     ///< Metres to the right, up and ahead.
    float Pitch;     ///< Degrees down.
    float Fov = 60;
    float Spring = 0;                    ///< Seconds.
    float Drift = 0.08f;                 ///< How fast the pitch returns while he moves.
    bool Returns = true;                 ///< Whether the view swings back behind him once the player stops turning it.
    std::optional<float> HighestLook{};  ///< Degrees up that the player may turn the view, if fewer than the set has.
    float Turn = 1;                      ///< Share of the usual turn for a drag of the look pad.
};

/// In flight the view is the course: it stays where the player puts it, and it rests level, so that a flyer left
/// alone keeps his height and one who looks up keeps climbing.
constexpr Framing InFlight(const char* mode, float distance, float up, float fov) {
    return {mode, distance, {0, up, 0}, 0, fov, 0, 0, false};
}

// Aiming looks past his right shoulder and from a little above, so that the gun in his hands shows beside him. Aiming
// alone and firing frame alike, as either may come first, and the pitch stays where the player puts the sights.
// The view swings round him from half as far off as usual, and through a narrower field, so that a drag at the usual
// rate swept what stands at a gunfight's range across the picture nearly twice as fast: it turns at a little more
// than half the rate, which moves the sights over the street as the same drag moves the usual view.
constexpr Framing OverShoulder(const char* mode) {
    return {.Mode = mode, .Distance = 2.4f, .Offset = {1, 2.05f, 0}, .Pitch = 4, .Fov = 50, .Drift = 0, .Turn = 0.6f};
}

constexpr Framing OnFoot[] = {
    {"Default", 4.8f, {0, 2.25f, 0}, 10},
    {"Crouch", 3.8f, {0, 1.4f, 0}, 12},
    OverShoulder("Aim"),
    OverShoulder("MeleeAim"),
    {"Sprint", 4.6f, {0, 2.2f, 0}, 10, 68},
    {"Ragdoll", 5, {0, 0.6f, 0}, 25, 60, 0.1f},
    {"WallClimb", 5.5f, {0, 1.6f, 0}, -12},
    // Under the chute, from above and behind, so that the ground he steers for shows ahead of him and below.
    {"Parachute", 7, {0, 2.5f, 0}, 40, 62},
    {"BigFoot", 12, {0, 6.5f, 0}, 12},
    {"MechSpider", 12, {0, 5.3f, 0}, 14},
    // Seated in the helicopter while its cabin readies: from outside the rotor's reach, and looking up no further than
    // keeps the view above the ground there, which would press it in under the hull.
    {.Mode = "Seated", .Distance = 10, .Offset = {0, 0.8f, 0}, .Pitch = 12, .HighestLook = 5},
    InFlight("SuperFly", 5.2f, 1.9f, 64),
    InFlight("SuperFlySprint", 3, 1.7f, 74),
    InFlight("SuperFlyNearWalls", 4.6f, 1.9f, 64),
};

/// For the robot, and for whatever else needs a wide view.
std::vector<Framing> Wide() {
    std::vector framings(std::begin(OnFoot), std::end(OnFoot));
    for (Framing& framing : framings) {
        framing.Distance *= 2.6f;
        framing.Offset *= 2.1f;
    }
    return framings;
}

constexpr Framing Driving[] = {
    {"Default", 6.4f, {0, 2, 0}, 12, 62},
    {"Bike", 4.2f, {0, 1.8f, 0}, 11, 62},
    // From high over the turret, so that the battlefield shows beyond it and the aerial stays well below the sights;
    // and looking up no further than keeps the camera over the turret, which a view turned up would sink behind.
    {.Mode = "Tank", .Distance = 10, .Offset = {0, 4.5f, 0}, .Pitch = 12, .HighestLook = 7},
    {"Helicopter", 13, {0, 4.4f, 0}, 12},
};

constexpr Framing Gliding[] = {{"Default", 4.5f, {0, 1.7f, 0}, 0, 66}, {"Glide", 4.5f, {0, 1.7f, 0}, 0, 66}};
constexpr Framing Mourning[] = {{"Default", 6, {0, 0.3f, 0}, 0}};

/// The alpha of what stands in the camera's way: lamps, and the leaves of trees.
constexpr float SeeThroughAlpha = 0.25f;

template <class Set>
BakedFile TextOf(std::span<const Framing> framings, std::initializer_list<std::pair<const char*, float>> forAll = {},
                 const char* algorithm = nullptr) {
    Set set;
    set.Params = set.Defaults();
    for (const Framing& framing : framings) {
        // The bounds only serve the edit window.
        std::get<Config::RangeParam>(set.Params.At(framing.Mode).At("Distance")).max = 40;
        set.SetFloat(framing.Mode, "Distance", framing.Distance);
        set.SetVector3(framing.Mode, "TargetOffset", framing.Offset);
        set.SetFloat(framing.Mode, "DefaultYRotation", framing.Pitch);
        set.SetFloat(framing.Mode, "FOV", framing.Fov);
        set.SetFloat(framing.Mode, "Spring", framing.Spring);
        set.SetFloat(framing.Mode, "AutoYRotation", framing.Drift);
        if (framing.HighestLook) set.SetFloat(framing.Mode, "RotationYMin", -*framing.HighestLook);
        for (const char* rate : {"RotationSpeedX", "RotationSpeedY"}) {
            if (framing.Turn != 1) set.SetFloat(framing.Mode, rate, set.GetFloat(framing.Mode, rate) * framing.Turn);
        }
        // Only the chase view on foot knows the switch; the travelling views have their own.
        if constexpr (std::is_same_v<ThirdPersonConfig, Set> || std::is_same_v<ThirdPersonConfigBIG, Set>)
            set.Params.At(framing.Mode)["AutoReset"] = framing.Returns;
    }
    for (const auto& [mode, params] : set.Params) {
        for (const auto& [name, value] : forAll) set.SetFloat(mode, name, value);
        if (algorithm) set.SetSelection(mode, "CollisionAlgorithm", algorithm);
    }
    return {Config::ResourceDirRel + std::string(set.ClassName()) + ".json",
            [text = set.ToText()] { return BakedFile::Bytes(text.begin(), text.end()); }};
}

}  // namespace

Ref<Node> AddGameCamera() {
    const Ref<CameraManager> director = AddDirector();
    const Ref<Node> root = director->GetNode()->Parent();
    director->ActivateModeOnStart = AddMode<ThirdPersonCameraMode, ThirdPersonConfig>(root->AddChild("ThirdPerson"));
    AddMode<ThirdPersonCameraModeBIG, ThirdPersonConfigBIG>(root->AddChild("ThirdPersonBig"));
    AddMode<VehicleCameraMode, CarConfig>(root->AddChild("Vehicle"));
    AddMode<FlyCameraMode, FlyConfig>(root->AddChild("Fly"));
    AddMode<DeadCameraMode, DeadConfig>(root->AddChild("Dead"));
    // The full rate would snatch the view from a mouse that has only paused.
    for (const auto& mode : root->GetAllInChildren<ThirdPersonCameraMode>()) mode->AutoResetSpeed = 0.2f;

    const Ref<Node> services = root->AddChild("Services");
    services->Add<CollisionConfig>();
    services->Add<CameraCollision>();
    // Half-faded leaves still hide a quarter of the view behind a green pane; this much lets the street show.
    services->Add<TransparencyManager>()->TransparencyMax = SeeThroughAlpha;
    AddShakes(services);
    const Ref<UnderwaterEffect> underwater = services->Add<UnderwaterEffect>();
    underwater->FogColor = Color::Hex(0x14607a);
    underwater->FogStartDistance = 28;
    return director->GetNode();
}

void AimGameCamera(Ref<Node> camera, Ref<Node> target) {
    camera->Get<CameraManager>()->CameraTarget = target;
    if (target) camera->SetPosition(target->PointToWorld(axis::Back * OnFoot[0].Distance));
}

Ref<Node> AddStillCamera(Vec3 position, Vec3 lookAt) {
    const Ref<CameraManager> director = AddDirector();
    const Ref<Node> root = director->GetNode()->Parent();
    director->GetNode()->SetPosition(position);
    director->CameraTarget = root->AddChild("Target", lookAt);
    director->ActivateModeOnStart = AddMode<EmptyCameraMode, EmptyConfig>(root->AddChild("Still"));
    return director->GetNode();
}

Ref<Node> CutsceneCameraMode() { return Template("CutsceneCameraMode", AddMode<EmptyCameraMode, EmptyConfig>); }

std::vector<BakedFile> CameraTexts() {
    return {
        TextOf<ThirdPersonConfig>(OnFoot),
        TextOf<ThirdPersonConfigBIG>(Wide()),
        TextOf<CarConfig>(Driving),
        TextOf<FlyConfig>(Gliding, {{"SpeedRollback", 0.012f}}),
        TextOf<DeadConfig>(Mourning),
        // Pressed in, the view slides to a point just over his head rather than into it. A ray alone lets it come
        // down along a wall it meets at a slant until the picture's corners pass into the wall; a ball keeps it off.
        TextOf<CollisionConfig>({},
                                {{"ClipSpeed", 0.7f},
                                 {"ReturnSpeed", 0.12f},
                                 {"NearClipPlane", 0.1f},
                                 {"HeadOffset", 2},
                                 {"SphereCastRadius", 0.3f}},
                                "Spherical"),
    };
}

}  // namespace content
