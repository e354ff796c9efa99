#include "game/vehicles/traffic/RoadMap.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"

using namespace engine;

namespace game {

// A point is written out where it is first met, inside the link that leads to it, so the text nests as deep as the
// city's longest path. That is why it is read and written here with explicit stacks, and not through the JSON tree.

namespace {

constexpr std::string_view ArrayTypeName = "Game.Traffic.RoadPoint[]";

[[noreturn]] void Reject(std::string_view reason) {
    throw Error(fmt::format("The road map is not an array of road points: {}", reason));
}

/// A JSON value in a flat list. Texts are left escaped: a map holds none that need more.
struct Value {
    enum class Kind { Object, Array, Scalar };

    Kind Type = Kind::Scalar;
    std::string_view Key{};
    std::string_view Text{};
    std::vector<std::size_t> Children{};
};

class Document {
public:
    explicit Document(std::string_view text) : rest(text) {
        std::vector<std::size_t> open;
        do {
            const bool inObject = !open.empty() && values[open.back()].Type == Value::Kind::Object;
            if (!open.empty() && Take(inObject ? '}' : ']')) {
                open.pop_back();
                continue;
            }
            if (!open.empty() && !values[open.back()].Children.empty() && !Take(',')) Reject("a comma is missing");
            if (!open.empty()) values[open.back()].Children.push_back(values.size());
            values.push_back(ReadValue(inObject));
            if (values.back().Type != Value::Kind::Scalar) open.push_back(values.size() - 1);
        } while (!open.empty());
    }

    const Value& operator[](std::size_t index) const { return values[index]; }

    const Value* Find(const Value& object, std::string_view key) const {
        for (const std::size_t child : object.Children) {
            if (values[child].Key == key) return &values[child];
        }
        return nullptr;
    }

    const Value& Require(const Value& object, std::string_view key, Value::Kind type) const {
        const Value* member = Find(object, key);
        if (!member || member->Type != type) Reject(fmt::format("{} is missing", key));
        return *member;
    }

    template <class T>
    T Number(const Value& object, std::string_view key, T fallback) const {
        const Value* member = Find(object, key);
        if (!member) return fallback;
        double number = 0;
        const auto [end, error] = std::from_chars(member->Text.begin(), member->Text.end(), number);
        if (error != std::errc() || end != member->Text.end() || !std::isfinite(number))
            Reject(fmt::format("{} is not a number", key));
        return T(std::clamp<double>(number, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
    }

private:
    bool Take(char symbol) {
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t\r\n")));
        if (!rest.starts_with(symbol)) return false;
        rest.remove_prefix(1);
        return true;
    }

    std::string_view ReadScalar() {
        const bool quoted = Take('"');
        const std::size_t length = rest.find_first_of(quoted ? "\"" : ",:]} \t\r\n");
        if (length == rest.npos || (length == 0 && !quoted)) Reject("the text is cut short");
        const std::string_view scalar = rest.substr(0, length);
        rest.remove_prefix(length + quoted);
        return scalar;
    }

    Value ReadValue(bool keyed) {
        const std::string_view key = keyed ? ReadScalar() : "";
        if (keyed && !Take(':')) Reject("a colon is missing");
        if (Take('{')) return {Value::Kind::Object, key};
        if (Take('[')) return {Value::Kind::Array, key};
        return {Value::Kind::Scalar, key, ReadScalar()};
    }

    std::string_view rest;
    std::vector<Value> values;
};

/// Makes a point of each definition that can be reached from the array.
class Reader {
public:
    Reader(std::string_view text, RoadMap& map) : document(text), map(map) {}

    /// Gives the array's own points, in its order.
    std::vector<Ref<RoadPoint>> Read() {
        if (document.Require(document[0], "$type", Value::Kind::Scalar).Text != ArrayTypeName)
            Reject("its type is another");
        std::vector<const Value*> listed;
        for (const std::size_t index : document.Require(document[0], "$content", Value::Kind::Array).Children)
            listed.push_back(&document[index]);

        // A point's id may come after references to it, so all are defined before any is linked.
        for (std::vector<const Value*> pending = listed; !pending.empty();) {
            const Value& next = *pending.back();
            pending.pop_back();
            if (!document.Find(next, "$ref")) Define(next, pending);
        }
        for (const auto& [owner, index, target] : links) owner->RoadLinks[index].Link = Resolve(*target);

        std::vector<Ref<RoadPoint>> points;
        for (const Value* entry : listed) points.push_back(Resolve(*entry));
        return points;
    }

private:
    struct OpenLink {
        RoadPoint* Owner;
        std::size_t Index;
        const Value* Target;
    };

    void Define(const Value& definition, std::vector<const Value*>& pending) {
        const Value& place = document.Require(definition, "Point", Value::Kind::Object);
        RoadPoint& point = map.AddPoint(
            {document.Number(place, "x", 0.0f), document.Number(place, "y", 0.0f), document.Number(place, "z", 0.0f)});
        point.LineCount = document.Number(definition, "LineCount", 0);
        point.SpeedLimit = document.Number(definition, "SpeedLimit", RoadPoint::NoSpeedLimit);
        if (point.LineCount < 1) Reject("a point has no lanes");
        byDefinition[&definition] = &point;
        if (const Value* id = document.Find(definition, "$id")) byId[id->Text] = &point;

        for (const std::size_t index : document.Require(definition, "RoadLinks", Value::Kind::Array).Children) {
            const Value& target = document.Require(document[index], "Link", Value::Kind::Object);
            links.push_back({&point, point.RoadLinks.size(), &target});
            point.RoadLinks.push_back({{}, document.Number(document[index], "SpacerLineWidth", 0.0f)});
            pending.push_back(&target);
        }
    }

    RoadPoint* Resolve(const Value& value) const {
        const Value* reference = document.Find(value, "$ref");
        if (!reference) return byDefinition.at(&value);
        const auto found = byId.find(reference->Text);
        if (found == byId.end()) Reject("a reference leads nowhere");
        return found->second;
    }

    Document document;
    RoadMap& map;
    std::vector<OpenLink> links;
    std::unordered_map<const Value*, RoadPoint*> byDefinition;
    std::unordered_map<std::string_view, RoadPoint*> byId;
};

class Writer {
public:
    std::string Text;

    /// Writes the point with all that it leads to, or a reference if it has been written.
    void Write(const RoadPoint& first) {
        Begin(first);
        while (!open.empty()) {
            const auto [point, nextLink] = open.back();
            if (nextLink > 0) Append(R"(,"SpacerLineWidth":{}}})", point->RoadLinks[nextLink - 1].SpacerLineWidth);
            if (nextLink == point->RoadLinks.size()) {
                Append(R"(],"LineCount":{},"SpeedLimit":{},"$id":"{}"}})", point->LineCount, point->SpeedLimit,
                       ids.at(point));
                open.pop_back();
                continue;
            }
            Append(R"({}{{"Link":)", nextLink > 0 ? "," : "");
            ++open.back().second;
            Begin(*point->RoadLinks[nextLink].Link);
        }
    }

private:
    template <class... Args>
    void Append(fmt::format_string<Args...> format, Args&&... args) {
        Text += fmt::format(format, std::forward<Args>(args)...);
    }

    void Begin(const RoadPoint& point) {
        const auto [entry, isNew] = ids.try_emplace(&point, ids.size());
        if (!isNew) return Append(R"({{"$ref":"{}"}})", entry->second);
        Append(R"({{"Point":{{"x":{},"y":{},"z":{}}},"RoadLinks":[)", point.Point.x, point.Point.y, point.Point.z);
        open.emplace_back(&point, 0);
    }

    std::vector<std::pair<const RoadPoint*, std::size_t>> open;  ///< Each with the next of its links to write.
    std::unordered_map<const RoadPoint*, std::size_t> ids;
};

}  // namespace

RoadPoint& RoadMap::AddPoint(Vec3 position) {
    RoadPoint& point = *owned.emplace_back(std::make_unique<RoadPoint>());
    point.Point = position;
    points.push_back(&point);
    return point;
}

RoadMap RoadMap::FromJson(std::string_view text) {
    RoadMap map;
    map.points = Reader(text, map).Read();
    return map;
}

std::string RoadMap::ToJson() const {
    Writer writer;
    for (const Ref<RoadPoint>& point : points) {
        if (point != points.front()) writer.Text += ',';
        writer.Write(*point);
    }
    return fmt::format(R"({{"$content":[{}],"$type":"{}"}})", writer.Text, ArrayTypeName);
}

}  // namespace game
