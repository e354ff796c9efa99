/*
 * Turns a Person into templates: a whole NPC, or a driver that refers to one. NpcTemplate
 * assembles the NPC on one root node, and the order matters: the status comes first, then the
 * figure, then the hit box, health bar and links that rely on one or the other. The status is what
 * the parts share: hits on the body are passed to it, the health bar displays its Health, and the
 * NPC uses its water sensor. Robots are scaled by RobotScale and get a folding car form where
 * others get a voice.
 */
#include "content/people/Person.h"

#include "content/characters/Figure.h"
#include "content/characters/Folding.h"
#include "content/characters/hero/Hero.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/people/Controllers.h"
#include "content/sounds/Sounds.h"
#include "content/vehicles/Vehicles.h"
#include "content/weapons/Weapons.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/TalkingObject.h"
#include "game/player/BodyPartDamageReciever.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/player/stats/CharacterStatDisplay.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/DummyDriver.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float Radius = 0.32f;
constexpr float Height = 1.84f;
constexpr float Mass = 75;
constexpr float CorpseTime = 20;

// Only robots are scaled. A person's Bulk plays no part, so it changes none of the measures
// multiplied by this.
float ScaleOf(const Person& person) { return person.Looks.Robot ? RobotScale : 1; }

Ref<HumanoidStatusNPC> AddStatus(Ref<Node> root, const Person& person) {
    const auto status = root->Add<HumanoidStatusNPC>();
    status->Faction = person.Side;
    status->Health.Setup(person.Health, person.Health);
    status->ExperienceForAKill = person.Experience;
    status->NpcShootVectorOffset = axis::Up * 1.2f * ScaleOf(person);
    status->Ragdoll = RagdollTemplate(person.Looks);
    status->RagdollDestroyTime = CorpseTime;
    status->RagdollWakeUper = WakeUpTemplate()->Get<RagdollWakeUper>();
    if (person.Looks.Robot) {
        status->HitEffect = HitEffectType::Sparks;
        status->IsTransformer = true;
        status->Ragdollable = false;
    }

    const Ref<Node> sensor = root->AddChild("WaterSensor");
    sensor->SetLayer(layers::Uncast);
    // With a radius of 0.16 and its centre at 0.32, the ball spans 0.16 to 0.48 above the root,
    // low on the legs.
    sensor->Add<SphereCollider>(Radius / 2, axis::Up * Radius)->SetTrigger(true);
    status->WaterSensor = sensor->Add<CharacterWaterSensor>();
    // Multiplies the depth the sensor was created with, so the limit keeps step with the body. A
    // human's factor of 1 leaves it alone.
    status->WaterSensor->DepthForDrowning *= ScaleOf(person);
    return status;
}

/// Floats over the head of whoever is hurt.
void AddHealthBar(Ref<Node> root, Ref<HitEntity> status, float scale) {
    const Ref<Node> node = root->AddChild("HealthBar", axis::Up * (Height + 0.25f) * scale);
    // With the scale on the node, the strips and the text below are given in human measures, and
    // one mesh serves both sizes.
    node->SetLocalScale(Vec3(scale));
    const auto addStrip = [&](const std::string& name, Color color, Vec3 size) {
        // The box runs from 0 to size.x instead of lying around the origin, so narrowing its node
        // keeps the left end in place. The fill, 0.7 wide, is placed at -0.35: at half its width
        // it covers -0.35 to 0.
        const auto build = [&] { return MeshBuilder(name).Paint(color).Box({size.x / 2, 0, 0}, size).Build(); };
        const auto strip = AddModel(node, name, SharedMesh(name, build), materials::Glow());
        strip->CastsShadow = false;
        strip->GetNode()->SetLocalPosition({-size.x / 2, 0, 0});  // By its left end, toward which it shrinks.
        return strip->GetNode();
    };
    // Reaches 0.02 past the full fill at each end and is thinner, 0.01 against 0.04, so it frames
    // the fill without covering its face.
    addStrip("HealthBarBack", Color::Hex(0x1b2233), {0.74f, 0.11f, 0.01f});
    const auto bar = node->Add<WorldStatBar>();
    bar->SpriteFrontTrf = addStrip("HealthBarFill", Color::Hex(0xf0504f), {0.7f, 0.07f, 0.04f});
    bar->Text = node->AddChild("Share", axis::Up * 0.16f)->Add<WorldText>();
    bar->Text->LineHeight = 0.18f;
    // Taken after both strips and the text are attached, so that the list holds all three.
    bar->Children = node->Children();
    bar->DoSlowUpdate = true;  // Which keeps it turned to the camera.
    bar->SlowUpdateRate = 0.03f;
    bar->SetStatBarActive(false);
    status->Health.StatDisplay = bar;
}

/// The main collider, whose hits go to the status.
void AddHitBox(Ref<Node> model, Ref<HitEntity> status) {
    model->SetLayer(layers::Character);
    // The centre is raised by 0.92, half of 1.84, so that the capsule stands on the model's
    // origin.
    status->MainCollider = model->Add<CapsuleCollider>(Radius, Height, axis::Up * Height / 2.0f);
    const auto receiver = model->Add<BodyPartDamageReciever>();
    receiver->RerouteEntity = status;
    // Copied at this moment, so AddStatus must have set the side already.
    receiver->Faction = status->Faction;
}

// The figure must already hang under the root, because the four nodes are looked up by name among
// its descendants. Renaming a bone in the figure means changing the name here too, or the lookup
// misses it.
Ref<SpecificNPCLinks> AddLinks(Ref<Node> root, const Person& person) {
    const auto links = root->Add<SpecificNPCLinks>();
    links->Hips = root->FindDescendant("hips");
    links->Head = root->FindDescendant("head");
    links->LeftHand = root->FindDescendant("Grip.L");
    links->RightHand = root->FindDescendant("Grip.R");
    links->UsingWeapons = NpcWeaponSet(person.Weapons);
    links->SmartActionType = person.Temper;
    return links;
}

// The height goes in unscaled because NpcTemplate gives a voice only to those who are not robots.
// The same call passes Female as high, which selects the recordings for all four phrases.
Ref<TalkingObject> AddVoice(Ref<Node> root, bool high) {
    const Ref<Node> node = root->AddChild("Voice", axis::Up * Height);
    node->Add<AudioSource>()->MinDistance = 4;
    const auto voice = node->Add<TalkingObject>();
    voice->Phrases = {{PhraseType::Greeting, Voice(content::Phrase::Greeting, high), 0.5f},
                      {PhraseType::Alarm, Voice(content::Phrase::Alarm, high), 0.7f},
                      {PhraseType::RunOut, Voice(content::Phrase::RunOut, high), 0.7f},
                      {PhraseType::Attack, Voice(content::Phrase::Attack, high), 0.5f}};
    return voice;
}

}  // namespace

Ref<Node> NpcTemplate(const Person& person) {
    return Template(person.Looks.Name, [&](Ref<Node> root) {
        const bool robot = person.Looks.Robot;
        root->SetLayer(layers::Character);
        if (robot) root->SetTag(tags::Robot);

        // The status begins its life before the body takes a controller, which listens to it.
        const auto status = AddStatus(root, person);
        const auto npc = root->Add<HumanoidNPC>();
        npc->StatusNpc = status;
        npc->WaterSensor = status->WaterSensor;
        // The hit box goes on this model and AddLinks searches it for bones, so both have to come
        // after it.
        npc->RootModel = AddFigure(root, person.Looks);
        AddHitBox(npc->RootModel, status);
        AddHealthBar(root, status, ScaleOf(person));
        // Mass follows volume, hence the cube of the scale: 75 at scale 1, and 600 at a scale of
        // 2.
        npc->NPCRigidbody = root->Add<RigidBody>(Mass * std::pow(ScaleOf(person), 3.0f));
        // A free body would be tipped over by contacts; with its rotation frozen it stays upright.
        npc->NPCRigidbody->SetFrozen(Freeze::Rotation);
        npc->NPCAnimator = root->Add<Animator>();
        npc->NPCAnimator->AppliesRootMotion = true;
        npc->SpecificNpcLinks = AddLinks(root, person);
        // The side decides the set: Faction::Bot gets the bot's controllers, and any other side
        // gets the simple, pedestrian and smart ones.
        npc->Controllers = NpcControllers(person.Side == Faction::Bot, robot);
        if (robot) {
            // Needs the finished model. A robot takes this branch instead of the voice, so its
            // NPCPhrases is not set here.
            AddFolding(root, npc->RootModel, person.Looks,
                       {RobotCarTemplate(root)->GetNode(), VehiclePreview(VehicleList::RobotCar)});
        } else {
            npc->NPCPhrases = AddVoice(root, person.Looks.Female);
        }
    });
}

// Refers to two templates of the same person, the bare figure as the model and the whole NPC. The
// suffix keeps the names apart: Clerk for the NPC, ClerkDriver for this one.
Ref<Node> DummyDriverTemplate(const Person& person) {
    return Template(person.Looks.Name + "Driver", [&](Ref<Node> root) {
        const auto driver = root->Add<DummyDriver>();
        driver->DriverModel = FigureTemplate(person.Looks);
        driver->DriverNPC = NpcTemplate(person);
        driver->DriverVehStatusPrefab = DriverSeatTemplate();
    });
}

}  // namespace content
