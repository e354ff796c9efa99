/*
 * Turns the modes and transition times into the set's JSON text, and lays such a text over the
 * values already in Params. Reading goes from map to map down to ParamOf, which throws on a bad
 * entry; ApplyEntry catches that, so one bad entry costs no other. DropUnusableEntries must run
 * after the last entry, as it judges whole modes. Writing runs the other way, with ArrayForm
 * laying a parameter out in the order in which ParamOf reads it.
 */
#include "engine/base/Enum.h"
#include "engine/platform/Platform.h"
#include "game/camera/config/Config.h"
#include "game/core/TarvoSerializier.h"

using namespace engine;

namespace game {
namespace {

using Kind = Config::ConfigValue;

constexpr char TransitionsKey[] = "Transitions";
// A position here is both the variant's index, when writing, and the ConfigValue, when reading, so
// the three orders must change together.
constexpr std::array<std::string_view, 6> KindNames{"Bool", "Range", "Vector3", "Vector2", "String", "Selection"};

// Everything in a set's text is a general value, and so names its type.
constexpr char MapType[] = "GeneralMap";
constexpr char ArrayType[] = "GeneralArray";

Json Typed(Json::Object members, const std::string& type) {
    members.emplace_back("$type", Json(type));
    return Json(std::move(members));
}

Json Wrapped(Json content, const std::string& type) {
    Json::Object members;
    members.emplace_back("$content", std::move(content));
    return Typed(std::move(members), type);
}

template <class Scalar>
Json General(const Scalar& value) {
    return Json::Parse(TarvoSerializier::JSONSerialize(value));
}

/// A parameter as an array: its kind's name, then its values.
struct ArrayForm {
    Json::Array Elements;

    // The comma fold keeps the arguments' order: Range{60, 20, 100} becomes "Range", 60, 20, 100,
    // with the name put in front by ToText.
    void Add(const auto&... values) { (Elements.push_back(General(values)), ...); }
    void operator()(bool value) { Add(value); }
    void operator()(const Config::RangeParam& range) { Add(range.value, range.min, range.max); }
    void operator()(const Vec3& v) { Add(v.x, v.y, v.z); }
    void operator()(const Vec2& v) { Add(v.x, v.y); }
    void operator()(const std::string& text) { Add(text); }
    void operator()(const Config::SelectionParam& choice) {
        Add(choice.index);
        for (const std::string& option : choice.value) Add(option);
    }
};

const Json& Content(const Json& value) { return value.Find("$content") ? *value.Find("$content") : value; }

/// The entries of a map, without the reserved ones. Anything else has none.
std::vector<std::pair<std::string, const Json*>> EntriesOf(const Json& value) {
    std::vector<std::pair<std::string, const Json*>> entries;
    if (!value.Find("$type")) return entries;
    for (const auto& [name, member] : *value.As<Json::Object>()) {
        if (!name.starts_with('$')) entries.emplace_back(name, &member);
    }
    return entries;
}

/// These three throw for an element that is missing or of another kind.
float NumberOf(const Json& element) {
    // Clamping comes before the cast because a double beyond float's range has no defined float
    // value: 1e300 becomes 1e30. NaN passes through the clamp, hence the check after it.
    const auto number = static_cast<float>(std::clamp(Content(element).Number().value(), -1e30, 1e30));
    if (std::isnan(number)) throw Error("Not a number");
    return number;
}

template <class Scalar>
const Scalar& ScalarOf(const Json& element) {
    if (const Scalar* value = Content(element).As<Scalar>()) return *value;
    throw Error("An element of another kind");
}

Config::Param ParamOf(const Json& entry) {
    const Json::Array& array = ScalarOf<Json::Array>(entry);
    const auto number = [&](std::size_t i) { return NumberOf(array.at(i)); };
    // An unknown kind name is found at the end, position 6, which matches no case and so reaches
    // the throw below. at() throws for an array that is too short, while surplus elements are
    // ignored, except by Selection, which takes them as options.
    switch (static_cast<Kind>(std::ranges::find(KindNames, ScalarOf<std::string>(array.at(0))) - KindNames.begin())) {
        case Kind::Bool: return ScalarOf<bool>(array.at(1));
        case Kind::Range: return Config::RangeParam{number(1), number(2), number(3)};
        case Kind::Vector3: return Vec3(number(1), number(2), number(3));
        case Kind::Vector2: return Vec2(number(1), number(2));
        case Kind::String: return ScalarOf<std::string>(array.at(1));
        case Kind::Selection: {
            Config::SelectionParam choice{RoundToInt(number(1))};
            for (std::size_t i = 2; i < array.size(); ++i) choice.value.push_back(ScalarOf<std::string>(array[i]));
            // An index outside the options, or an empty list of them, falls out of the switch to
            // the throw; GetSelection would throw on such an index later.
            if (choice.index >= 0 && choice.index < std::ssize(choice.value)) return choice;
        }
    }
    throw Error("Not a parameter");
}

bool Covers(const Config::ParamMap& params, const std::string& name, const Config::Param& model) {
    return params.Contains(name) && params.At(name).index() == model.index();
}

}  // namespace

std::filesystem::path Config::ResourceDir() {
    return Platform::DataFolder() / "Prefabs/Managers/GameCamera/Resources/Config";
}
std::filesystem::path Config::DefaultConfigPath() const { return ResourceDir() / (std::string(ClassName()) + ".json"); }
void Config::RefreshResourceAsset() {
    ResourceAsset = Resources::Text(ResourceDirRel + std::string(ClassName())).value_or("");
}

void Config::Deserialize(const std::filesystem::path& file) {
    const std::string text = ReadFile(file).value_or("");
    // The shipped text is fetched just when neither the file nor the asset has one; an unreadable
    // file counts as empty.
    if (text.empty() && ResourceAsset.empty()) RefreshResourceAsset();
    Json root;
    try {
        root = Json::Parse(text.empty() ? ResourceAsset : text);
    } catch (const std::exception&) {
        return;  // The defaults stay.
    }
    // Taken before the text is applied, to tell the modes that were already there from those the
    // text adds.
    const Modes defaults = Params;
    for (const auto& [mode, map] : EntriesOf(root)) {
        for (const auto& [name, entry] : EntriesOf(*map)) ApplyEntry(mode, name, *entry);
    }
    DropUnusableEntries(defaults);
}

void Config::ApplyEntry(const std::string& mode, const std::string& name, const Json& entry) {
    try {
        if (mode == TransitionsKey) {
            Transitions[name] = NumberOf(entry);
        } else if (const Param param = ParamOf(entry); !Find(mode, name) || Covers(Params.At(mode), name, param)) {
            // A new mode or name is let in, for DropUnusableEntries to judge. A known name keeps
            // its kind, and an entry of another kind is passed over without a warning.
            Params[mode][name] = param;
        }
    } catch (const std::exception&) {
        Log::Warning("Dropped the malformed entry {}/{} of {}", mode, name, ClassName());
    }
}

// A blend needs every name of the first mode in every other, and a time for each.
void Config::DropUnusableEntries(const Modes& defaults) {
    ParamMap& first = Params.begin()->second;
    // Names that the text gave the first mode but not the other earlier modes go first; otherwise
    // the loop below would remove those modes for lacking them. A name added to CarConfig's
    // "Default" alone is dropped, and "Bike" stays. Both loops run over copies since they remove
    // as they go.
    for (const auto& [name, param] : ParamMap(first)) {
        if (!std::ranges::all_of(defaults,
                                 [&](const auto& mode) { return Covers(Params.At(mode.first), name, param); }))
            first.Remove(name);
    }
    for (const auto& [mode, params] : Modes(Params)) {
        const bool complete =
            std::ranges::all_of(first, [&](const auto& entry) { return Covers(params, entry.first, entry.second); });
        // A mode from the text needs its own entry under "Transitions", or it goes even when
        // complete. Names beyond the first mode's are not looked at and stay.
        if (!complete || !Transitions.Contains(mode)) Params.Remove(mode);
    }
}

std::string Config::ToText() const {
    Json::Object modes;
    for (const auto& [mode, params] : Params) {
        Json::Object entries;
        for (const auto& [name, param] : params) {
            ArrayForm form;
            form.Add(std::string(KindNames[param.index()]));
            std::visit(form, param);
            entries.emplace_back(name, Wrapped(Json(std::move(form.Elements)), ArrayType));
        }
        modes.emplace_back(mode, Typed(std::move(entries), MapType));
    }
    // A lone mode has no switch to time.
    if (Params.size() > 1) {
        Json::Object times;
        for (const auto& [mode, seconds] : Transitions) times.emplace_back(mode, General(seconds));
        modes.emplace_back(TransitionsKey, Typed(std::move(times), MapType));
    }
    return Typed(std::move(modes), MapType).Print();
}

void Config::Serialize(const std::filesystem::path& file) const { WriteFile(file, ToText()); }

}  // namespace game
