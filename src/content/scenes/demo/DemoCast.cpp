#include "content/scenes/demo/DemoCast.h"

#include "content/characters/Clips.h"
#include "content/characters/Figure.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/demo/DemoCharacters.h"
#include "game/camera/demo/DemoEnemies.h"
#include "game/core/Layers.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr float EnemyHealth = 40;
constexpr float ZombieSpeed = 1.45f;  ///< Metres per second, like the next.
constexpr float WormSpeed = 2.2f;
constexpr int WormSegments = 6;

template <class Enemy>
void MakeEnemy(Ref<Node> root, AnimationGraph graph, float speed) {
    root->SetLayer(layers::Character);
    root->Add<RigidBody>(70.0f)->SetKinematic(true);
    root->Add<IgnoreCollision>();
    root->Add<NavAgent>()->Speed = speed;
    root->Add<Animator>(std::make_shared<AnimationGraph>(std::move(graph)));
    const Ref<Enemy> enemy = root->Add<Enemy>();
    // Centred at 0.9, half the height of 1.8, so that the capsule stands on the node's origin
    // instead of sinking through it. The worm gets the same capsule, whatever the shape of its
    // mesh.
    enemy->MainCollider = root->Add<CapsuleCollider>(0.4f, 1.8f, axis::Up * 0.9f);
    enemy->Health.Max = EnemyHealth;
    enemy->AttackDistance = 1.2f;
    enemy->ExperienceForAKill = 0;  // A demonstration must not level up the player's profile.
}

AnimationGraph ZombieGraph() {
    using Kind = AnimationParameter::Kind;
    // The walk sits at the same speed the agent is given, so a Speed of 1.45 plays it in full, 0
    // plays the idle, and values between mix the two. Change the constant and both follow.
    const std::vector<BlendPoint> gait{{clips::Idle()}, {clips::Walk(), {ZombieSpeed, 0}}};
    // Limp has no transition back, so an injured zombie keeps limping until Die is set, even if
    // Injured is cleared. Its 0.7 slows the animation only, not the agent.
    const AnimationLayer layer{.States = {{.Name = "Walk",
                                           .Clips = gait,
                                           .BlendX = "Speed",
                                           .Transitions = {{"Limp", {when::Set("Injured")}}}},
                                          {.Name = "Limp", .Clips = gait, .BlendX = "Speed", .Speed = 0.7f},
                                          {.Name = "Dead", .Clips = {{clips::Collapse()}}}},
                               .FromAnyState = {{"Dead", {when::Set("Die")}}}};
    return {.Parameters = {{"Speed"}, {"Injured", Kind::Bool}, {"Die", Kind::Bool}}, .Layers = {layer}};
}

/// The worm's whole body pitches from one angle to another and, if it loops, back.
AnimationState WormState(std::string name, float length, float from, float to, bool loops = true) {
    AnimationTrack sway{.Target = "Body", .Rotation = {{0, FromEuler(from, 0, 0)}, {length / 2, FromEuler(to, 0, 0)}}};
    // Ending on the starting angle keeps the loop from jumping. Move, for instance, goes from -6
    // to 12 at 0.25 s and is back at 0.5 s. Death does not loop, so its last key is 75, at half
    // its length.
    if (loops) sway.Rotation.push_back({length, FromEuler(from, 0, 0)});
    return {.Name = name,
            .Clips = {{clips::Shared({.Name = name, .Length = length, .Loops = loops, .Tracks = {sway}})}}};
}

MeshPtr WormMesh() {
    MeshBuilder worm("CaveWorm");
    Vec3 head{};
    for (int i = 0; i < WormSegments; ++i) {
        // Runs from 0 at the tail to 1 at the head, in steps of 0.2 for six segments; a single
        // segment would divide by zero. Squaring it delays the climb and the root hurries the
        // advance, so the tail lies low and the front rears up to 1.3.
        const float along = float(i) / (WormSegments - 1);
        head = {0, 0.2f + 1.1f * along * along, -0.9f + 1.1f * std::sqrt(along)};
        worm.Paint(i % 2 ? palette::Peach : palette::Pink).Sphere(head, 0.24f + 0.14f * along);
    }
    // After the loop, head holds the last segment's centre. The maroon ball reaches 0.44 ahead of
    // it, past that segment's radius of 0.38, and so shows at the front.
    worm.Paint(palette::Maroon).Sphere(head + Vec3(0, 0, 0.2f), 0.24f).Paint(palette::Cream);
    worm.BothSides([&] { worm.Cone(head + Vec3(0.24f, 0, 0.25f), head + Vec3(0.1f, -0.1f, 0.65f), 0.07f); });
    return worm.Build();
}

}  // namespace

Ref<Node> DummyPlayerTemplate() {
    return Template("DummyPlayer", [](Ref<Node> root) {
        root->SetTag(tags::Player);
        AddFigure(root, {.Name = "Mannequin", .Style = HairStyle::Bald, .Top = palette::Amber});
        root->Add<Animator>(QuietGraph());
        root->Add<DummyPlayer>();
    });
}

Ref<Node> ZombieTemplate() {
    return Template("Zombie", [](Ref<Node> root) {
        AddFigure(root, {.Name = "Zombie", .Skin = palette::Mint, .Top = palette::Olive, .Sleeves = Cut::Short});
        MakeEnemy<Zombie>(root, ZombieGraph(), ZombieSpeed);
    });
}

Ref<Node> CaveWormTemplate() {
    return Template("CaveWorm", [](Ref<Node> root) {
        // The name must stay "Body", since the tracks of the worm's clips target it.
        AddModel(root, "Body", WormMesh());
        // This graph has no parameters or transitions, so a change of state has to be asked for
        // from outside it.
        const AnimationLayer layer{.States = {WormState("Idle", 2, -3, 3), WormState("Move", 0.5f, -6, 12),
                                              WormState("Attack", 1, -15, 35), WormState("Death", 1, 0, 75, false)}};
        MakeEnemy<CaveWorm>(root, {.Layers = {layer}}, WormSpeed);
    });
}

}  // namespace content
