#pragma once

#include <optional>
#include <vector>

#include "engine/animation/CompiledGraph.h"
#include "engine/animation/PoseMixer.h"

namespace engine {

struct ParameterValue {
    float Value = 0;
    bool IsTrigger = false;  ///< Set in a way that a transition uses up.
    bool Used = false;
};

/// Travel in the animator's own space.
struct RootMotion {
    Vec3 Velocity{};
    float TurnRate = 0;
};

/// Runs one layer's state machine. It calls nobody: the animator reads what happened and sends the callbacks.
class LayerPlayer {
public:
    /// A state that is playing, or fading out.
    struct Voice {
        int State = 0;
        float Time = 0;  ///< Normalised.
        float Weight = 1;
        float Speed = 1;
        float PassesPerSecond = 1;
        std::vector<float> ClipWeights{};
        /// The point of the blend space that `ClipWeights` were found for, once they have been.
        std::optional<Vec2> WeighedAt{};
    };

    LayerPlayer(const CompiledGraph::Layer& layer, int index) : layer(&layer), index(index) {}

    void GoTo(int state, float fade, float time);
    /// Takes the first transition that holds, and marks the triggers that it used.
    void TakeTransition(std::vector<ParameterValue>& parameters);
    /// Moves time on and adds the events that the newest state passed.
    void Advance(float deltaTime, const std::vector<ParameterValue>& parameters, std::vector<std::string_view>& events);
    /// Adds up the clips of the playing states by target; `allowed` has a place for each target, and `hidden`, if it
    /// is not empty, the channels that layers above cover.
    void AddPose(LayerSums& sums, const std::vector<bool>& allowed, std::span<const std::uint8_t> hidden = {}) const;
    RootMotion Travel() const;

    const Voice& Newest() const { return voices.back(); }
    const Voice& Current() const { return voices[voices.size() - (IsFading() ? 2 : 1)]; }
    bool IsFading() const { return voices.size() > 1; }
    /// Counts the states entered, so that entering the same one again shows.
    int Entries() const { return entries; }
    StateInfo Describe(const Voice& voice) const;
    AnimationClipPtr MainClip(const Voice& voice) const;

private:
    /// The same without a share in the clip, whose count many threads would otherwise all change at once.
    const AnimationClipPtr* MainClipOf(const Voice& voice) const;
    bool Holds(const CompiledGraph::Edge& edge, const std::vector<ParameterValue>& parameters) const;
    void ReadParameters(Voice& voice, const std::vector<ParameterValue>& parameters) const;
    void AdvanceFade(float deltaTime);
    void CollectEvents(float from, std::vector<std::string_view>& events) const;

    const CompiledGraph::Layer* layer;
    int index;
    std::vector<Voice> voices{1};
    float fadeTime = 0;
    int entries = 1;
    bool justEntered = true;
};

}  // namespace engine
