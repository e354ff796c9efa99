#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// A value at a time in seconds. Keys come in rising order and are joined by straight lines.
template <class Value>
struct Keyframe {
    float Time;
    Value At;
};

/// The keys of one node. An empty channel leaves that part of the node to others.
struct AnimationTrack {
    /// The name of a node anywhere below the animator; empty for the animator's own node.
    std::string Target;
    std::vector<Keyframe<Vec3>> Position{};
    std::vector<Keyframe<Quat>> Rotation{};
    std::vector<Keyframe<Vec3>> Scale{};
    /// For the node's `AnimatedValue` component, such as the alpha of an interface group.
    std::vector<Keyframe<float>> Value{};
};

/// Sent through `OnMessage` to the animator's node when playback passes it.
struct AnimationEvent {
    float Time;
    std::string Name;
};

/// Local poses over time, and the travel that goes with them.
struct AnimationClip {
    std::string Name;
    float Length = 1;  ///< Seconds, above 0.
    bool Loops = false;
    std::vector<AnimationTrack> Tracks{};
    std::vector<AnimationEvent> Events{};
    Vec3 RootVelocity{};     ///< Metres per second in the animator's own space.
    float RootTurnRate = 0;  ///< Degrees per second to the right.
};

/// Implemented by a component that has one number for clips to drive.
class AnimatedValue {
public:
    virtual ~AnimatedValue() = default;

    virtual float GetAnimatedValue() const = 0;
    virtual void SetAnimatedValue(float value) = 0;
};

}  // namespace engine
