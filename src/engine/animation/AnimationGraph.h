#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Math.h"

namespace engine {

/// Where a layer's playback stands.
struct StateInfo {
    std::string_view Name;
    float NormalizedTime = 0;  ///< In clip lengths since entry. It grows past 1, whether or not the clip loops.
    float Length = 0;          ///< Seconds that one pass takes at the state's speed.
    int Layer = 0;
};

/// Code that runs with a state. Every animator has instances of its own.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    /// When the fade into the state begins, also from the state itself.
    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    /// In each later update until the state is left. A state that is fading out gets none.
    virtual void OnStateUpdate(Animator&, const StateInfo&) {}
    virtual void OnStateExit(Animator&, const StateInfo&) {}
};

using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

/// Gives each animator a copy of this configured behaviour.
template <class Behaviour>
BehaviourFactory WithBehaviour(Behaviour prototype = {}) {
    return [prototype] { return std::make_unique<Behaviour>(prototype); };
}

/// A test of one parameter. A transition that is taken uses up the triggers that it tested.
struct Condition {
    enum class Test { Set, Clear, Above, Below, Equal, Unequal };

    std::string Parameter;
    Test Is = Test::Set;
    float Value = 0;
};

namespace when {
inline Condition Set(std::string name) { return {std::move(name), Condition::Test::Set}; }
inline Condition Clear(std::string name) { return {std::move(name), Condition::Test::Clear}; }
inline Condition Above(std::string name, float value) { return {std::move(name), Condition::Test::Above, value}; }
inline Condition Below(std::string name, float value) { return {std::move(name), Condition::Test::Below, value}; }
inline Condition Equal(std::string name, int value) { return {std::move(name), Condition::Test::Equal, float(value)}; }
inline Condition Unequal(std::string name, int value) {
    return {std::move(name), Condition::Test::Unequal, float(value)};
}
}  // namespace when

/// The first one whose conditions all hold is taken. During a fade those of the arriving state are tested, so the
/// graph answers at once.
struct Transition {
    std::string To;
    std::vector<Condition> When{};
    float Fade = 0.15f;               ///< Seconds.
    std::optional<float> ExitTime{};  ///< Not before this normalised time.
    bool ToSelf = false;              ///< Lets a transition from any state restart the state that is playing.
};

/// A clip and the parameter values at which it plays alone.
struct BlendPoint {
    AnimationClipPtr Clip;
    Vec2 At{};
};

struct AnimationState {
    std::string Name;
    /// None lets the layers below show; one plays as it is; several blend, in step with each other.
    std::vector<BlendPoint> Clips{};
    std::string BlendX{};
    std::string BlendY{};  ///< Empty for a blend along one parameter.
    float Speed = 1;
    std::string SpeedParameter{};  ///< A float that multiplies `Speed`; negative plays backward.
    std::vector<Transition> Transitions{};
    std::vector<BehaviourFactory> Behaviours{};
};

/// A state machine. It starts in its first state and overrides the layers before it. Root motion comes from layer 0.
struct AnimationLayer {
    std::vector<AnimationState> States;
    std::vector<Transition> FromAnyState{};  ///< Tested before the state's own.
    std::vector<std::string> Mask{};         ///< The nodes that it may move, with all below them; empty for all.
};

struct AnimationParameter {
    enum class Kind { Float, Int, Bool, Trigger };

    std::string Name;
    Kind Type = Kind::Float;
    float Initial = 0;
};

/// Decides from its parameters which clips play.
struct AnimationGraph {
    std::vector<AnimationParameter> Parameters{};
    std::vector<AnimationLayer> Layers{};
};

/// A graph that only ever plays this clip.
AnimationGraphPtr SingleClipGraph(AnimationClipPtr clip);

}  // namespace engine
