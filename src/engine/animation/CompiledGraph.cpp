/*
 * Turns a graph written with names into one that refers to states, parameters and targets by
 * index, and works out how a blend space shares its weight among clips. `Of` compiles a graph
 * layer by layer when it is first asked for and hands out the same result for as long as somebody
 * holds it. The result points into the source's strings, transitions and clips, so it keeps the
 * source alive.
 */
#include "engine/animation/CompiledGraph.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace engine {
namespace {

struct GraphCache {
    // Weak, so that the cache keeps no graph alive. A compiled graph holds its source, so the
    // address used as the key cannot pass to another graph while the entry still locks.
    std::map<const AnimationGraph*, std::weak_ptr<const CompiledGraph>> BySource;
};

int RequireParameter(const CompiledGraph& graph, const std::string& name) {
    const int index = graph.ParameterIndex(name);
    if (index == CompiledGraph::None && !name.empty()) throw Error("The animation graph has no parameter " + name);
    return index;
}

std::vector<CompiledGraph::Edge> CompileEdges(const CompiledGraph& graph, const CompiledGraph::Layer& layer,
                                              const std::vector<Transition>& transitions) {
    std::vector<CompiledGraph::Edge> edges;
    for (const Transition& transition : transitions) {
        auto& edge = edges.emplace_back(&transition, layer.StateIndex(transition.To), transition.ExitTime);
        for (const Condition& test : transition.When)
            edge.Tests.push_back({test.Is, test.Value, RequireParameter(graph, test.Parameter)});
    }
    return edges;
}

std::vector<int> CompileTargets(CompiledGraph& graph, const AnimationClip& clip) {
    std::vector<int> indices;
    for (const AnimationTrack& track : clip.Tracks) {
        // A target seen before keeps its index; a new one gets the old size, which is its place
        // after the push. Two clips that move the same node thus feed one sum.
        const auto index = std::ranges::find(graph.Targets, track.Target) - graph.Targets.begin();
        if (index == std::ssize(graph.Targets)) graph.Targets.push_back(track.Target);
        indices.push_back(static_cast<int>(index));
    }
    return indices;
}

CompiledGraph::Layer CompileLayer(CompiledGraph& graph, const AnimationLayer& source) {
    if (source.States.empty()) throw Error("An animation layer has no states");
    CompiledGraph::Layer layer{&source, {}, {}};
    // Works while `layer.States` is still empty because `StateIndex` searches the source's states,
    // so an edge may lead to a state that is compiled later.
    layer.FromAnyState = CompileEdges(graph, layer, source.FromAnyState);
    for (const AnimationState& state : source.States) {
        auto& compiled = layer.States.emplace_back(
            &state, RequireParameter(graph, state.BlendX), RequireParameter(graph, state.BlendY),
            RequireParameter(graph, state.SpeedParameter), CompileEdges(graph, layer, state.Transitions));
        for (const BlendPoint& point : state.Clips) {
            if (!point.Clip) throw Error("The animation state " + state.Name + " lacks a clip");
            compiled.TrackTargets.push_back(CompileTargets(graph, *point.Clip));
        }
    }
    return layer;
}

}  // namespace

int CompiledGraph::Layer::StateIndex(std::string_view name) const {
    const auto found = std::ranges::find(Source->States, name, &AnimationState::Name);
    if (found == Source->States.end()) throw Error("The animation graph has no state " + std::string(name));
    return static_cast<int>(found - Source->States.begin());
}

std::shared_ptr<const CompiledGraph> CompiledGraph::Of(const AnimationGraphPtr& source) {
    auto& cached = ProcessState<GraphCache>().BySource[source.get()];
    if (auto known = cached.lock()) return known;

    auto graph = std::make_shared<CompiledGraph>();
    if (source) {
        graph->Source = source;
        for (int i = 0; i < std::ssize(source->Parameters); ++i) graph->Parameters[source->Parameters[i].Name] = i;
        for (const AnimationLayer& layer : source->Layers) graph->Layers.push_back(CompileLayer(*graph, layer));
    }
    cached = graph;
    return graph;
}

int CompiledGraph::ParameterIndex(std::string_view name) const {
    const auto found = Parameters.find(name);
    return found != Parameters.end() ? found->second : None;
}

// Gradient bands: a clip fades out on the way from its point to each other point, and the steepest fade holds.
void BlendWeights(const AnimationState& state, Vec2 at, std::vector<float>& weights) {
    weights.clear();
    float total = 0;
    for (const BlendPoint& point : state.Clips) {
        float weight = 1;
        // Nothing raises a weight again, so a clip is done with once it is out.
        for (auto other = state.Clips.begin(); other != state.Clips.end() && weight != 0; ++other) {
            const Vec2 way = other->At - point.At;
            // With clips at 0, 1 and 3 on a line and the point at 2, the first fades to 0 on the
            // way to the second, and the other two get 0.5 each. Clips on the same point skip each
            // other and come out equal.
            if (way != Vec2(0)) weight = std::min(weight, Clamp01(1 - Dot(at - point.At, way) / LengthSquared(way)));
        }
        weights.push_back(weight);
        total += weight;
    }
    // The clip nearest the point keeps at least a half, so the total is above zero whenever there
    // is a clip.
    for (float& weight : weights) weight /= total;
}

AnimationGraphPtr SingleClipGraph(AnimationClipPtr clip) {
    AnimationState state{.Name = clip->Name, .Clips = {{clip}}};
    return std::make_shared<AnimationGraph>(AnimationGraph{.Layers = {{.States = {std::move(state)}}}});
}

}  // namespace engine
