/*
 * Builds the change between robot and car from keyframes made in code. FoldClip describes the
 * movement once, Reversed mirrors it in time, and FoldingGraph plays the one and then the other.
 * AddFolding hangs the animated shapes and a collider under the root, both inactive, and hands
 * them to a Transformer. The clip length and the component's duration share FoldSeconds, and the
 * tracks find the two shapes by the node names given here.
 */
#include "content/characters/Folding.h"

#include <algorithm>

#include "content/characters/Figure.h"
#include "content/characters/Rig.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/combat/powers/Transformer.h"
#include "game/core/Layers.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr float FoldSeconds = 3.54f;
constexpr Vec3 CarSize{2, 1.2f, 4.4f};
// A hundredth of full size rather than zero, as a zero scale has no inverse.
constexpr Vec3 Vanished{0.01f};

/// The moments of a fold, in seconds.
constexpr float Crouched = 0.35f * FoldSeconds;
// Of the 3.54 s, Crouched falls at 1.239 s and Curled at 2.124 s, which leaves 1.416 s for
// swapping the shapes.
constexpr float Curled = 0.6f * FoldSeconds;

AnimationTrack Bend(std::string bone, Vec3 crouched, Vec3 curled) {
    return {.Target = std::move(bone),
            .Rotation = {{0, Quat{}}, {Crouched, FromEuler(crouched)}, {Curled, FromEuler(curled)}}};
}

/// The robot crouches and curls up, and the car unfolds around it.
AnimationClip FoldClip() {
    AnimationClip clip{.Name = "Fold", .Length = FoldSeconds};
    clip.Tracks = {Bend("hips", {25, 0, 0}, {80, 0, 0}), Bend("head", {-15, 0, 0}, {40, 0, 0})};
    // Tracks[0] is the hips by the order of the list above, so keep that one first.
    clip.Tracks[0].Position = {{0, rig::Hips}, {Crouched, rig::Hips * 0.62f}, {Curled, {0, 0.45f, -0.25f}}};
    for (const auto& [suffix, sign] : rig::Sides) {
        const std::string side = suffix;
        clip.Tracks.push_back(Bend("thigh" + side, {-80, 0, 0}, {-150, 0, 0}));
        clip.Tracks.push_back(Bend("shin" + side, {105, 0, 0}, {155, 0, 0}));
        clip.Tracks.push_back(Bend("upper_arm" + side, {0, 0, sign * 85}, {10, 0, sign * 8}));
    }
    clip.Tracks.push_back({.Target = "Robot", .Scale = {{Curled, Vec3(1)}, {FoldSeconds, Vanished}}});
    clip.Tracks.push_back({.Target = "Car",
                           .Position = {{Crouched, axis::Up}, {Curled, axis::Up * 0.6f}, {FoldSeconds, {}}},
                           .Scale = {{Crouched, Vanished}, {Curled, {0.9f, 1.1f, 0.45f}}, {FoldSeconds, Vec3(1)}}});
    return clip;
}

AnimationClip Reversed(AnimationClip clip) {
    const auto reverse = [&](auto& keys) {
        std::ranges::reverse(keys);
        for (auto& key : keys) key.Time = clip.Length - key.Time;
    };
    for (AnimationTrack& track : clip.Tracks) {
        reverse(track.Position);
        reverse(track.Rotation);
        reverse(track.Scale);
    }
    return clip;
}

AnimationGraphPtr FoldingGraph() {
    // Rise begins with the pose on which Fold ends, so the change needs no fade.
    const AnimationState fold{.Name = "Fold",
                              .Clips = {{std::make_shared<AnimationClip>(FoldClip())}},
                              .Transitions = {{.To = "Rise", .When = {when::Above("SpeedMultipler", 0)}, .Fade = 0}}};
    const AnimationState rise{.Name = "Rise", .Clips = {{std::make_shared<AnimationClip>(Reversed(FoldClip()))}}};
    return std::make_shared<AnimationGraph>(
        AnimationGraph{.Parameters = {{"SpeedMultipler"}}, .Layers = {{.States = {fold, rise}}}});
}

}  // namespace

Ref<Transformer> AddFolding(Ref<Node> root, Ref<Node> model, const Outfit& outfit, const CarForm& car) {
    const auto transformer = root->Add<Transformer>();
    transformer->robotModel = model;
    transformer->carPrefab = car.Vehicle;
    transformer->carOffset = axis::Up * 0.1f;
    transformer->timeToTransformation = FoldSeconds;
    transformer->SpaceCheckMask = {layers::SimpleStaticObject, layers::ComplexStaticObject};

    const Ref<Node> shapes = transformer->transformationModel = root->AddChild("Folding");
    shapes->SetActive(false);
    // "Robot" and "Car" must match the track targets in FoldClip.
    AddFigure(shapes->AddChild("Robot"), outfit);
    Spawn(car.Looks, shapes->AddChild("Car"));
    shapes->Add<Animator>(FoldingGraph());

    const Ref<Node> room = root->AddChild("FoldingRoom");
    room->SetActive(false);
    room->SetLayer(layers::BigDynamic);
    // The centre is 0.6 + 0.2 = 0.8 m up, so the box spans 0.2 to 1.4 m above the root.
    transformer->transformationCollider = room->Add<BoxCollider>(CarSize, axis::Up * (CarSize.y / 2 + 0.2f));
    return transformer;
}

}  // namespace content
