#pragma once

#include <optional>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"

namespace engine {

/// A graph with its names turned into indices, shared by all animators that play it.
struct CompiledGraph {
    static constexpr int None = -1;

    /// A condition with its parameter's index, `None` for one without a name.
    struct Test {
        Condition::Test Is;
        float Value;
        int Parameter;
    };

    struct Edge {
        const Transition* Source;
        int To;
        std::optional<float> ExitTime;
        std::vector<Test> Tests;  ///< One for each condition, side by side for the frame's checks.
    };

    struct State {
        const AnimationState* Source;
        int BlendX = None;
        int BlendY = None;
        int SpeedParameter = None;
        std::vector<Edge> Edges;
        std::vector<std::vector<int>> TrackTargets;  ///< By clip and track, an index into `Targets`.
    };

    struct Layer {
        const AnimationLayer* Source;
        std::vector<State> States;
        std::vector<Edge> FromAnyState;

        /// Throws for an unknown name.
        int StateIndex(std::string_view name) const;
    };

    AnimationGraphPtr Source;
    std::vector<Layer> Layers;
    std::vector<std::string_view> Targets;  ///< Every node name that a clip moves.
    std::unordered_map<std::string_view, int> Parameters;

    /// Throws when the graph names a state or a parameter that it does not have.
    static std::shared_ptr<const CompiledGraph> Of(const AnimationGraphPtr& graph);

    int ParameterIndex(std::string_view name) const;
};

/// Each clip's share at a point of the blend space. They add up to 1.
void BlendWeights(const AnimationState& state, Vec2 at, std::vector<float>& weights);

}  // namespace engine
