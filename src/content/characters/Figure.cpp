/*
 * Builds people and robots as trees of nodes, from the skeleton up to the physics of a fallen
 * body. Each build lays down the skeleton first, because skins, cape, attachment points and
 * ragdoll parts are then hung on its bones by name. `Dress` clothes a model in a single mesh,
 * while `Outfitted` gives every slot its own renderer and records renderers and bones in the
 * root's `StuffHelper`. A live figure puts all this on a child called "Model"; a template makes
 * its root the model. `MakeRagdoll` comes last, on a model that is already dressed and scaled.
 */
#include "content/characters/Figure.h"

#include "content/characters/Clips.h"
#include "content/characters/Poses.h"
#include "content/characters/Rig.h"
#include "content/kit/Models.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cape.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/player/BodyPartDamageReciever.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/shop/equipment/StuffHelper.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// Four chains of five links make 20 bones, with three panels of four rows stretched between them.
// `CapePoint` divides by each count less one, so both must be at least 2, and their product must
// fit the 8-bit bone indices of the mesh.
constexpr int CapeChains = 4;
constexpr int CapeLinks = 5;
/// Metres from the camera, as qualities stretch them, at which a figure takes its rough mesh and gives up its sun
/// shadow: a person at the first stands some fifty pixels high in a 720-line picture, and the shadow is a smudge. At
/// Low, which draws everything nearer, that is some 15 m, where a face still shows; any nearer and heads look boxy.
constexpr float FarFigureFrom = 22;
// Greater than the distance above, so from 22 to 30 m a person has the rough mesh and still a
// shadow.
constexpr float FigureShadowWithin = 30;
/// Metres: a little wider than the limbs at the joint where each sensor of a lying body sits.
constexpr float BoneSensorRadius = 0.12f;

// The skeleton must already be under the model, since the skin looks up "metarig" here. A null
// mesh is allowed: the child and its renderer are still made, but switched off, so an empty slot
// has a renderer to refer to.
Ref<SkinnedRenderer> AddSkin(Ref<Node> model, std::string name, MeshPtr mesh) {
    const auto skin = model->AddChild(std::move(name))->Add<SkinnedRenderer>();
    skin->Materials = SharedMaterials();
    skin->Skeleton = model->Find("metarig");
    // Must come before the move below, which empties the pointer and would leave each skin
    // switched off.
    skin->GetNode()->SetActive(mesh != nullptr);
    skin->Shape = std::move(mesh);
    return skin;
}

// For figures that never change clothes piece by piece: no `StuffHelper` is filled in and no cape
// is added.
void Dress(Ref<Node> model, const Outfit& outfit) {
    AddSkeleton(model);
    const auto skin = AddSkin(model, "Skin", OutfitMesh(outfit));
    skin->FarShape = FarOutfitMesh(outfit);
    // A robot is twice as tall, so it looks as big at twice the distance: it turns rough at 44 m
    // and loses its shadow at 60 m.
    skin->FarFrom = FarFigureFrom * (outfit.Robot ? RobotScale : 1);
    skin->FarShapeCasts = true;
    skin->ShadowWithin = FigureShadowWithin * (outfit.Robot ? RobotScale : 1);
    if (outfit.Robot) model->SetLocalScale(Vec3(RobotScale));
}

// The cape

std::string CapeBone(int chain, int link) { return fmt::format("cape.{}.{}", chain, link); }

/// In the model's space. It widens on its way down, and wraps a little around the wearer.
Vec3 CapePoint(int chain, int link) {
    // Runs from -1 at the first chain to 1 at the last: -1, -1/3, 1/3, 1. `down` goes from 0 at
    // the shoulders to 1 at the hem.
    const float across = float(chain) / (CapeChains - 1) * 2 - 1;
    const float down = float(link) / (CapeLinks - 1);
    const float behind = link == 0 ? 0.105f : 0.17f + down * 0.1f;
    // The square root makes the cape widen fastest near the top, and squaring `across` brings both
    // edges forward alike. For chain 3, link 1, `across` is 1 and `down` 0.25, which gives x =
    // 0.27, y = 1.275 and z = -0.195 + 0.045 = -0.15.
    return {across * Lerp(0.17f, 0.37f, std::sqrt(down)), Lerp(1.56f, 0.42f, down), -behind + across * across * 0.045f};
}

// Built in the model's space at the rest pose. It shares `CapeBone` and `CapePoint` with
// `AddCape`, so that the names and rest places of the mesh's bones agree with those of the nodes.
MeshPtr CapeMesh() {
    Mesh mesh;
    mesh.Name = "Cape";
    // Bones are numbered chain by chain, so bone 7 is chain 1, link 2. The skin indices below use
    // the same formula, and changing one order without the other would tie corners to the wrong
    // links. The bind transform is a bare shift back to the origin, as the links are not turned at
    // rest.
    for (int bone = 0; bone < CapeChains * CapeLinks; ++bone) {
        mesh.Bones.push_back({CapeBone(bone / CapeLinks, bone % CapeLinks),
                              Compose(-CapePoint(bone / CapeLinks, bone % CapeLinks), {})});
    }
    // Each panel is a fold with its own shade, and has a lining.
    for (const bool outside : {true, false}) {
        // Panels don't share vertices, even along a common fold, so that each keeps a flat tint of
        // its own. The outer panels get 0.9, 1 and 0.9 of the colour, and the lining 0.85 of that.
        for (int chain = 0; chain + 1 < CapeChains; ++chain) {
            const Color tint = palette::Amber.Shaded((chain % 2 ? 1 : 0.9f) * (outside ? 1 : 0.85f));
            for (int link = 0; link + 1 < CapeLinks; ++link) {
                const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
                for (const auto& [c, l] :
                     {std::pair{chain, link}, {chain + 1, link}, {chain + 1, link + 1}, {chain, link + 1}}) {
                    mesh.Vertices.push_back({.Position = CapePoint(c, l),
                                             .Normal = Normalized(Vec3(0, 0.5f, outside ? -1 : 1)),
                                             .Tint = tint.Packed()});
                    // Each corner follows the one link it lies on, so the cloth bends at the links
                    // and stretches evenly between them.
                    mesh.Skin.push_back({{static_cast<std::uint8_t>(c * CapeLinks + l), 0}});
                }
                // Two triangles a quad. The lining lists the same corners the other way round, so
                // that it faces the wearer instead of the world behind.
                for (const std::uint32_t corner :
                     outside ? std::array{0u, 1u, 2u, 0u, 2u, 3u} : std::array{0u, 2u, 1u, 0u, 3u, 2u})
                    mesh.Indices.push_back(first + corner);
            }
        }
    }
    return Share(std::move(mesh));
}

// Needs the skeleton in place, for the chest and thighs. The chains of nodes made here are what
// the `Cape` component moves and the skin follows.
void AddCape(Ref<Node> model) {
    const Ref<Node> chest = model->FindDescendant("chest");
    const auto cape = AddSkin(model, "Cape", SharedMesh("Cape", CapeMesh))->GetNode()->Add<Cape>();
    for (int chain = 0; chain < CapeChains; ++chain) {
        auto& bones = cape->Chains.emplace_back();
        for (int link = 0; link < CapeLinks; ++link) {
            // Offsets are from the parent: the chest's own place for the first link, the link
            // above for the rest. Chain 3, link 1 thus sits at (0.27, 1.275, -0.15) - (0.17, 1.56,
            // -0.06) = (0.1, -0.285, -0.09). Plain subtraction holds as long as no bone above is
            // turned at rest.
            const Vec3 from = link == 0 ? rig::Hips + rig::Spine + rig::Chest : CapePoint(chain, link - 1);
            bones.push_back(
                (link == 0 ? chest : bones.back())->AddChild(CapeBone(chain, link), CapePoint(chain, link) - from));
            bones.back()->SetTag(tags::Untweakable);
        }
    }
    // Gives the height of the highest surface under a point, or nothing if neither ground nor
    // water lies within reach. It captures nothing, so it does not depend on this model's
    // lifetime.
    cape->FloorBelow = [](Vec3 top) -> std::optional<float> {
        constexpr float Reach = 2.5f;  // Metres below the shoulders: the cape's length and more.
        std::optional<float> floor;
        const auto ground = Physics::Raycast({top, axis::Down}, Reach,
                                             QueryFilter({layers::Default, layers::Terrain, layers::SimpleStaticObject,
                                                          layers::ComplexStaticObject, layers::BigDynamic},
                                                         false));
        if (ground) floor = ground->Point.y;
        // The cloth floats out on the water rather than sinking into it, unless the shoulders are under.
        const auto water = Physics::Raycast({top, axis::Down}, Reach, QueryFilter(LayerMask{layers::Water}));
        // The higher of the two wins: ground at 0 and water at 0.8 give 0.8, while water lying
        // under the ground changes nothing. With no ground in reach, the water stands alone.
        if (water) floor = std::max(floor.value_or(water->Point.y), water->Point.y);
        return floor;
    };
    // Shapes that keep the cloth out of the body: a rounded bar down the chest here, and one along
    // each thigh below. They are given in the bone's space, so they move with the wearer.
    cape->Blockers = {{chest, {0, 0.1f, 0.03f}, {0, -0.35f, 0.03f}, 0.2f}};
    cape->Torso = chest;
    cape->BackDepth = 0.05f;  // Just short of where the cape is sewn on.
    for (const auto& [suffix, sign] : rig::Sides) {
        cape->Blockers.push_back(
            {model->FindDescendant(std::string("thigh") + suffix), {}, axis::Down * rig::Thigh, 0.15f});
    }
}

// The hero's slots

void DressInSlots(Ref<Node> model, StuffHelper& helper, const Outfit& outfit) {
    // First, as `AddSkin` and `AddCape` both search for bones.
    AddSkeleton(model);
    using enum SkinSlot;
    SlotRenderer& slots = helper.SlotRenderers;
    // Pairs each slot with its child's name and the helper's field for it. The loop writes through
    // the pointers, so a new slot needs just a row here and a field in `SlotRenderer`.
    const std::tuple<SkinSlot, const char*, Ref<SkinnedRenderer>*> renderers[] = {
        {Head, "HeadSkin", &slots.HeadRenderer},
        {Face, "FaceSkin", &slots.FaceRenderer},
        {Hair, "HairSkin", &slots.HairRenderer},
        {Body, "BodySkin", &slots.BodyRenderer},
        {Arms, "ArmsSkin", &slots.ArmsRenderer},
        {Forearms, "ForearmsSkin", &slots.ForearmsRenderer},
        {Hands, "HandsSkin", &slots.HandsRenderer},
        {Thighs, "ThighsSkin", &slots.ThighsRenderer},
        {Shins, "ShinsSkin", &slots.ShinsRenderer},
        {Foots, "FeetSkin", &slots.FootsRenderer},
        {ExternalBody, "OuterBodySkin", &slots.ExternalBodyRenderer},
        {ExternalForearms, "OuterForearmsSkin", &slots.ExternalForearmsRenderer},
        {ExternalFoots, "OuterFeetSkin", &slots.ExternalFootsRenderer}};
    for (const auto& [slot, name, renderer] : renderers) *renderer = AddSkin(model, name, SlotMesh(outfit, slot));
    if (outfit.Robot) {
        model->SetLocalScale(Vec3(RobotScale));
    } else {
        AddCape(model);
    }
}

// Places are in each bone's space, with x to the wearer's right and z ahead, so whatever is hung
// there follows the animation. On a robot the model's scale doubles them: the hat sits 0.54 m up
// the head instead of 0.27 m.
void AddAttachmentPoints(Ref<Node> model, StuffHelper& helper) {
    const auto bone = [&](const char* name) { return model->FindDescendant(name); };
    helper.LeftUpperArm = bone("upper_arm.L");
    helper.LeftForeArm = bone("forearm.L");
    helper.RightUpperArm = bone("upper_arm.R");
    helper.RightForeArm = bone("forearm.R");
    helper.Spine = bone("spine");
    helper.Chest = bone("chest");

    helper.HatPlaceholder = bone("head")->AddChild("Hat", {0, 0.27f, 0.006f});
    helper.HatPlaceholder->SetLocalScale(Vec3(1.25f));  // Over the hair.
    helper.GlassPlaceholder = bone("head")->AddChild("Glasses", {0, 0.153f, 0.13f});
    helper.MaskPlaceholder = bone("head")->AddChild("Mask", {0, 0.12f, 0.13f});
    helper.LeftBraceletPlaceholder = helper.LeftForeArm->AddChild("Bracelet.L", {0, -0.2f, 0});
    helper.RightBraceletPlaceholder = helper.RightForeArm->AddChild("Bracelet.R", {0, -0.2f, 0});
    helper.LeftHucklePlaceholder = bone("thigh.L")->AddChild("Pocket.L", {-0.1f, -0.1f, 0});
    helper.RightHucklePlaceholder = bone("thigh.R")->AddChild("Pocket.R", {0.1f, -0.1f, 0});
    helper.LeftPalmPlaceholder = bone("Grip.L")->AddChild("Palm.L");
    helper.RightPalmPlaceholder = bone("Grip.R")->AddChild("Palm.R");
    helper.LeftToePlaceholder = bone("toe.L")->AddChild("ToeCap.L");
    helper.RightToePlaceholder = bone("toe.R")->AddChild("ToeCap.R");
    helper.ChestPlaceholder = helper.Chest->AddChild("Breast", {0, 0.05f, 0.01f});
    helper.PistolHolsterPlaceholder = bone("hips")->AddChild("Holster", {0.21f, -0.03f, 0});
    helper.LeftBackHolsterPlaceholder = helper.Chest->AddChild("Sling.L", {-0.1f, 0.05f, -0.16f});
    helper.RightBackHolsterPlaceholder = helper.Chest->AddChild("Sling.R", {0.1f, 0.05f, -0.16f});
}

// Root and model may be the same node, as in the slotted ragdolls. A `StuffHelper` already on the
// root is kept and filled in.
Ref<Node> Outfitted(Ref<Node> root, Ref<Node> model, const Outfit& outfit) {
    StuffHelper& helper = *root->GetOrAdd<StuffHelper>();
    DressInSlots(model, helper, outfit);
    AddAttachmentPoints(model, helper);
    return model;
}

// Ragdolls

Ref<RigidBody> AddLimb(Ref<Node> bone, float mass, float radius, float length, float middle) {
    // `middle` is the capsule's centre along the bone's y axis. Arms and legs hang down from their
    // joints and pass minus half their length; the head rises from its own and passes plus half.
    const auto body = bone->Add<RigidBody>(mass);
    body->SetAngularDrag(2);
    body->SetDrag(0.1f);
    bone->Add<CapsuleCollider>(radius, length, Vec3(0, middle, 0));
    return body;
}

// Angles are in degrees. Twist about the bone's length is the same both ways, while the swings
// forward and sideways have limits of their own.
void AddBallJoint(Ref<RigidBody> limb, Ref<RigidBody> to, float twist, float forward, float sideways) {
    const auto joint = limb->GetNode()->Add<RagdollJoint>();
    joint->Connected = to;
    joint->Axis = axis::Up;
    joint->SwingAxis = axis::Right;
    joint->TwistLow = -twist;
    joint->TwistHigh = twist;
    joint->Swing = forward;
    joint->CrossSwing = sideways;
    // Takes the present pose as the one the limits are measured from, so the figure must still
    // stand in its rest pose, at its final scale.
    joint->CaptureRestPose();
}

/// Degrees by which the limb's far end may swing back.
void AddHinge(Ref<RigidBody> limb, Ref<RigidBody> to, float low, float high) {
    const auto joint = limb->GetNode()->Add<HingeJoint>();
    joint->Connected = to;
    joint->Rubs = true;
    joint->SetLimits(low, high);
    joint->CaptureRestPose();
}

// Makes eleven bodies weighing 74 in all: 16 each for hips and chest, 5 for the head and 18.5 for
// the arm and leg of each side. They are made from the hips outwards, because a joint needs the
// body it connects to. It adds no nodes, so setting the layer at the start reaches the whole tree.
void MakeRagdoll(Ref<Node> model) {
    model->SetLayerOfTree(layers::SmallDynamic);
    // Off, so that it does not pose the bones while physics moves them.
    model->Add<Animator>()->SetEnabled(false);
    const auto hips = model->FindDescendant("hips")->Add<RigidBody>(16.0f);
    hips->SetAngularDrag(2);
    hips->SetContinuous(true);
    hips->GetNode()->Add<BoxCollider>(Vec3(0.3f, 0.24f, 0.21f), Vec3(0, 0.04f, 0));
    const auto chest = model->FindDescendant("chest")->Add<RigidBody>(16.0f);
    chest->SetAngularDrag(2);
    chest->GetNode()->Add<BoxCollider>(Vec3(0.33f, 0.38f, 0.23f), Vec3(0, 0.05f, 0));
    AddBallJoint(chest, hips, 25, 35, 20);
    AddBallJoint(AddLimb(model->FindDescendant("head"), 5, 0.11f, 0.26f, 0.13f), chest, 45, 35, 25);

    for (const auto& [suffix, sign] : rig::Sides) {
        const auto bone = [&](const char* name) { return model->FindDescendant(std::string(name) + suffix); };
        const auto upperArm = AddLimb(bone("upper_arm"), 3.5f, 0.055f, rig::UpperArm, -rig::UpperArm / 2);
        AddBallJoint(upperArm, chest, 50, 130, 80);
        // Below zero is forwards, so the elbow folds up to 135 degrees towards the front and stops
        // when straight. The knee has the opposite sign, 0 to 90, and folds backwards.
        AddHinge(AddLimb(bone("forearm"), 3, 0.048f, 0.36f, -0.18f), upperArm, -135, 0);
        const auto thigh = AddLimb(bone("thigh"), 7, 0.08f, rig::Thigh, -rig::Thigh / 2);
        AddBallJoint(thigh, hips, 20, 75, 35);
        AddHinge(AddLimb(bone("shin"), 5, 0.065f, 0.5f, -0.25f), thigh, 0, 90);
    }
}

/// Hangs on each main bone of a lying body, so that what looks only for characters, such as the aim and the check
/// for friends in the line of fire, finds it too. The body passes its hits on to the bone.
Ref<Node> BoneSensorTemplate() {
    return Template("BoneSensor", [](Ref<Node> root) {
        root->SetLayer(layers::Character);
        // A trigger, so queries and overlaps can find it but it pushes nothing.
        root->Add<SphereCollider>(BoneSensorRadius)->SetTrigger(true);
        root->Add<BodyPartDamageReciever>();
    });
}

Ref<Node> SlottedRagdoll(const std::string& name, const Outfit& outfit) {
    // The root serves as the model too, so the `StuffHelper` lands on the ragdoll's own root. The
    // outfit is held by reference, and callers pass a temporary, so the builder has to run before
    // this returns.
    return Template(name, [&](Ref<Node> root) { MakeRagdoll(Outfitted(root, root, outfit)); });
}

}  // namespace

Ref<Node> AddFigure(Ref<Node> root, const Outfit& outfit) {
    const Ref<Node> model = root->AddChild("Model");
    Dress(model, outfit);
    return model;
}

Ref<Node> AddHeroFigure(Ref<Node> root) { return Outfitted(root, root->AddChild("Model"), HeroOutfit()); }

Ref<Node> AddRobotFigure(Ref<Node> root) { return Outfitted(root, root->AddChild("Model"), RobotOutfit()); }

Ref<Node> FigureTemplate(const Outfit& outfit) {
    return Template("Figure" + outfit.Name, [&](Ref<Node> root) { Dress(root, outfit); });
}

Ref<Node> RagdollTemplate(const Outfit& outfit) {
    return Template("Ragdoll" + outfit.Name, [&](Ref<Node> root) {
        // Must come before `MakeRagdoll`, which looks up the bones and captures their rest pose at
        // the scale set here.
        Dress(root, outfit);
        MakeRagdoll(root);
    });
}

Ref<Node> HeroRagdollTemplate() { return SlottedRagdoll("HeroRagdoll", HeroOutfit()); }

Ref<Node> RobotRagdollTemplate() { return SlottedRagdoll("RobotRagdoll", RobotOutfit()); }

Ref<Node> WakeUpTemplate() {
    return Template("WakeUp", [](Ref<Node> root) {
        const auto wakeUp = root->Add<RagdollWakeUper>();
        wakeUp->RayLayerMask = {layers::Default, layers::Terrain, layers::SimpleStaticObject,
                                layers::ComplexStaticObject, layers::BigDynamic};
        wakeUp->WakeUpAnimController = WakeUpGraph();
        // One length for both ways of getting up, so the clips for back and chest must leave the
        // same time after the blend.
        wakeUp->WakeUpFromBackAnimationLength = wakeUp->WakeUpFromChestAnimLength = clips::GetUpTime;

        const Ref<Node> feeler = root->AddChild("WaterSensor");
        feeler->SetLayer(layers::Uncast);
        feeler->Add<SphereCollider>(0.2f)->SetTrigger(true);
        const auto status = root->Add<RagdollStatus>();
        status->NpcShootVectorOffset = {};
        status->BoneSource = BoneSensorTemplate();
        status->WaterSensor = feeler->Add<CharacterWaterSensor>();
        // Reached through the status, so it has to follow the line that stores the sensor there.
        status->WaterSensor->DepthForDrowning = 0.5f;
    });
}

Ref<Node> AddSeatedSkeleton(Ref<Node> parent, std::string name, Vec3 hips, SeatPose pose) {
    const Ref<Node> seat = parent->AddChild(std::move(name), hips);
    AddSkeleton(seat);
    // The skeleton must exist before it can be posed. Any value other than `Driving` or `Riding`
    // falls through to the slumped pose, so a new `SeatPose` needs its own branch here.
    ApplyPose(seat, pose == SeatPose::Driving  ? poses::Driving
                    : pose == SeatPose::Riding ? poses::Riding
                                               : poses::Slumped);
    return seat;
}

}  // namespace content
