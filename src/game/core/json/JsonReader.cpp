/*
 * Rebuilds a graph of shared objects from a Json tree. The constructor first indexes each "$id",
 * so that a "$ref" resolves wherever its definition stands. ObjectOf then makes an object when its
 * definition is first met and queues it, and FillObjects reads the members of queued objects,
 * which may queue more. The indexes hold views and pointers into the tree, so the tree must stay
 * unchanged while the reader is in use.
 */
#include "game/core/json/JsonReader.h"

using namespace engine;

namespace game::json {

namespace {
const std::string* TextMember(const Json& node, std::string_view name) {
    const Json* member = node.Find(name);
    return member ? member->As<std::string>() : nullptr;
}
}  // namespace

Reader::Reader(const Json& root, Objects& objects) : objects(objects) {
    std::vector<const Json*> toVisit{&root};
    while (!toVisit.empty()) {
        const Json& node = *toVisit.back();
        toVisit.pop_back();
        if (const auto* elements = node.As<Json::Array>()) {
            for (const Json& element : *elements) toVisit.push_back(&element);
        } else if (const auto* members = node.As<Json::Object>()) {
            if (const std::string* id = TextMember(node, "$id")) definitions[*id] = &node;
            for (const auto& member : *members) toVisit.push_back(&member.second);
        }
    }
}

bool Reader::IsReserved(std::string_view name) {
    constexpr std::string_view Reserved[] = {"$content", "$type", "$id", "$ref", "$version"};
    return Contains(Reserved, name);
}

const std::string* Reader::TypeOf(const Json& node) { return TextMember(node, "$type"); }

const Json& Reader::ContentOf(const Json& node) {
    const Json* content = node.Find("$content");
    return content ? *content : node;
}

const Json* Reader::Resolve(const Json& node) const {
    // A node without "$ref" is its own definition. A reference that is no text, or names an
    // unknown id, gives null.
    if (!node.Find("$ref")) return &node;
    const std::string* id = TextMember(node, "$ref");
    const auto found = id ? definitions.find(*id) : definitions.end();
    return found != definitions.end() ? found->second : nullptr;
}

Tracked* Reader::ObjectOf(const Json& definition, const ObjectClass* declared, Fits fits) {
    // Keyed by the address of the definition, so all references to one definition share one
    // object.
    if (const auto found = made.find(&definition); found != made.end()) return found->second;
    if (!definition.As<Json::Object>()) return nullptr;

    const ObjectClass* chosen = declared;
    // A missing "$type", or one that names the declared class, keeps that class. An unknown name
    // fails; a known one that does not fit the reference falls back to the declared class.
    if (const std::string* type = TypeOf(definition); type && !(declared && *type == declared->Name)) {
        if (!IsKnownType(*type)) return nullptr;
        const ObjectClass* named = FindClass(*type);
        if (named && fits(*named->Create())) chosen = named;
    }
    if (!chosen) return nullptr;

    Tracked* object = objects.emplace_back(chosen->Create()).get();
    // Recorded before any member is read, so a cycle that leads back here finds this object and
    // ends.
    made[&definition] = object;
    unfilled.push_back({chosen, &definition, object});
    return object;
}

void Reader::FillObjects() {
    while (!unfilled.empty()) {
        // Copied out, because Read may add to the list and move its entries.
        const Unfilled next = unfilled.back();
        unfilled.pop_back();
        next.Class->Read(*this, *next.Form, *next.Object);
    }
}

std::optional<std::int64_t> Reader::WholeNumber(const Json& form) {
    if (const auto* integer = form.As<std::int64_t>()) return *integer;
    const auto* number = form.As<double>();
    // Written as a negation so that NaN is refused as well, together with whatever the 64-bit
    // range cannot hold.
    if (!number || !(std::abs(*number) < 0x1p63)) return std::nullopt;
    // Rounds by the current mode, by default to the nearest with ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<std::int64_t>(std::nearbyint(*number));
}

std::optional<float> Reader::SingleNumber(const Json& form) {
    // Whatever rounds to the largest float is in range, as its own short text does.
    constexpr double Largest = std::numeric_limits<float>::max();
    // Halfway between the largest float, 0x1.fffffep127, and 2^128. A tie would round up, so this
    // value itself is refused below.
    constexpr double RoundsToInfinity = 0x1.ffffffp127;
    const auto number = form.Number();
    if (!number) return std::nullopt;
    if (!std::isfinite(*number)) return static_cast<float>(*number);
    if (std::abs(*number) >= RoundsToInfinity) return std::nullopt;
    // The shortest text of the largest float, 3.4028235e38, is slightly above it as a double; the
    // clamp brings it back.
    return static_cast<float>(std::clamp(*number, -Largest, Largest));
}

}  // namespace game::json
