#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

// Roads and sidewalks are authored as linked nodes, and flattened into road maps before play.

class RoadNode;

struct NodeLink {
    engine::Ref<RoadNode> Link;
    float SpacerLineWidth = 0;  ///< Metres.
};

/// A road point in the making, at its node's position.
class RoadNode : public engine::Component {
public:
    int LineCount = 1;
    float SpeedLimit = engine::Infinity;  ///< Kilometres per hour.
    std::vector<NodeLink> NodeLinks;
    /// An older form of the links, which `TrafficManager::ProblemFixer` converts.
    std::vector<engine::Ref<RoadNode>> Links;

    std::vector<engine::Ref<RoadNode>> GetLinkedNodesList() const;
    /// Of the first link to it; 0 without one.
    float GetSpaceLineWidthToNode(engine::Ref<RoadNode> other) const;
    /// The last link to it; null without one.
    const NodeLink* FindLink(engine::Ref<RoadNode> other) const;
};

class RoadMapPreprocessor {
public:
    static constexpr float NodesMaxDistance = 50;  ///< Metres; longer links are split evenly.

    /// Drops links to nothing and to the node itself, and mirrors the rest.
    static void CureNodes(const std::vector<engine::Ref<RoadNode>>& nodes);
    /// The map's text. Nodes without links are left out. Throws for a link that `CureNodes` would have mended.
    static std::string PrebuildRoadPoints(const std::vector<engine::Ref<RoadNode>>& nodes);
};

/// An authoring tool that links two chosen nodes.
class TrafficNodeClick : public engine::Component {
public:
    engine::Ref<RoadNode> sourceNode;
    engine::Ref<RoadNode> linkedNode;
    NodeLink newLink;

    void CreateLink();
    /// The source's last one.
    void DeleteLink();
    void ClearSources();
};

/// An authoring tool that remembers the nodes placed, so that they can be undone.
class TrafficPointClick : public engine::Component {
public:
    int NodeNetLenth = 5;
    float DistanceBetweenNodes = 5;  ///< Metres.
    bool ConnectNextNode = true;

    std::vector<engine::Ref<engine::Node>> tmpArray;  ///< Oldest first.
    engine::Ref<RoadNode> CarsNode;                   ///< The last one placed under "VehicleNodes",
    engine::Ref<RoadNode> PedestrainNode;             ///< and under "PedestrianNodes".

    /// Logs an error and gives none when the scene has none.
    static engine::Ref<TrafficPointClick> Instance();

    /// Destroys the node placed last.
    void CtrlZ();
    void ClearLastLinks();
};

}  // namespace game
