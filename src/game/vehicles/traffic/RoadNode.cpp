/*
 * Turns hand-linked road nodes into the text of a road map, and holds the tools that edit those
 * links. `CureNodes` has to run before `PrebuildRoadPoints`, which throws for a link without its
 * mirror. The prebuild makes one point for each linked node it reaches, copies the links, splits
 * the long ones and writes the result as JSON.
 */
#include "game/vehicles/traffic/RoadNode.h"

#include <ranges>
#include <unordered_map>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "game/vehicles/traffic/RoadMap.h"

using namespace engine;

namespace game {

namespace {

/// Makes a point of every linked node that the given ones lead to, depth first.
RoadMap ConvertNodes(const std::vector<Ref<RoadNode>>& nodes) {
    RoadMap map;
    std::vector<Ref<RoadNode>> converted;
    std::unordered_map<const RoadNode*, RoadPoint*> nodeToPoints;
    // A stack that is filled backwards, so that the first node given is popped first. Links are
    // pushed backwards for the same reason.
    for (std::vector<Ref<RoadNode>> pending(nodes.rbegin(), nodes.rend()); !pending.empty();) {
        const Ref<RoadNode> node = pending.back();
        pending.pop_back();
        // A node may be pending several times, once for each link to it; only its first visit
        // makes a point. This also ends the walk on loops.
        if (!node || node->NodeLinks.empty() || nodeToPoints.contains(node.Get())) continue;
        RoadPoint& point = map.AddPoint(node->GetNode()->Position());
        point.LineCount = node->LineCount;
        // Turns the default of infinity into the largest finite number, as JSON has no way to
        // write infinity.
        point.SpeedLimit = std::min(node->SpeedLimit, RoadPoint::NoSpeedLimit);
        // The address stays good as the map grows, because each point is allocated on its own.
        nodeToPoints[node.Get()] = &point;
        converted.push_back(node);
        for (const NodeLink& link : std::views::reverse(node->NodeLinks)) pending.push_back(link.Link);
    }
    // Links need a second pass, as a link may lead to a node whose point was not yet made in the
    // first.
    for (const Ref<RoadNode>& node : converted) {
        for (const NodeLink& link : node->NodeLinks) {
            // A target with a link back has links of its own, so the walk has converted it, and
            // the `at` below is sure to find its point.
            if (!link.Link || !link.Link->FindLink(node))
                throw Error("The road node " + node->GetNode()->Name() + " has a link that is not mirrored");
            nodeToPoints[node.Get()]->RoadLinks.push_back(
                {nodeToPoints.at(link.Link.Get()), node->GetSpaceLineWidthToNode(link.Link)});
        }
    }
    return map;
}

void SplitIfLong(RoadMap& map, RoadPoint& from, RoadLink& link) {
    RoadPoint& to = *link.Link;
    const float distance = Distance(from.Point, to.Point);
    const auto back = std::ranges::find_if(to.RoadLinks, [&](const RoadLink& other) { return other.Link == &from; });
    if (distance <= RoadMapPreprocessor::NodesMaxDistance || back == to.RoadLinks.end()) return;

    // A link of 120 metres gives 120 / 50 = 2 added points, at one third and two thirds of the
    // way, and so three pieces of 40.
    const int count = int(distance / RoadMapPreprocessor::NodesMaxDistance);
    const float spacer = (link.SpacerLineWidth + back->SpacerLineWidth) / 2;
    RoadPoint* previous = &from;
    RoadLink* forward = &link;
    for (int i = 1; i <= count; ++i) {
        RoadPoint& added = map.AddPoint(Lerp(from.Point, to.Point, float(i) / float(count + 1)));
        added.LineCount = from.LineCount;
        // Each added point leads on to the far end for now; the next round redirects that link to
        // the next point. Links are replaced in place and no existing list grows, so `forward`,
        // `back` and the caller's loop stay valid.
        added.RoadLinks = {{previous, spacer}, {&to, spacer}};
        *forward = {&added, spacer};
        forward = &added.RoadLinks[1];
        previous = &added;
    }
    *back = {previous, spacer};
}

}  // namespace

std::vector<Ref<RoadNode>> RoadNode::GetLinkedNodesList() const {
    std::vector<Ref<RoadNode>> linked;
    for (const NodeLink& link : NodeLinks) linked.push_back(link.Link);
    return linked;
}

float RoadNode::GetSpaceLineWidthToNode(Ref<RoadNode> other) const {
    const auto found = std::ranges::find(NodeLinks, other, &NodeLink::Link);
    return found == NodeLinks.end() ? 0 : found->SpacerLineWidth;
}

const NodeLink* RoadNode::FindLink(Ref<RoadNode> other) const {
    const auto found = std::ranges::find(NodeLinks.rbegin(), NodeLinks.rend(), other, &NodeLink::Link);
    return found == NodeLinks.rend() ? nullptr : &*found;
}

void RoadMapPreprocessor::CureNodes(const std::vector<Ref<RoadNode>>& nodes) {
    for (const Ref<RoadNode>& node : nodes) {
        // Self-links must go before the loop below, which would otherwise risk growing the very
        // list it walks through.
        std::erase_if(node->NodeLinks, [&](const NodeLink& link) { return !link.Link || link.Link == node; });
        for (const NodeLink& link : node->NodeLinks) {
            if (!link.Link->FindLink(node)) link.Link->NodeLinks.push_back({node, link.SpacerLineWidth});
        }
    }
}

std::string RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Ref<RoadNode>>& nodes) {
    RoadMap map = ConvertNodes(nodes);
    // Walks a copy, as splitting adds points to the map's own list. The added ones need no visit,
    // since their links are short already. Seen from its far end, a split link is short too, so it
    // is not split twice.
    for (const Ref<RoadPoint>& point : std::vector(map.Points())) {
        for (RoadLink& link : point->RoadLinks) SplitIfLong(map, *point, link);
    }
    return map.ToJson();
}

void TrafficNodeClick::CreateLink() {
    if (!sourceNode || !linkedNode) return;
    newLink.Link = linkedNode;
    // Links one way only; `CureNodes` adds the way back.
    sourceNode->NodeLinks.push_back(newLink);
    Log::Info("New link added in: {} to: {}", sourceNode->GetNode()->Name(), linkedNode->GetNode()->Name());
}

void TrafficNodeClick::DeleteLink() {
    if (!sourceNode) return;
    if (sourceNode->NodeLinks.empty()) return Log::Info("{} don't have links.", sourceNode->GetNode()->Name());
    sourceNode->NodeLinks.pop_back();
    Log::Info("Last link in: {}was been deleted.", sourceNode->GetNode()->Name());
}

void TrafficNodeClick::ClearSources() {
    sourceNode = linkedNode = nullptr;
    newLink = {};
}

Ref<TrafficPointClick> TrafficPointClick::Instance() {
    const auto tool = SceneInstance<TrafficPointClick>::GetOrFind();
    if (!tool) Log::Error("The scene has no TrafficPointClick");
    return tool;
}

void TrafficPointClick::CtrlZ() {
    if (tmpArray.empty()) return;
    DestroyNow(tmpArray.back());
    tmpArray.pop_back();
    const Ref<Node> folder = tmpArray.empty() ? nullptr : tmpArray.back()->Parent();
    if (!folder) return;
    if (folder->Name() == "VehicleNodes") CarsNode = tmpArray.back()->Get<RoadNode>();
    if (folder->Name() == "PedestrianNodes") PedestrainNode = tmpArray.back()->Get<RoadNode>();
}

void TrafficPointClick::ClearLastLinks() {
    if (!tmpArray.empty()) tmpArray.back()->Get<RoadNode>()->NodeLinks.clear();
}

}  // namespace game
