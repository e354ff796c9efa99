#include "content/weapons/Powers.h"

#include "content/effects/Effects.h"
#include "content/effects/Particles.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/sounds/Sounds.h"
#include "content/weapons/WeaponParts.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Lines.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"
#include "game/combat/effects/HandPoses.h"
#include "game/combat/effects/Lightning.h"
#include "game/combat/effects/ParticleControls.h"
#include "game/combat/powers/CastMeteorSwarm.h"
#include "game/combat/powers/ElectroCharging.h"
#include "game/combat/powers/ElectroShot.h"
#include "game/combat/powers/FlameThrowerAbility.h"
#include "game/combat/powers/GroundPunch.h"
#include "game/combat/powers/MeteorSwarmScript.h"
#include "game/combat/powers/SuperKick.h"
#include "game/combat/powers/SuperSonicStrike.h"
#include "game/combat/powers/ThunderBolt.h"
#include "game/core/Layers.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

template <class Kind>
Ref<Kind> AddPower(Ref<Node> hero, std::string name, bool innate) {
    const auto power = hero->AddChild(std::move(name))->Add<Kind>();
    power->GetNode()->SetLayer(layers::CollisionSensor);
    power->SetEnabled(innate);
    return power;
}

Ref<AudioSource> AddVoice(Ref<Node> node, AudioClipPtr clip, bool loops = false) {
    const auto source = node->Add<AudioSource>();
    source->Clip = std::move(clip);
    source->Loops = loops;
    return source;
}

void AddGroundPunch(Ref<Node> hero) {
    const auto punch = AddPower<GroundPunch>(hero, "GroundPunch", false);
    punch->PunchPoint = punch->GetNode()->AddChild("PunchPoint", {0, 0.2f, 0.7f});
    punch->Explosion = BlastTemplate(BlastKind::GroundPunch);
    punch->IgnoreList = {hero};
}

void AddElectroShot(Ref<Node> hero) {
    const auto shot = AddPower<ElectroShot>(hero, "ElectroShot", true);
    shot->LightningBoltPrefab = Template("HeavyBolt", [](Ref<Node> root) { AddBolt(root, 0.25f)->Chaos = 0.05f; });
    shot->LightningStartPoint = BoneOf(hero, "Grip.R");
    shot->Explosion = BlastTemplate(BlastKind::ElectricShot);
    shot->IgnoreList = {hero};
    shot->MaxDistance = 70;
    shot->FriendlyFire = true;
    shot->StaminaModifierForBlankShot = 0.2f;
}

void AddElectroCharging(Ref<Node> hero) {
    const auto charging = AddPower<ElectroCharging>(hero, "ElectroCharging", false);
    const Ref<Node> node = charging->GetNode();
    node->Add<SphereCollider>(3.0f, axis::Up)->SetTrigger(true);
    charging->StaminaPerSec = charging->EnergyPerSec = 15;
    charging->HealthPerSec = charging->ShieldPerSec = 20;
    charging->LeftHand = BoneOf(hero, "Grip.L");
    charging->RightHand = BoneOf(hero, "Grip.R");
    charging->ElectroSound = AddVoice(node, Clip(Loop::Electric), true);
    for (Ref<BoltRenderer>* bolt : {&charging->LightningBoltScriptLeft, &charging->LightningBoltScriptRight}) {
        *bolt = AddBolt(node->AddChild("Bolt"));
        (*bolt)->GetNode()->SetActive(false);
    }
    hero->Add<ChargingIKHandler>()->ElectroChargingScript = charging;
}

void AddThunderBolt(Ref<Node> hero) {
    constexpr int Bolts = 3;
    const auto thunder = AddPower<ThunderBolt>(hero, "ThunderBolt", false);
    thunder->EnergyPrice = 15;
    thunder->Range = 25;
    thunder->Cooldown = 6;
    thunder->AnimationOffset = 0.6f;
    thunder->Hand = BoneOf(hero, "Grip.R");
    thunder->ElectroSound = AddVoice(thunder->GetNode(), Clip(Sound::Thunder));
    for (int i = 0; i < Bolts; ++i) {
        const auto bolt = AddBolt(thunder->GetNode()->AddChild("Bolt"), 0.2f);
        bolt->Manual = true;
        bolt->Duration = 0.35f;
        thunder->LightningBoltScripts.push_back(bolt);
    }
}

void AddSuperKick(Ref<Node> hero) {
    const auto kick = AddPower<SuperKick>(hero, "SuperKick", false);
    kick->GetNode()->Add<BoxCollider>(Vec3(1.2f, 1.4f, 2), Vec3(0, 1, 1.4f))->SetTrigger(true);
    kick->multipliers.car = kick->multipliers.motorcycle = 1;
}

Ref<Node> ShockWave() {
    return Template("ShockWave", [](Ref<Node> root) {
        root->SetLayer(layers::CollisionSensor);
        const auto wave = root->Add<SuperSonicShockWave>();
        wave->ForceMultipliers.car = 40;
        wave->Rigidbody = root->Add<RigidBody>();
        wave->Rigidbody->SetUsesGravity(false);
        root->Add<SphereCollider>(1.5f)->SetTrigger(true);

        MeshBuilder bow("Shock wave");
        bow.Part(part::Translucent).Paint(palette::Electric.WithAlpha(0.3f));
        bow.Lathe({}, axis::Forward,
                  {{1.4f, -0.9f},
                   {1.1f, -0.1f},
                   {0.6f, 0.45f},
                   {0.02f, 0.65f},
                   {0.55f, 0.35f},
                   {1.05f, -0.15f},
                   {1.4f, -0.9f}},
                  14, MeshBuilder::Ends::Open);
        AddModel(root, "Bow", bow.Build());
        AddStream(root,
                  {.Colors = Fading(palette::White),
                   .Size = {0.08f, 0.03f},
                   .Lifetime = 0.35f,
                   .Speed = 9,
                   .Cone = 20,
                   .Stretch = 0.08f,
                   .Spread = 1},
                  90, axis::Back);
        AddVoice(root, Clip(Sound::Shockwave))->PlaysOnEnable = true;
    });
}

void AddSuperSonicStrike(Ref<Node> hero) {
    const auto dash = AddPower<SuperSonicStrike>(hero, "SuperSonicStrike", false);
    dash->Force = 130;
    dash->TargetSearchAngle = 90 * DegToRad;
    dash->Range = 40;
    dash->Cooldown = 5;
    dash->SuperSonicShockWavePrefab = ShockWave();
    dash->OffsetForShockWave = {0, 1.1f, 1};
    dash->input.sprint = true;
    dash->input.inputMove = axis::Up;
}

MeshPtr MeteorRock(int sides) {
    MeshBuilder rock("Meteor");
    rock.Paint(palette::DarkWood).Ellipsoid({}, {0.6f, 0.5f, 0.7f}, sides);
    rock.Part(part::Glow).Paint(palette::Flame).At({}, {40, 25, 60}, [&] {
        rock.Ellipsoid({}, {0.55f, 0.62f, 0.5f}, sides - 1);
    });
    return rock.Build();
}

Ref<Node> Meteor() {
    return Template("Meteor", [](Ref<Node> root) {
        root->SetLayer(layers::Uncast);
        const auto body = root->Add<RigidBody>(20.0f);
        body->SetUsesGravity(false);
        body->SetContinuous(true);
        root->Add<SphereCollider>();
        root->Add<MeshRenderer>()->Materials = SharedMaterials();
        AddTrail(root, palette::Flame.WithAlpha(0.7f), 1, 0.4f);
        root->Add<AudioSource>()->MinDistance = 25;
        root->Add<MeteorCollisionForwarder>();
    });
}

Ref<MeteorSwarmScript> MeteorSwarm() {
    return Template(
               "MeteorSwarm",
               [](Ref<Node> root) {
                   const auto swarm = root->Add<MeteorSwarmScript>();
                   swarm->Duration = 3;
                   swarm->MeteorPrefab = Meteor();
                   swarm->MeteorMeshes = {MeteorRock(5), MeteorRock(6), MeteorRock(7)};
                   swarm->ScaleRange = {0.4f, 1};
                   swarm->Source = {0, 45, 0};
                   swarm->SourceRadius = 14;
                   swarm->DestinationRadius = 16;
                   swarm->EmissionSounds = {Clip(Sound::Meteor)};
                   swarm->ExplosionSounds = {Clip(Sound::Thump)};
                   swarm->Explosion = BlastTemplate(BlastKind::Meteor);
                   swarm->MeteorExplosionParticleSystem = AddEmitter(
                       root, {.Colors = FireColors(), .Size = {0.8f, 1.6f}, .Lifetime = 0.6f, .Speed = 6, .Cone = 70});
                   swarm->MeteorShrapnelParticleSystem = AddEmitter(root, {.Colors = {palette::Ember, palette::Black},
                                                                           .Size = {0.2f, 0.1f},
                                                                           .Lifetime = 1.2f,
                                                                           .Speed = 11,
                                                                           .Cone = 60,
                                                                           .Gravity = 1.5f});
                   swarm->MeteorShrapnelParticleSystem->Shape = primitives::Cube();
               })
        ->Get<MeteorSwarmScript>();
}

void AddMeteorSwarm(Ref<Node> hero) {
    const auto cast = AddPower<CastMeteorSwarm>(hero, "MeteorSwarm", false);
    cast->MeteorSwarmPrefab = MeteorSwarm();
    cast->EnergyPrice = 25;
    cast->Cooldown = 12;
    cast->AnimationTime = 4;
}

void AddFlame(Ref<Node> hero) {
    const auto ability = AddPower<FlameThrowerAbility>(hero, "Flame", false);
    ability->EnergyCost = 0.2f;
    ability->FlameThrower = ability->GetNode()->Add<FlameThrower>();
    ability->FlameThrower->Muzzle = ability->GetNode()->AddChild("Muzzle", {0, 1.35f, 0.7f});
    ability->FlameThrower->StopTime = Infinity;
    AddBurner(ability->FlameThrower);
}

AnimationClipPtr ShellSize(std::string name, std::vector<Keyframe<Vec3>> sizes) {
    const float length = sizes.back().Time;
    return std::make_shared<AnimationClip>(AnimationClip{
        .Name = std::move(name), .Length = length, .Tracks = {{.Target = "Shell", .Scale = std::move(sizes)}}});
}

AnimationGraphPtr ShieldGraph() {
    using Kind = AnimationParameter::Kind;
    const Vec3 full{1};
    const AnimationState off{.Name = "Off",
                             .Clips = {{ShellSize("Off", {{1, Vec3(0)}})}},
                             .Transitions = {{.To = "On", .When = {when::Set("Enable")}}}};
    const AnimationState on{.Name = "On",
                            .Clips = {{ShellSize("On", {{1, full}})}},
                            .Transitions = {{.To = "Off", .When = {when::Clear("Enable")}},
                                            {.To = "Hit", .When = {when::Set("Hit")}, .Fade = 0}}};
    const AnimationState hit{.Name = "Hit",
                             .Clips = {{ShellSize("Hit", {{0, full * 1.2f}, {0.2f, full}})}},
                             .Transitions = {{.To = "On", .ExitTime = 1}}};
    return std::make_shared<AnimationGraph>(AnimationGraph{
        .Parameters = {{"Enable", Kind::Bool}, {"Hit", Kind::Trigger}}, .Layers = {{.States = {off, on, hit}}}});
}

}  // namespace

Ref<Node> BoneOf(Ref<Node> hero, std::string_view name) {
    const Ref<Node> bone = hero->FindDescendant(name);
    if (!bone) throw Error(fmt::format("{} has no {}", hero->Name(), name));
    return bone;
}

void AddPowers(Ref<Node> hero) {
    AddGroundPunch(hero);
    AddElectroShot(hero);
    AddFlame(hero);
    AddElectroCharging(hero);
    AddSuperKick(hero);
    AddThunderBolt(hero);
    AddSuperSonicStrike(hero);
    AddMeteorSwarm(hero);
}

Ref<ForceField> AddForceField(Ref<Node> hero) {
    const Ref<Node> node = hero->AddChild("ForceField", axis::Up);
    const auto field = node->Add<ForceField>();
    field->MeshRenderer = AddModel(node, "Shell",
                                   MeshBuilder("Shield")
                                       .Part(part::Translucent)
                                       .Paint(palette::Cyan.WithAlpha(0.22f))
                                       .Ellipsoid({}, {0.85f, 1.15f, 0.85f}, 14)
                                       .Build());
    field->MeshRenderer->GetNode()->SetLocalScale({});
    field->ForceFieldStat.Setup();
    field->SetEnabled(false);
    field->Animator = node->Add<Animator>(ShieldGraph());
    hero->GetInChildren<ElectroCharging>(Inactive::Include)->Shield = field;
    return field;
}

void AddAppliance(Ref<Node> parent, Vec3 position) {
    const MeshPtr cabinet = SharedMesh("Power cabinet", [] {
        MeshBuilder m("Power cabinet");
        m.Paint(palette::DarkConcrete).Box({0, -0.9f, 0}, {1, 0.3f, 0.7f});
        m.Paint(palette::Teal).BevelBox({0, -0.2f, 0}, {0.85f, 1.1f, 0.55f}, 0.04f);
        m.Paint(palette::Yellow)
            .Extrude(
                {{0.08f, 0.18f}, {-0.16f, -0.2f}, {-0.02f, -0.2f}, {-0.08f, -0.52f}, {0.16f, -0.1f}, {0.02f, -0.1f}},
                Along::Z, -0.285f, 0.285f);
        m.BothSides([&] {
            m.Paint(palette::Cream)
                .Lathe({0.28f, 0.35f, 0}, axis::Up,
                       {{0.05f, 0}, {0.09f, 0.06f}, {0.04f, 0.12f}, {0.09f, 0.18f}, {0.02f, 0.27f}}, 8);
        });
        return m.Build();
    });
    const Ref<Node> node = parent->AddChild("PowerCabinet", position + axis::Up);
    node->SetLayer(layers::SimpleStaticObject);
    node->Add<BoxCollider>(Vec3(0.85f, 1.4f, 0.55f), Vec3(0, -0.3f, 0));
    node->Add<ElectricalAppliance>();
    AddModel(node, "Model", cabinet);

    const auto arc = node->AddChild("Arc")->Add<LightningBoltArc>();
    arc->LightningBoltPrefab = Template("ThinBolt", [](Ref<Node> root) { AddBolt(root, 0.025f)->MaxDistance = 60; });
    arc->StartObject = node->AddChild("LeftPole", {-0.28f, 0.62f, 0});
    arc->EndObject = node->AddChild("RightPole", {0.28f, 0.62f, 0});
    arc->OuterCenterObject = node;
    arc->Radius = 0.2f;
    arc->LightningBoltsNumber = 3;

    // Sparks that jump the gap from pole to pole and go out as they arrive.
    const Ref<Node> sparks = arc->StartObject->AddChild("Sparks");
    const auto gap = sparks->Add<RotateParticle>();
    gap->Target = arc->EndObject;
    gap->Particles = {AddStream(sparks,
                                {.Colors = {palette::White, palette::Cyan},
                                 .Size = {0.05f, 0.02f},
                                 .Lifetime = 1,
                                 .Speed = 1.4f,
                                 .Cone = 5,
                                 .Stretch = 0.02f,
                                 .Glows = true},
                                6, axis::Forward)};
}

}  // namespace content
