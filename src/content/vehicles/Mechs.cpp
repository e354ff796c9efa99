#include "content/vehicles/Chassis.h"
#include "content/weapons/Weapons.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/core/Layers.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/mechs/DrivableMech.h"
#include "game/vehicles/mechs/MechController.h"
#include "game/vehicles/mechs/MechGunController.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;

struct Walker {
    VehicleList Model;
    Color Armour;
    float HipHeight;  ///< Metres.
    float Pace;       ///< Metres per second.
    int LegPairs;

    bool IsSpider() const { return Model == VehicleList::SpiderMech; }
    int Legs() const { return 2 * LegPairs; }
};

constexpr Walker Walkers[] = {{VehicleList::Mech, Steel, 2.6f, 6, 1},
                              {VehicleList::BigfootMech, Rust, 3.4f, 5, 1},
                              {VehicleList::SpiderMech, Purple, 1.8f, 7, 3}};
constexpr float StrideTime = 1.2f;         // Seconds.
constexpr float TurnRate = 70;             // Degrees per second.
constexpr float Crouch = 0.35f;            // Metres that the cabin sinks while nobody is in it.
constexpr Vec3 Muzzle{1.45f, 0.6f, 1.9f};  // From the cabin.
constexpr float PodHalfWidth = 0.35f;      // Metres of each gun pod to either side of its muzzle.
constexpr float SoleHeight = 0.1f;         // Metres of the feet below the hull.
constexpr float HipSpread = 0.8f;          // Metres from the middle to each hip.
constexpr float SpiderFootReach = 2.1f;    // Metres from a spider's hip out to its foot.
constexpr float SpiderFootHalfWidth = 0.3f;
constexpr float RowSpacing = 0.6f;     // Metres between the hips of a pair of legs and the next.
constexpr float SpiderSplay = 40;      // Degrees that the front and back legs turn out from straight across.
constexpr float ExitClearance = 0.5f;  // Metres between the feet and where the hero steps out.
constexpr float TowerReach = 0.9f;     // Metres beyond a car's reach at which a mech offers the get-in.

std::string LegName(int index) { return fmt::format("Leg{}", index); }

MeshPtr CabinMesh(const Walker& walker) {
    return Modelled(EnumName(walker.Model) + "Cabin", [&](MeshBuilder& mesh) {
        mesh.Paint(Gunmetal).Cylinder({0, -0.4f, 0}, {0, 0.3f, 0}, 0.75f);
        mesh.Paint(walker.Armour)
            .BevelBox({0, 0.9f, 0}, {2, 1.4f, 2.3f}, 0.35f)
            .BevelBox({0, 1.85f, -0.4f}, {1.2f, 0.55f, 1.2f}, 0.1f);
        mesh.BothSides([&] {
            mesh.Paint(walker.Armour).BevelBox({Muzzle.x, Muzzle.y, 0.1f}, {2 * PodHalfWidth, 0.7f, 1.4f}, 0.15f);
            mesh.Paint(Gunmetal).Cylinder({Muzzle.x, Muzzle.y, 0.6f}, Muzzle, 0.13f, 8);
            mesh.Paint(Red).Cone({0.3f, 1.87f, 0.2f}, {0.3f, 1.87f, 0.5f}, 0.16f);
        });
        mesh.Part(part::Glow).Paint(Electric).Box({0, 1.05f, 1.14f}, {1.2f, 0.35f, 0.06f});
    });
}

/// A leg from the hip, which is its origin, reaching out along +x for a spider.
struct LegShape {
    Vec3 Knee;
    Vec3 Foot;
    float Girth;  ///< Metres across the thigh, near enough.
};

LegShape LegOf(const Walker& walker) {
    const float drop = walker.HipHeight;
    return {.Knee = walker.IsSpider() ? Vec3(1.3f, 0.3f, 0) : Vec3(0, -drop * 0.45f, -0.6f),
            .Foot = {walker.IsSpider() ? SpiderFootReach : 0, 0.15f - drop, 0},
            .Girth = walker.IsSpider() ? 0.28f : drop * 0.17f};
}

MeshPtr LegMesh(const Walker& walker) {
    return Modelled(EnumName(walker.Model) + "Leg", [&](MeshBuilder& mesh) {
        const auto [knee, foot, girth] = LegOf(walker);
        mesh.Paint(walker.Armour)
            .Beam({}, knee, Vec2(girth * 1.2f))
            .BevelBox(foot, {girth * 1.8f, 0.3f, girth * 3}, 0.08f);
        mesh.Paint(Gunmetal).Sphere({}, girth, 8).Sphere(knee, girth * 0.85f, 8).Beam(knee, foot, Vec2(girth * 0.8f));
    });
}

/// The camera sees a spider's leg as a box round each of its two parts, and fades it where it stands in the view close
/// by or hides the hero, as it does a lamp: after the get-out its back leg reached across the picture beside the
/// camera. The boxes meet nothing else, and weigh nothing. The others' legs stand under their hulls, which the hero
/// steps out clear of, and would fade below a hull that does not.
void AddLegShapes(Ref<Node> limb, const Walker& walker) {
    const auto [knee, foot, girth] = LegOf(walker);
    limb->SetLayer(layers::CameraOnly);
    for (const auto& [from, to] : {std::pair{Vec3(0), knee}, std::pair{knee, foot}}) {
        Bounds part = Bounds::Around(from, Vec3(2 * girth));
        part.Include(Bounds::Around(to, Vec3(2 * girth)));
        limb->Add<BoxCollider>(part.Size(), part.Center());
    }
    limb->Add<TransparentCollision>();
}

/// Swings the legs in turn, by so many degrees.
AnimationClipPtr Gait(const Walker& walker, float swing, float speed, float turnRate, float sink = 0) {
    AnimationClip clip{.Name = "Gait",
                       .Length = StrideTime,
                       .Loops = true,
                       .RootVelocity = axis::Forward * speed,
                       .RootTurnRate = turnRate};
    clip.Tracks.push_back({.Target = "Body", .Position = {{0, axis::Up * (walker.HipHeight - sink)}}});
    for (int leg = 0; leg < walker.Legs(); ++leg) {
        const float sign = (leg + leg / 2) % 2 == 0 ? 1 : -1;
        const Vec3 euler =
            walker.IsSpider() ? Vec3(0, swing * (leg / 2 % 2 == 0 ? 1 : -1), 0) : Vec3(swing * sign, 0, 0);
        clip.Tracks.push_back(
            {.Target = LegName(leg),
             .Rotation = {{0, FromEuler(euler)}, {StrideTime / 2, FromEuler(-euler)}, {StrideTime, FromEuler(euler)}}});
    }
    return std::make_shared<AnimationClip>(std::move(clip));
}

AnimationGraphPtr WalkerGraph(const Walker& walker) {
    using enum AnimationParameter::Kind;
    AnimationState walk{.Name = "Walk",
                        .BlendX = "Turn",
                        .BlendY = "Forward",
                        .Transitions = {{.To = "Parked", .When = {when::Set("Down")}, .Fade = 1}}};
    for (const float forward : {-1.0f, 0.0f, 1.0f}) {
        for (const float turn : {-1.0f, 0.0f, 1.0f}) {
            const float speed = forward > 0 ? walker.Pace : walker.IsSpider() ? forward * walker.Pace / 2 : 0;
            walk.Clips.push_back(
                {Gait(walker, speed != 0 ? 24 : 10 * std::abs(turn), speed, turn * TurnRate), {turn, forward}});
        }
    }
    AnimationGraph graph{
        .Parameters = {{"Forward", Float}, {"Turn", Float}, {"MakeShoot", Bool}, {"Up", Trigger}, {"Down", Trigger}}};
    AnimationLayer layer{.States = {{.Name = "Parked",
                                     .Clips = {{Gait(walker, 0, 0, 0, Crouch)}},
                                     .Transitions = {{.To = "Walk", .When = {when::Set("Up")}, .Fade = 1}}}}};
    for (const auto& [name, degrees] : {std::pair{"Right90", 90.0f}, {"Left90", -90.0f}, {"Turn180", 180.0f}}) {
        graph.Parameters.push_back({name, Trigger});
        walk.Transitions.push_back({.To = name, .When = {when::Set(name)}, .Fade = 0});
        layer.States.push_back({.Name = name,
                                .Clips = {{Gait(walker, 14, 0, degrees / StrideTime)}},
                                .Transitions = {{.To = "Walk", .Fade = 0, .ExitTime = 1}}});
    }
    layer.States.push_back(std::move(walk));
    graph.Layers = {std::move(layer)};
    return std::make_shared<AnimationGraph>(std::move(graph));
}

Ref<MechController> AddController(Ref<Node> root, const Walker& walker) {
    if (walker.IsSpider()) {
        const auto spider = root->Add<MechSpiderController>();

        spider->GroundMask = {layers::Terrain};
        return spider;
    }
    if (walker.Model == VehicleList::Mech) return root->Add<MechController>();
    const auto bigfoot = root->Add<MechBigfootController>();

    bigfoot->toSideRotation = bigfoot->toBackRotation = Clip(Sound::MechServo);
    return bigfoot;
}

void BuildController(Ref<Node> root, const Walker& walker) {
    const auto controller = AddController(root, walker);
    controller->EngineAudioSource = AddLoop(root, "Engine", 0.6f);
    controller->CameraModeType = CameraModeType::ThirdPerson;
    controller->ConfigName = walker.IsSpider() ? "MechSpider" : "BigFoot";
    controller->FootStepsClip = Clip(Sound::MechStep);
    controller->IdleClip = Clip(Loop::MechHum);
    controller->StadUp = controller->SitDown = Clip(Sound::MechServo);
}

void BuildGunMount(Ref<Node> root, const Walker& walker) {
    root->Add<AudioSource>();
    const auto mount = root->Add<MechGunController>();
    mount->RangedWeaponPrefab = VehicleGunTemplate(VehicleGun::MechLaser);
    mount->LauncherPrefab = VehicleGunTemplate(walker.IsSpider() ? VehicleGun::MechRockets : VehicleGun::MechMissiles);
}

void AddLimbs(DrivableMech& mech, const Walker& walker) {
    const Ref<Node> root = mech.GetNode();
    for (int leg = 0; leg < walker.Legs(); ++leg) {
        const float side = leg % 2 == 0 ? 1 : -1;
        const float row = float(leg / 2) - float(walker.LegPairs - 1) / 2;
        const Ref<Node> hip = root->AddChild(LegName(leg), {side * HipSpread, walker.HipHeight, row * RowSpacing});
        const Ref<Node> model = AddModel(hip, "Limb", LegMesh(walker))->GetNode();
        if (walker.IsSpider()) model->SetLocalEuler({0, side > 0 ? -row * SpiderSplay : 180 + row * SpiderSplay, 0});
        if (walker.IsSpider()) AddLegShapes(model, walker);
    }
    Ref<Node> cabin = root->AddChild("Body", {0, walker.HipHeight, 0});
    if (walker.IsSpider()) {
        mech.rotatedPart = cabin->AddChild("Turntable");
        mech.rotatedPart->SetLocalEuler({0, 180, 0});
        cabin = mech.rotatedPart->AddChild("Facing");
        cabin->SetLocalEuler({0, 180, 0});
    }
    AddModel(cabin, "Cabin", CabinMesh(walker));
    mech.LasergunPoint1 = cabin->AddChild("RightLaser", Muzzle);
    mech.LasergunPoint2 = cabin->AddChild("LeftLaser", Muzzle * Vec3(-1, 1, 1));
    mech.LauncherPoint1 = cabin->AddChild("Launcher", {0, 2.3f, 1.6f});
}

}  // namespace

void BuildMech(Ref<Node> root, VehicleList model) {
    const Walker& walker = *std::ranges::find(Walkers, model, &Walker::Model);
    const float height = walker.HipHeight + 1.6f;
    const ChassisPlan plan{.Hull = {{-1.2f, SoleHeight, -1.1f}, {1.2f, height, 1.1f}},
                           .Mass = 6000,
                           .Health = 3000,
                           .MaxSpeed = walker.Pace * KmhPerMetrePerSecond,
                           .Height = height,
                           .Seat = {0, walker.HipHeight + 0.4f, 0},
                           .Wreck = CabinMesh(walker)};
    const auto mech = root->Add<DrivableMech>();
    BuildChassis(*mech, plan);
    // A mech towers over him, and a player stops farther from it than from a car, by a step, or more where a guard
    // comes between them; the spider's legs splay out of its hull besides, least far ahead and behind, where it then
    // reaches as far beyond them. He is offered the get-in there. He steps out beyond the spider's feet, or he and the
    // view behind him stood among the legs.
    const float feetAcross = HipSpread + SpiderFootReach + SpiderFootHalfWidth;
    const float feetAhead = RowSpacing + std::sin(SpiderSplay * DegToRad) * SpiderFootReach + SpiderFootHalfWidth;
    mech->OfferReach += TowerReach + (walker.IsSpider() ? feetAhead - plan.Hull.Max.z : 0);
    // The others step out beyond the gun pods, which stand out from the hull over his head: beside them, the legs and
    // pods filled half the picture behind him.
    const float podsAcross = Muzzle.x + PodHalfWidth;
    mech->ExitLeftMinDistance = mech->ExitRightMinDistance =
        (walker.IsSpider() ? feetAcross : podsAcross) + ExitClearance;
    AddFeet(*mech, {{-1.2f, 0, -1.1f}, {1.2f, SoleHeight, 1.1f}});
    root->GetInChildren<VehicleStatus>()->IsArmored = true;
    AddLimbs(*mech, walker);
    const auto animator = root->Add<Animator>(WalkerGraph(walker));
    animator->AppliesRootMotion = true;
    animator->SetEnabled(false);
    root->Add<MechAnimationController>()->isSpider = walker.IsSpider();

    const std::string name = EnumName(model);
    mech->SoundsPrefab = root->Add<VehicleSound>();
    mech->VehicleControllerPrefab =
        Template(name + "Controller", [&](Ref<Node> node) { BuildController(node, walker); });
    mech->GunControllerPrefab =
        Template(name + "Guns", [&](Ref<Node> node) { BuildGunMount(node, walker); })->Get<GunMount>();
    const auto describe = [&](Ref<Node> node) {
        DescribeVehicle(*node->Add<VehicleSpecific>(), model, plan, SeatPose::Driving);
    };
    mech->VehicleSpecificPrefab = Template(name + "Details", describe)->Get<VehicleSpecific>();
}

}  // namespace content
