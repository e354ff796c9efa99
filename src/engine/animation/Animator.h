#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationGraph.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Side { Left, Right };

/// How much of a look-at is applied, and by what. All are clamped to 0..1.
struct LookWeights {
    float Overall = 1;
    float Body = 0;  ///< The spine's share, which also aims whatever the hands hold.
    float Head = 1;
    float Eyes = 0;
    float Clamp = 0.5f;  ///< 0 turns all the way round, 0.5 a quarter turn, 1 not at all.
};

/// Where a hand is pulled to, in the world.
struct HandGoal {
    Vec3 Position{};
    float PositionWeight = 0;
    Quat Rotation{};
    float RotationWeight = 0;
    Vec3 ElbowHint{};
    float ElbowHintWeight = 0;
};

/// A parameter's name for setters and getters called every frame: it remembers its place in the graph that it was
/// last used with, so that the name is looked up once for each graph rather than at every call.
class ParameterKey {
public:
    explicit ParameterKey(std::string_view name) : name(name) {}
    const std::string& Name() const { return name; }

private:
    friend class Animator;
    std::string name;
    mutable AnimationGraphPtr graph;  ///< Held, so that no other graph can take its place unnoticed.
    mutable int index = -1;           ///< None, as the graph it starts with (none) has no parameters.
};

/// Plays an `AnimationGraph` on the nodes below it. Each frame, between `OnFrame` and `OnAfterAnimation`: transitions,
/// state behaviours, events, `OnRootMotion`, the pose, `OnPoseGoals`, and the goals' corrections.
///
/// While disabled it keeps its state and leaves the bones alone. Reactivating its node restarts it.
/// The pose goals need a humanoid rig: "spine", "chest", "head", and "upper_arm", "forearm", "hand" with ".L" and ".R".
class Animator final : public Component {
public:
    float Speed = 1;                 ///< Scales playback and root motion.
    bool AppliesRootMotion = false;  ///< Moves its node, or its body, unless a component has `OnRootMotion`.
    bool UsesRealTime = false;       ///< Plays on in pause.

    explicit Animator(AnimationGraphPtr graph = {});
    Animator(const Animator& original);
    ~Animator() override;

    const AnimationGraphPtr& Graph() const { return graph; }
    /// Restarts with the new graph, which may be empty.
    void SetGraph(AnimationGraphPtr value);
    /// Looks the bones up again and returns to the first states and the initial parameters. Until then it holds on to
    /// the bones that it found, wherever they are moved.
    void Rebind();
    /// Has a graph and an active node.
    bool IsInitialized() const;

    // Unknown names are ignored and read as zero. Any setter suits any kind: a trigger on a bool holds until a
    // transition uses it up or it is cleared.
    void SetFloat(std::string_view name, float value);
    /// Eases toward the value with this time constant.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    // The same by key, with the same results.
    void SetFloat(const ParameterKey& key, float value);
    void SetFloat(const ParameterKey& key, float value, float dampTime, float deltaTime);
    void SetInt(const ParameterKey& key, int value) { SetFloat(key, static_cast<float>(value)); }
    void SetBool(const ParameterKey& key, bool value) { SetFloat(key, value ? 1.0f : 0.0f); }
    float GetFloat(const ParameterKey& key) const;
    bool GetBool(const ParameterKey& key) const { return GetFloat(key) != 0; }

    /// During a fade, the state being left.
    StateInfo CurrentState(int layer = 0) const;
    /// During a fade, the state being entered; otherwise the current one.
    StateInfo NextState(int layer = 0) const;
    bool IsFading(int layer = 0) const;
    /// The weightiest clip of the current state, if it has any.
    AnimationClipPtr CurrentClip(int layer = 0) const;
    /// Goes to a state by name, whatever the transitions say.
    void Play(std::string_view state, float fade = 0, int layer = 0, float normalizedTime = 0);

    /// The world-space travel of the latest update, whether or not it is applied.
    Vec3 DeltaPosition() const;
    Vec3 Velocity() const;
    /// The node's present rotation, turned by the latest update.
    Quat RootRotation() const;
    Quat DeltaRotation() const;

    /// A node below the animator by name, remembered like the bones of the clips.
    Ref<Node> Bone(std::string_view name);

    // Goals hold for one update: set them in `OnPoseGoals`.
    void LookAt(Vec3 point, LookWeights weights);
    HandGoal& Hand(Side side);

    /// Runs one update of this length now.
    void Advance(float deltaTime);
    /// For the `Engine`: updates every live animator.
    static void AdvanceAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback;
    /// The key's place in the current graph's parameters, or `CompiledGraph::None`.
    int IndexOf(const Playback& current, const ParameterKey& key) const;

    Playback& Current() const;
    /// One update; `takeAhead` takes what `PrepareUpdate` worked out, if it still holds.
    void Update(float deltaTime, bool takeAhead);
    /// Works the next update out ahead, reading only: safe beside other animators' preparations.
    void PrepareUpdate(float deltaTime);

    AnimationGraphPtr graph;
    mutable std::shared_ptr<Playback> playback;
};

}  // namespace engine
