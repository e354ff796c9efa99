#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Node.h"

namespace engine {

/// What the weighted clips of one layer add up to, by target, before it is laid over the layers below. It reads no
/// node, so the sums of many animators can be worked out side by side.
class LayerSums {
public:
    /// Starts afresh for so many targets.
    void Begin(std::size_t targets);
    /// `trackTargets` gives each track's place among the targets; `allowed` says which of those the layer may move.
    /// `hidden`, empty or by target, leaves out the channels that a layer above covers, as `Cover` marks them.
    void Add(const AnimationClip& clip, float time, float weight, std::span<const int> trackTargets,
             const std::vector<bool>& allowed, std::span<const std::uint8_t> hidden = {});
    /// Marks, by target, the channels that this layer sets at full weight: whatever is below them there is replaced.
    void Cover(std::vector<std::uint8_t>& hidden) const;

private:
    friend class PoseMixer;

    template <class Value>
    struct Channel {
        Value Sum{};
        float Weight = 0;

        /// The keys are not empty.
        void Add(const std::vector<Keyframe<Value>>& keys, float time, float weight, std::size_t& hint);
    };

    struct Channels {
        Channel<Vec3> Position;
        Channel<Quat> Rotation;
        Channel<Vec3> Scale;
        Channel<float> Number;
        bool HasNumber = false;  ///< A track of this layer sets the target's animated value.
    };

    std::vector<Channels> targets;  ///< The first `count` are those of this update.
    std::size_t count = 0;
};

/// Lays the layers' sums one over the other and writes the result to nodes.
class PoseMixer {
public:
    /// Starts from where the nodes are now, which is what remains where no clip has full say.
    void Begin(std::span<const Ref<Node>> targets);
    /// Lays a layer over the pose so far, as far as its weights reach. It has as many targets as were begun with.
    void Lay(const LayerSums& layer);
    void Write() const;

    /// Lays the layers without their nodes, which works where each channel that they set is first set at full weight
    /// and none sets an animated value. It reads no node, so many animators can be mixed side by side, and tells
    /// whether the mix was made.
    bool MixAhead(std::span<const LayerSums> layers);
    /// Writes the mix made ahead to these targets, one for each that it was made for; those gone are skipped.
    void Write(std::span<const Ref<Node>> targets);

private:
    /// Until a layer has set it, a channel stands for the node's own value, which is only read when it is needed.
    template <class Value>
    struct Channel {
        Value Result{};
        bool Set = false;

        /// Gives false where it needed the node's own value.
        template <class Own>
        bool Lay(const LayerSums::Channel<Value>& layer, const Own& own);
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
