/*
 * Builds the controller templates that can drive an NPC and returns them as links from controller
 * type to template. NpcControllers picks the set by its two flags and gets the templates from two
 * builders: QuietController makes those with a single obstacle sensor, FightingController those
 * with locomotion, weapons, navigation, sight, feelers and an aiming volume. The helpers hang
 * these parts on the controller's node, and the controller's fields refer to them. The robot's
 * scale reaches only the fighting kind.
 */
#include "content/people/Controllers.h"

#include "content/characters/Figure.h"
#include "content/characters/Graphs.h"
#include "content/effects/Effects.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/npc/controllers/BotHumanoidController.h"
#include "game/npc/controllers/NPCSensor.h"
#include "game/npc/controllers/PedestrianHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidAnimationController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// Used as it stands for humans and robots alike, while the aiming measures below are multiplied by
// the scale.
constexpr float SightRange = 25;
constexpr float AimingRadius = 0.8f;  // Metres, against the body's 0.32.
constexpr float AimingHeight = 2.2f;

// A trigger reports what enters it without pushing it away, so a sensor can overlap walls and
// people. The node is returned so that the caller can add the component that reacts.
Ref<Node> AddSensor(Ref<Node> controller, std::string name, Vec3 position, float radius) {
    const Ref<Node> node = controller->AddChild(std::move(name), position);
    node->SetLayer(layers::CollisionSensor);
    node->Add<SphereCollider>(radius)->SetTrigger(true);
    return node;
}

/// It only holds the graph for the NPC's own animator.
Ref<Animator> AddGraph(Ref<Node> controller, AnimationGraphPtr graph) {
    const auto holder = controller->Add<Animator>(std::move(graph));
    holder->SetEnabled(false);
    return holder;
}

// The controller is fetched back by its base type, which lets different kinds share one list. The
// if constexpr is settled for each Kind, so only the pedestrian needs to have a StillRange.
template <class Kind>
Ref<BaseControllerNPC> QuietController(const std::string& name) {
    const Ref<Node> node = Template(name, [](Ref<Node> root) {
        const auto controller = root->Add<Kind>();
        controller->AnimatorWithController = AddGraph(root, QuietGraph());
        // A ball of 0.25 centred 0.7 ahead covers 0.45 to 0.95, so it begins beyond a body of
        // radius 0.32.
        controller->ObstacleSensor = AddSensor(root, "FrontSensor", {0, 1, 0.7f}, 0.25f)->Add<DummyNPCSensor>();
        // One who walks the pavements stands only for a moment at each point of his way.
        if constexpr (std::is_same_v<Kind, PedestrianHumanoidController>) controller->StillRange = Infinity;
    });
    return node->Get<BaseControllerNPC>();
}

Ref<SmartHumanoidAnimationController> AddLocomotion(Ref<Node> root) {
    const auto locomotion = root->Add<SmartHumanoidAnimationController>();
    locomotion->GroundLayerMask = {layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject,
                                   layers::BigDynamic};
    // The combine rule settles which side wins at a contact. Against a ground of 0.6, Minimum
    // gives 0 with this surface and Maximum gives 1 with the next, so the body slides or grips
    // whatever the ground is like.
    locomotion->ZeroFrictionMaterial = std::make_shared<Surface>(Surface{0, 0, Surface::Combine::Minimum});
    locomotion->HighFrictionMaterial = std::make_shared<Surface>(Surface{1, 0, Surface::Combine::Maximum});
    locomotion->SmashPrefab = BlastTemplate(BlastKind::Smash);
    return locomotion;
}

// The controller must already sit on its node, since the node is taken from it.
void AddSenses(Ref<SmartHumanoidController> controller, float scale) {
    const Ref<Node> root = controller->GetNode();
    controller->Sight = root->AddChild("Sight", axis::Up)->Add<NPCSensor>();
    controller->Sight->SmartNpcController = controller;
    controller->Sight->Radius = SightRange;
    controller->Sight->SensedLayers =
        LayerMask{layers::Default, layers::Character, layers::BigDynamic, layers::SmallDynamic};
    // Spelling out std::pair in the first entry gives the list its type, and the other two convert
    // to it. Before scaling, the side feelers stand about 0.67 from the middle, so with a radius
    // of 0.2 they begin near 0.47, outside the body.
    for (const auto& [side, position] : {std::pair{SensorType::Front, Vec3(0, 0.8f, 0.65f)},
                                         {SensorType::Right, {0.6f, 0.8f, 0.3f}},
                                         {SensorType::Left, {-0.6f, 0.8f, 0.3f}}}) {
        const auto feeler = AddSensor(root, "Feeler", position * scale, 0.2f)->Add<SmartHumanoidCollisionTrigger>();
        feeler->SensorType = side;
        feeler->HumanoidController = controller;
    }
}

/// Wider than the body, so that the hero's aim finds whoever fights him more easily.
Ref<Collider> AddAimingVolume(Ref<Node> controller, float scale) {
    const Ref<Node> node = controller->AddChild("AimingVolume");
    node->SetLayer(layers::AutoAim);
    // Raised by half its height so that it stands on the ground: at scale 1 the centre is at 1.1
    // of 2.2.
    const auto volume =
        node->Add<CapsuleCollider>(AimingRadius * scale, AimingHeight * scale, axis::Up * AimingHeight * scale / 2.0f);
    volume->SetTrigger(true);
    // Starts switched off; the controller holds it as AutoAimTrigger.
    volume->SetEnabled(false);
    return volume;
}

template <class Kind>
Ref<BaseControllerNPC> FightingController(const std::string& name, float scale = 1) {
    const Ref<Node> node = Template(name, [scale](Ref<Node> root) {
        const auto controller = root->Add<Kind>();
        controller->AnimatorWithController = AddGraph(root, FighterGraph());
        controller->AnimationController = AddLocomotion(root);
        controller->WeaponController = root->Add<SmartHumanoidWeaponController>();
        controller->WeaponController->WeaponAudio = root->Add<AudioSource>();
        controller->WeaponController->WeaponAudio->MinDistance = 6;
        controller->NavMeshAgent = root->Add<NavAgent>();
        // Both reaches grow with the body: a scale of 2 would turn 1.5 and 2 into 3 and 4.
        controller->MeleeAttackDistance = 1.5f * scale;
        controller->MeleeWeaponDistance = 2 * scale;
        AddSenses(controller, scale);
        controller->AutoAimTrigger = AddAimingVolume(root, scale);
    });
    return node->Get<BaseControllerNPC>();
}

}  // namespace

std::vector<BaseNPC::NPCControllerLink> NpcControllers(bool bot, bool robot) {
    using enum BaseNPC::NPCControllerType;
    const float scale = robot ? RobotScale : 1;
    // The size is part of a fighting template's name because its measures depend on it:
    // HumanSmartController and RobotSmartController differ. The quiet templates take no scale, so
    // their names carry no size.
    const std::string size = robot ? "Robot" : "Human";
    // Both branches return the base type, as the conditional needs one common type, and only the
    // chosen builder runs.
    const auto fighter = bot ? FightingController<BotHumanoidController>(size + "BotController", scale)
                             : FightingController<SmartHumanoidController>(size + "SmartController", scale);
    const auto simple = QuietController<SimpleHumanoidController>("SimpleController");
    // Bot and Smart lead to the same template, so a request for either finds the bot's own
    // controller.
    if (bot) return {{Simple, simple}, {Bot, fighter}, {Smart, fighter}};
    return {{Simple, simple},
            {Pedestrian, QuietController<PedestrianHumanoidController>("PedestrianController")},
            {Smart, fighter}};
}

}  // namespace content
