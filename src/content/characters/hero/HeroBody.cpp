/*
 * Assembles the playable heroes and the driver's hit-box out of engine and game components.
 * BuildHero does what both heroes share, working from a Physique, and returns a record through
 * which the caped and the robot builder set what is particular to them. Later steps find the work
 * of earlier ones by looking it up on the root: bones by name, components by type. So the figure,
 * StuffHelper and Player have to be in place before the rope, trails, sensors and record that ask
 * for them.
 */
#include "content/characters/hero/HeroBody.h"

#include "content/characters/Figure.h"
#include "content/characters/Folding.h"
#include "content/characters/hero/Hero.h"
#include "content/characters/hero/HeroStats.h"
#include "content/city/CityLayout.h"
#include "content/effects/Effects.h"
#include "content/kit/Models.h"
#include "content/sounds/Sounds.h"
#include "content/vehicles/Vehicles.h"
#include "content/weapons/HeroArms.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cape.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Lines.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraEvent.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/npc/DriverStatus.h"
#include "game/player/Player.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/locomotion/DontGoThroughThings.h"
#include "game/player/locomotion/Rope.h"
#include "game/player/model/CloakResetter.h"
#include "game/player/model/HideMe.h"
#include "game/player/model/RealFixedJoint.h"
#include "game/player/sensors/CharacterSensor.h"
#include "game/player/sensors/ClimbingSensors.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/player/stats/LevelManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

/// What sets one hero's body apart from another's.
struct Physique {
    float Height;  ///< Metres, like the next.
    float Radius;
    float Mass;  ///< Kilograms.
    // Hangs the figure under the root and returns the model node. Its bones must carry the names
    // looked up below, such as "hips", "Grip.R" and "upper_arm.R".
    Ref<Node> (*AddFigure)(Ref<Node> root);
    Ref<Node> (*Ragdoll)();
};

// These figures feed the sensors as well as the body, so a change of height also moves the
// climbing rays and the point at which others aim.
constexpr Physique Athlete{2, 0.35f, 75, AddHeroFigure, HeroRagdollTemplate};
// Only the height follows RobotScale. The radius and mass are set by hand and need a look whenever
// that scale changes.
constexpr Physique Giant{1.9f * RobotScale, 0.7f, 1500, AddRobotFigure, RobotRagdollTemplate};

// Each of the three masks contains the one before. Buildings can be climbed, hooked and block the
// way; Scenery adds the ground, and Footing adds large moving bodies that a hero can stand on.
constexpr LayerMask Buildings{layers::SimpleStaticObject, layers::ComplexStaticObject};
constexpr LayerMask Scenery = Buildings | LayerMask{layers::Terrain, layers::Default};
constexpr LayerMask Footing = Scenery | LayerMask{layers::BigDynamic};

// The ground ray runs from the knees to a little below the feet, so that a kerb is neither a wall nor a fall.
constexpr float GroundRayLift = 0.5f;
constexpr float GroundRayReach = 0.3f;

/// Switches its node off again a moment after it is shown.
class BriefEffect final : public Component {
public:
    // Read when the node is shown, so a change made while it is visible counts from the next
    // showing.
    float Duration = 2;  ///< Seconds.

    // Hangs on enabling rather than on the start, so the same node can be shown again for the next
    // occasion.
    void OnEnable() override {
        CallAfter(Duration, [this] { GetNode()->SetActive(false); });
    }
};

// The capsule's centre is raised by half its height, so it stands on the root's origin, at the
// feet, as the body's own capsule does. As a trigger it notices contact without pushing anything.
Ref<Node> AddTrigger(Ref<Node> root, std::string name, int layer, float radius, float height) {
    const Ref<Node> node = root->AddChild(std::move(name));
    node->SetLayer(layer);
    node->Add<CapsuleCollider>(radius, height, axis::Up * height / 2.0f)->SetTrigger(true);
    return node;
}

// Expects the Player to be on the root already, as the surface sensor takes its reference from
// there.
void AddSensors(Ref<Node> root, const Physique& body) {
    const auto surface =
        AddTrigger(root, "SurfaceSensor", layers::Uncast, body.Radius / 2, body.Height)->Add<PlayerSurfaceSensor>();
    surface->player = root->Get<Player>();
    // Water is no footing, but the sensor has to tell it from ground, so it is added for this ray
    // alone.
    surface->SurfaceLayerMask = Footing | LayerMask{layers::Water};
    surface->TransformPositionOffset = axis::Up * GroundRayLift;
    surface->CheckingRayLenght = GroundRayLift + GroundRayReach;

    // Reaches 0.85 beyond the body on every side: for the athlete that makes a radius of 1.2 and a
    // height of 2.4.
    AddTrigger(root, "CharacterSensor", layers::CollisionSensor, body.Radius + 0.85f, body.Height + 0.4f)
        ->Add<CharacterSensor>();
    AddTrigger(root, "CharacterSource", layers::Uncast, body.Radius, body.Height)->Add<CharacterSource>();

    const Ref<Node> climbing = root->AddChild("ClimbingSensors");
    const auto rays = climbing->Add<ClimbingSensors>();
    // Both rays scale with the body. For the athlete, 2 high, they start at 1.7 and 0.8 above the
    // feet.
    rays->TopPoint = climbing->AddChild("Top", axis::Up * body.Height * 0.85f);
    rays->BottomPoint = climbing->AddChild("Bottom", axis::Up * body.Height * 0.4f);
    rays->playerTransform = root;
    rays->HookLayerMask = Buildings;
}

constexpr float RopeArmReach = 0.85f;  ///< The share of the way from the animated arm to one pointing along the rope.
constexpr float RopeElbowTwist = 0;    ///< Degrees.
/// So that it still reads as a line when it reaches far, as in flight, from a camera well back.
constexpr float RopeLeastPixels = 3;

// Needs the figure in place, since the line's start and the reaching arm hang on its bones.
Ref<Rope> AddRope(Ref<Node> root) {
    const Ref<Node> node = root->AddChild("Rope");
    const auto line = node->Add<LineRenderer>();
    line->StartWidth = 0.035f;
    line->EndWidth = 0.06f;
    line->MinPixels = RopeLeastPixels;
    line->StartColor = line->EndColor = Color::Hex(0xffd166);
    line->Materials = {materials::Glow()};
    const auto rope = node->Add<Rope>();
    // A child of the grip, so that it moves with the animated hand.
    rope->HookPlaceholder = root->FindDescendant("Grip.R")->AddChild("HookPlaceholder");

    // The rope arm reaches for wherever the rope is going. The rig's bones need no turning of their own.
    const auto arm = root->FindDescendant("upper_arm.R")->Add<RealFixedJoint>();
    arm->Forearm = root->FindDescendant("forearm.R");
    arm->Hand = root->FindDescendant("hand.R");
    // Belongs to the root and not to the arm, which would otherwise drag along the very target it
    // reaches for.
    arm->Target = root->AddChild("RopeReach");
    arm->OfsetRotation = arm->ForearmOfsetRotation = arm->HandOfsetRotation = {};
    arm->Transition = RopeArmReach;
    arm->elbowAngle = RopeElbowTwist;
    rope->Arm = arm;
    return rope;
}

// Sets up what the splashes and the level-up sparks share. Both colours are the same but for
// opacity, so particles fade out without changing hue; speed, size and lifetime are left to the
// caller.
Ref<ParticleEmitter> AddFountain(Ref<Node> root, std::string name, Color color) {
    const Ref<Node> node = root->AddChild(std::move(name));
    node->SetLocalEuler({-90, 0, 0});
    const auto emitter = node->Add<ParticleEmitter>();
    emitter->Colors = {color, color.WithAlpha(0)};
    emitter->Spread = {0.5f, 0.5f, 0};
    return emitter;
}

Ref<ParticleEmitter> AddSplashes(Ref<Node> root) {
    const auto splashes = AddFountain(root, "Splashes", Color::Hex(0xe4f6ff, 0.7f));
    // Nothing shows until the emitter is told to play. The Player holds it as its WaterEffect.
    splashes->PlaysOnEnable = false;
    splashes->Lifetime = 0.45f;
    splashes->Speed = 1.8f;
    splashes->ConeAngle = 50;
    splashes->GravityShare = 0.8f;
    splashes->StartSize = 0.1f;
    splashes->EndSize = 0.25f;
    return splashes;
}

// The node waits switched off. OnLevelUpEffectEnabler holds it as its effect, and BriefEffect
// switches it off again, which leaves it ready for the next level.
void AddLevelUpEffect(Ref<Node> root) {
    const auto sparks = AddFountain(root, "LevelUpEffect", Color::Hex(0xffd84a));
    sparks->Loops = false;
    sparks->Rate = 70;
    sparks->Speed = 3;
    sparks->ConeAngle = 5;
    sparks->StartSize = 0.16f;
    sparks->EndSize = 0.04f;
    sparks->Stretch = 0.06f;
    sparks->FollowsNode = true;
    sparks->GetNode()->Add<BriefEffect>();
    sparks->GetNode()->SetActive(false);
    root->Add<OnLevelUpEffectEnabler>()->Effect = sparks->GetNode();
}

// Needs the limb bones and the StuffHelper. The trails start disabled and are listed in the
// helper, through which they can be found and switched on together.
void AddSpeedTrails(Ref<Node> root) {
    for (const char* limb : {"hand.L", "hand.R", "foot.L", "foot.R"}) {
        const auto trail = root->FindDescendant(limb)->AddChild("SpeedTrail")->Add<TrailRenderer>();
        trail->Lifetime = 0.25f;
        trail->StartWidth = 0.09f;
        trail->EndWidth = 0;
        trail->StartColor = Color::Hex(0x7fd8ff, 0.8f);
        trail->EndColor = trail->StartColor.WithAlpha(0);
        trail->Materials = {materials::Additive()};
        trail->SetEnabled(false);
        root->Get<StuffHelper>()->TrailRenderers.push_back(trail);
    }
}

// Takes the StuffHelper from the root, so that has to be added first. The rope is made here too,
// as the controller owns the reference to it.
void AddLocomotion(Ref<Node> root, Ref<Node> model) {
    const auto driver = root->Add<AnimationController>();
    driver->CharacterModel = model;
    driver->StuffHelper = root->Get<StuffHelper>();
    driver->SetUseSuperJump(false);

    AnimationController::AdvancedSettings& tuning = driver->advancedSettings;
    tuning.stationaryTurnSpeed = 420;
    tuning.movingTurnSpeed = 540;
    tuning.GroundLayerMask = Footing;
    tuning.groundStickyEffect = 2;
    // Two touching surfaces settle on one value. Minimum lets the 0 win against any ground, so the
    // hero slides freely; Maximum on the next line keeps the grip at 1 or more, even on something
    // slippery.
    tuning.zeroFrictionMaterial = std::make_shared<Surface>(Surface{0, 0, Surface::Combine::Minimum});
    tuning.highFrictionMaterial = std::make_shared<Surface>(Surface{1, 0, Surface::Combine::Maximum});
    tuning.IdlelookAtWeights = {.weight = 0.6f, .bodyWeight = 0.1f, .headWeight = 0.6f};
    tuning.AimlookAtWeights = {.bodyWeight = 1, .headWeight = 1, .clampWeight = 0.4f};
    // Taken from the line above, so it has to stay below it to pick up the same weights.
    tuning.FlyAimlookAtWeights = tuning.AimlookAtWeights;

    driver->MaxReach = city::WorldEdge - 15;  // Short of the unseen walls, with room for a sprint's step.
    driver->rope = AddRope(root);
    driver->WallsLayerMask = Buildings;
    driver->DragLayerMask = {layers::Character, layers::BigDynamic, layers::SmallDynamic};
    driver->DoNotShootThroughThisLayerMask = {layers::Terrain};
    driver->StaminaCost = 5;

    root->Add<DontGoThroughThings>()->layerMask = Scenery;
    // Present but off from the start, so it does not steer the hero until something enables it.
    root->Add<NavAgent>()->SetEnabled(false);
}

void AddPlayer(Ref<Node> root, Ref<Node> model, const Physique& body) {
    const auto hero = root->Add<Player>();
    hero->Faction = Faction::Player;
    // Others aim at 60 per cent of the height, which is 1.2 above the athlete's feet.
    hero->NpcShootVectorOffset = axis::Up * body.Height * 0.6f;
    // Both heroes get the same tables, so points spent mean the same in either body.
    hero->stats.upgradeValues = HeroStatTables();
    hero->rootModel = model;
    hero->Ragdoll = body.Ragdoll();
    hero->RagdollWakeUper = WakeUpTemplate();
    hero->BlockedLayerMask = Buildings;
    hero->DriverStatusPrefab = DriverSeatTemplate();
    hero->LandingExplosionPrefab = BlastTemplate(BlastKind::Landing);
    hero->TriggerSpeed = 9;  // Above what an ordinary jump lands at.
    hero->WaterEffect = AddSplashes(root);

    hero->footsteps = {Clip(Sound::Step), Clip(Sound::StepOther)};
    hero->SwimSplashes = {Clip(Sound::Splash)};
    hero->FlySounds = {Clip(Loop::Wind)};
    hero->AudioSource = root->AddChild("Footsteps")->Add<AudioSource>();
    hero->AudioSource->Volume = 0.5f;
    hero->StaminaAduioSource = root->AddChild("StaminaWarning")->Add<AudioSource>();
    hero->StaminaAduioSource->Clip = Clip(Sound::Warning);
    hero->StaminaAduioSource->Volume = 0.25f;
    // Heard equally loud wherever the camera is, as it is a notice to the player and not a sound
    // in the world.
    hero->StaminaAduioSource->Positional = false;
}

// The order matters: the figure comes first for its bones, then the Player, which the sensors look
// up, and the record last, once its components exist.
Ref<PlayerSetuperHelper> BuildHero(Ref<Node> root, const Physique& body) {
    root->SetTag(tags::Player);
    root->SetLayer(layers::Character);
    const auto rigidBody = root->Add<RigidBody>(body.Mass);
    rigidBody->SetFrozen(Freeze::Rotation);
    root->Add<CapsuleCollider>(body.Radius, body.Height, axis::Up * body.Height / 2.0f);
    root->Add<CameraTrigger>();
    root->Add<Animator>(HeroGraph());
    root->Add<StuffHelper>();

    const Ref<Node> model = body.AddFigure(root);
    AddPlayer(root, model, body);
    AddLocomotion(root, model);
    AddSensors(root, body);
    AddLevelUpEffect(root);
    // On the hips, as sitting on a vehicle takes them away from the root.
    const Ref<Node> shadow = model->FindDescendant("hips")->AddChild("Shadow");
    shadow->Add<BlobShadow>(Vec2(1), Footing);
    // Starts with the shadow alone. BuildCapedHero adds the cape to the same list.
    root->Add<HideMe>()->Models = {shadow};
    ArmHero(root);

    const auto record = root->Add<PlayerSetuperHelper>();
    record->PlayerScript = root->Get<Player>();
    record->WeaponController = root->Get<WeaponController>();
    record->AnimationController = root->Get<AnimationController>();
    record->Initializer = root->Add<PlayerInitializer>();
    return record;
}

}  // namespace

void BuildCapedHero(Ref<Node> root) {
    const auto record = BuildHero(root, Athlete);
    record->Rope = record->SuperFly = record->SuperKick = true;
    AddSpeedTrails(root);
    // A figure without a cape is fine and simply goes without these two links.
    if (const auto cape = root->GetInChildren<Cape>()) {
        root->Add<CloakResetter>()->cloak = cape;
        root->Get<HideMe>()->Models.push_back(cape->GetNode());
    }
}

Ref<Node> RobotHeroTemplate() {
    return Template("RobotHero", [](Ref<Node> root) {
        const auto record = BuildHero(root, Giant);
        record->AnimationController->SmashPrefab = BlastTemplate(BlastKind::Smash);
        record->AnimationController->SmashOffset = {0, 0.2f, 2.5f};
        record->PlayerScript->HitEffect = HitEffectType::Sparks;
        record->CameraModeType = CameraModeType::ThirdPersonBig;
        record->TransformationControlsPanels = {ControlsType::Car};

        // The folding needs both forms of the car: the node of the one that is driven and the
        // preview.
        const CarForm car{HeroCarTemplate()->GetNode(), VehiclePreview(VehicleList::RobotCar)};
        const auto hero = record->PlayerScript;
        hero->IsTransformer = true;
        // Reads rootModel, which BuildHero has filled by now.
        hero->Transformer = AddFolding(root, hero->rootModel, RobotOutfit(), car);
        hero->Transformer->isPlayer = true;
    });
}

Ref<Node> DriverSeatTemplate() {
    return Template("DriverSeat", [](Ref<Node> root) {
        root->SetLayer(layers::Character);
        // Centred on the node, unlike the hero's capsule, which stands on it. That is why the
        // aiming offset below is zero: the origin is already the middle of the target.
        root->Add<CapsuleCollider>(0.3f, 1.1f)->SetTrigger(true);
        root->Add<DriverStatus>()->NpcShootVectorOffset = {};
    });
}

}  // namespace content
