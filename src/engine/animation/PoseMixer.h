#pragma once

#include <span>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Node.h"

namespace engine {

/// Adds up weighted clips, layer over layer, and writes the result to nodes.
class PoseMixer {
public:
    /// Starts from where the nodes are now, which is what remains where no clip has full say.
    void Begin(std::span<const Ref<Node>> targets);
    /// `trackTargets` gives each track's place among the targets; `allowed` says which of those the layer may move.
    void Add(const AnimationClip& clip, float time, float weight, std::span<const int> trackTargets,
             const std::vector<bool>& allowed);
    /// Lays what was added over the pose so far, as far as its weights reach.
    void EndLayer();
    void Write() const;

private:
    template <class Value>
    struct Channel {
        Value Result{};
        Value Sum{};
        float Weight = 0;

        void Add(const std::vector<Keyframe<Value>>& keys, float time, float weight);
        void EndLayer();
    };

    struct Channels {
        Channel<Vec3> Position;
        Channel<Quat> Rotation;
        Channel<Vec3> Scale;
        Channel<float> Number;
        AnimatedValue* NumberOwner = nullptr;
        Node* Target = nullptr;
    };

    std::vector<Channels> pose;
};

}  // namespace engine
