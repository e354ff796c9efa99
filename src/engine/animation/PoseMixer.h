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
    /// Until a layer has set it, a channel stands for the node's own value, which is only read when it is needed.
    template <class Value>
    struct Channel {
        Value Result{};
        Value Sum{};
        float Weight = 0;
        bool Set = false;

        /// The keys are not empty.
        void Add(const std::vector<Keyframe<Value>>& keys, float time, float weight, std::size_t& hint);
        template <class Own>
        void EndLayer(const Own& own);
        template <class Own>
        Value Or(const Own& own) const {
            return Set ? Result : own();
        }
    };

    struct Channels {
        Channel<Vec3> Position;
        Channel<Quat> Rotation;
        Channel<Vec3> Scale;
        Channel<float> Number;
        AnimatedValue* NumberOwner = nullptr;
        Node* Target = nullptr;
    };

    std::vector<Channels> pose;  ///< By target; the first `count` are those of this update.
    std::size_t count = 0;
};

}  // namespace engine
