#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"

namespace engine {

/// Bends a posed humanoid toward what it looks at and what its hands reach for. Its bones face +z at rest.
class PoseGoals {
public:
    Vec3 LookPoint{};
    std::optional<LookWeights> Look;
    std::array<HandGoal, 2> Hands;

    /// Applies the goals and forgets them.
    void Apply(Animator& animator);
    /// Takes the last corrections back, lest they pile up on bones that the next pose leaves alone.
    void Undo();

private:
    struct Correction {
        Ref<Node> Bone;
        Quat Before;
    };

    void ApplyLook(Animator& animator, const LookWeights& weights);
    void ApplyHand(Animator& animator, Side side);
    /// Turns a bone, if there is one, by a world-space rotation.
    void Turn(Ref<Node> bone, Quat by);

    std::vector<Correction> corrections;
    /// What the animator found for a look, kept for the next; one that is gone is asked for again.
    struct {
        Ref<Node> Head, Spine, Chest;
    } lookBones;
};

}  // namespace engine
