/*
 * Completes a tree whose shared objects have so far just been noted in the waiting list. Finish
 * writes them one by one, each of which may add more, and puts a "$ref" where an object is met
 * again. The "$id"s come last, since it is not known earlier which objects are shared. Places are
 * raw pointers into the tree, so objects reserve their full size before members are added.
 */
#include "game/core/json/JsonWriter.h"

#include <charconv>
#include <unordered_map>

using namespace engine;

namespace game::json {

namespace {
/// Adds a reserved member, wrapping a form that is no object first.
void Annotate(Json& form, std::string name, std::string text) {
    if (!form.As<Json::Object>()) {
        Json::Object wrapper;
        // An array form such as [1] becomes the "$content" of a new object. Moving it leaves its
        // elements where they are, so places inside it stay valid.
        wrapper.emplace_back("$content", std::move(form));
        form = Json(std::move(wrapper));
    }
    form.As<Json::Object>()->emplace_back(std::move(name), Json(std::move(text)));
}
}  // namespace

double Writer::Shortened(float value) {
    // NaN, the infinities and the largest float itself are returned as they are.
    if (!(std::abs(value) < std::numeric_limits<float>::max())) return value;
    // 0.1f widened to double would print as 0.10000000149011612; by way of seven digits it becomes
    // 0.1.
    const std::string digits = fmt::format("{:.7g}", value);
    double shortened = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), shortened);
    return shortened;
}

Json::Object& Writer::BeginObject(Json& out, std::size_t memberCount) {
    constexpr std::size_t Annotations = 2;  // "$type" and "$id" must not move the members.
    out = Json(Json::Object());
    out.As<Json::Object>()->reserve(memberCount + Annotations);
    return *out.As<Json::Object>();
}

// The caller must have counted this member in BeginObject, or the list could grow and move places
// that are still waiting.
Json& Writer::AddMember(Json::Object& members, std::string name) {
    return members.emplace_back(std::move(name), Json()).second;
}

void Writer::WriteObject(const Waiting& entry) {
    const std::type_info& type = typeid(*entry.Object);
    const bool asDeclared = entry.Declared && *entry.Declared->Type == type;
    const ObjectClass* actual = asDeclared ? entry.Declared : FindClass(type);
    if (!actual) return;
    actual->Write(*this, *entry.Place, *entry.Object);
    // The reader assumes the declared class, so a name is needed just where the actual class
    // differs.
    if (!asDeclared) Annotate(*entry.Place, "$type", actual->Name);
}

std::string Writer::Finish(Json& root, const std::string& typeName) {
    struct Written {
        Json* Place;
        std::string Id;
        bool Shared = false;
    };
    std::unordered_map<const Tracked*, Written> written;

    // Entries are taken from the back, so the first one met has to stand last.
    std::ranges::reverse(waiting);
    while (!waiting.empty()) {
        // Copied, because writing the object may add entries and move the list.
        const Waiting entry = waiting.back();
        waiting.pop_back();
        const auto [found, isNew] =
            written.try_emplace(entry.Object, Written{entry.Place, std::to_string(written.size())});
        if (isNew) {
            const auto earlier = std::ssize(waiting);
            WriteObject(entry);
            // Turns round the new entries alone: with A waiting and B and C added, the list
            // becomes A, C, B, and B is written next.
            std::reverse(waiting.begin() + earlier, waiting.end());
        } else {
            found->second.Shared = true;
            AddMember(BeginObject(*entry.Place, 1), "$ref") = Json(found->second.Id);
        }
    }
    // The root may already carry its type if it is itself a shared object, and a null root stays
    // bare.
    if (!root.IsNull() && !root.Find("$type")) Annotate(root, "$type", typeName);
    for (const auto& [object, entry] : written) {
        if (entry.Shared) Annotate(*entry.Place, "$id", entry.Id);
    }
    return root.Print();
}

}  // namespace game::json
