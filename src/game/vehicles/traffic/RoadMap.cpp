/*
 * Holds the points of a road graph and converts them to and from JSON. Loading rebuilds the
 * objects straight into the map's `owned` list, checks them, and only then fills `points`, so a
 * text that fails gives no map at all.
 */
#include "game/vehicles/traffic/RoadMap.h"

#include "engine/base/Log.h"
#include "engine/base/Record.h"
#include "game/core/TarvoSerializier.h"

using namespace engine;

namespace game {

ENGINE_STRUCT_MEMBERS(RoadLink, (), (Link, SpacerLineWidth))
ENGINE_STRUCT_MEMBERS(RoadPoint, (), (Point, RoadLinks, LineCount, SpeedLimit))
JSON_TYPE_NAME(RoadPoint, "Game.Traffic.RoadPoint")

namespace {

using PointList = std::vector<Ref<RoadPoint>>;

/// The reader leaves a link empty when its reference leads nowhere.
bool IsSound(const RoadPoint& point) {
    const auto leadsOn = [](const RoadLink& link) { return bool(link.Link); };
    return point.LineCount >= 1 && IsFinite(point.Point) && std::ranges::all_of(point.RoadLinks, leadsOn);
}

}  // namespace

RoadPoint& RoadMap::AddPoint(Vec3 position) {
    auto point = std::make_unique<RoadPoint>();
    point->Point = position;
    // The reference is taken before the move below, which leaves `point` empty.
    points.push_back(point.get());
    owned.push_back(std::move(point));
    return *points.back();
}

RoadMap RoadMap::FromJson(std::string_view text) {
    RoadMap map;
    const Json root = Json::Parse(text);
    const std::string* type = json::Reader::TypeOf(root);
    const auto points = TarvoSerializier::Rebuild<PointList>(root, map.owned);
    const auto isSound = [](const auto& object) { return IsSound(static_cast<const RoadPoint&>(*object)); };
    // The tests for null come first, as the later ones read through `points` and `type`. Soundness
    // is checked over `owned`, which also covers objects that are reached only through links.
    if (!points || !type || *type != json::TypeName<PointList>() || Contains(*points, nullptr) ||
        !std::ranges::all_of(map.owned, isSound)) {
        throw Error("The road map is not an array of road points");
    }
    map.points = *points;
    return map;
}

std::string RoadMap::ToJson() const { return TarvoSerializier::JSONSerialize(points); }

}  // namespace game
