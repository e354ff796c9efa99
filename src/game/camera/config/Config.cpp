/*
 * Keeps two layers of camera values: the modes' own in Params, which the text, the setters and the
 * overlay change, and one blended map behind the one-name readers of floats and vectors.
 * LoadDefault must run first, since it fills both layers and picks the starting mode.
 * SetCameraMode then takes the blended values as the start of a new blend, and Update moves them
 * toward the current mode's own, which it reads afresh on each call.
 */
#include "game/camera/config/Config.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Overlay.h"
#include "game/camera/utils/CameraMath.h"
#include "game/camera/utils/GUIUtils.h"

using namespace engine;

namespace game {
namespace {

constexpr char DefaultMode[] = "Default";
constexpr Vec2 WindowPos{10, 10};
constexpr Vec2 WindowSize{400, 800};
constexpr float LongestEditedTransition = 2;

template <class Kind>
const Kind& As(const Config::Param* param, std::string_view name) {
    // get_if yields null for a null pointer as well as for another kind, so a failed lookup can be
    // passed straight in and ends in the same throw.
    if (const Kind* value = std::get_if<Kind>(param)) return *value;
    throw Error(fmt::format("The camera parameter {} is missing or of another kind", name));
}

/// Ranges and vectors ease; the other kinds switch at once.
Config::Param Blended(const Config::Param& from, const Config::Param& to, float t) {
    using Interpolation::LerpS2;
    if (t >= 1) return to;
    if (const auto* b = std::get_if<Config::RangeParam>(&to)) {
        // std::get throws when the two kinds differ, so a name must keep one kind across the
        // modes.
        const auto& a = std::get<Config::RangeParam>(from);
        return Config::RangeParam{LerpS2(a.value, b->value, t), LerpS2(a.min, b->min, t), LerpS2(a.max, b->max, t)};
    }
    if (const auto* b = std::get_if<Vec3>(&to)) return LerpS2(std::get<Vec3>(from), *b, t);
    if (const auto* b = std::get_if<Vec2>(&to)) return LerpS2(std::get<Vec2>(from), *b, t);
    return to;
}

struct EditRow {
    // Refers to a string built in the expression that makes the row, so a row must not outlive
    // that expression.
    const std::string& Label;

    bool operator()(bool& value) const { return GUIUtils::Toggle(Label, value); }
    bool operator()(Config::RangeParam& range) const {
        return GUIUtils::SliderEdit(Label, range.min, range.max, range.value);
    }
    bool operator()(Vec3& value) const { return GUIUtils::Vector3(Label, value); }
    bool operator()(Vec2& value) const { return GUIUtils::Vector2(Label, value); }
    bool operator()(std::string& value) const { return GUIUtils::String(Label, value); }
    bool operator()(Config::SelectionParam& choice) const {
        return GUIUtils::Selection(Label, choice.value, choice.index);
    }
};

}  // namespace

void Config::LoadDefault() {
    // The order matters: the text is laid over complete defaults and default times, so what it
    // leaves out keeps a value, and the blend maps are copied last so that they hold the text's
    // values.
    Params = Defaults();
    Transitions.clear();
    for (const auto& [mode, params] : Params) Transitions[mode] = DefaultTransition;
    Deserialize(DefaultConfigPath());
    currentMode = DefaultMode;
    oldParams = currParams = Params.At(currentMode);
}

bool Config::SetCameraMode(const std::string& mode) {
    if (mode == currentMode || !Params.Contains(mode)) return false;
    // A copy is called, so the callback may replace or clear the member while it runs. It still
    // sees the old mode as the current one.
    if (const auto callback = TransitionStartCallback) callback(currentMode, mode);
    currentMode = mode;
    transitionTime = 0;
    // Starting from the blended values, not the old mode's own, avoids a jump when a blend is
    // interrupted: with FOV at 50 on its way from 60 to 40, the next blend starts at 50.
    oldParams = currParams;
    return true;
}

float Config::GetTransitionTime(const std::string& mode) const {
    const float length = Transitions.At(mode);
    // With a length of 0.25, 0.1 seconds give 0.4 and 0.5 seconds are held at 1. A length of zero
    // or less counts as finished, which also avoids dividing by zero.
    return length > 0 ? std::min(transitionTime / length, 1.0f) : 1;
}

void Config::Update() {
    transitionTime += Time::Delta();
    const float t = GetTransitionTime(currentMode);
    // Both ends are left out, so a listener gets no call with 1 and can't wait for that factor to
    // learn that the blend is over.
    if (const auto callback = TransitCallback; callback && t > 0 && t < 1) callback(currentMode, t);
    const ParamMap& target = Params.At(currentMode);
    // Both maps start as copies of one map and change in their values alone, so one iterator keeps
    // step with the loop. The target is looked up by name, as its order may differ.
    auto from = oldParams.begin();
    for (auto& [name, working] : currParams) working = Blended((from++)->second, target.At(name), t);
}

const Config::Param* Config::Find(std::string_view mode, std::string_view name) const {
    const ParamMap* params = Params.Find(mode);
    return params ? params->Find(name) : nullptr;
}

template <class Kind>
const Kind* Config::Own(std::string_view mode, std::string_view name) const {
    const Param* param = Find(mode, name);
    return param ? &As<Kind>(param, name) : nullptr;
}

template <class Kind>
Kind* Config::Own(std::string_view mode, std::string_view name) {
    return const_cast<Kind*>(std::as_const(*this).Own<Kind>(mode, name));
}

template <class Kind>
Kind Config::OwnOr(std::string_view mode, std::string_view name, Kind fallback) const {
    const Kind* value = Own<Kind>(mode, name);
    return value ? *value : fallback;
}

float Config::GetFloat(std::string_view name) const { return As<RangeParam>(currParams.Find(name), name).value; }
Vec3 Config::GetVector3(std::string_view name) const { return As<Vec3>(currParams.Find(name), name); }
Vec2 Config::GetVector2(std::string_view name) const { return As<Vec2>(currParams.Find(name), name); }
Vec3 Config::GetVector3Direct(std::string_view name) const { return As<Vec3>(Find(currentMode, name), name); }

float Config::GetFloat(std::string_view mode, std::string_view name) const {
    // A result of -1 doesn't prove the entry missing, as some ranges, such as DeadConfig's
    // "RotationSpeed", reach below zero.
    return OwnOr(mode, name, RangeParam{.value = -1}).value;
}
float Config::GetFloatMin(std::string_view mode, std::string_view name) const {
    return OwnOr(mode, name, RangeParam{.min = -1}).min;
}
float Config::GetFloatMax(std::string_view mode, std::string_view name) const {
    return OwnOr(mode, name, RangeParam{.max = -1}).max;
}
Vec3 Config::GetVector3(std::string_view mode, std::string_view name) const { return OwnOr(mode, name, Vec3(0)); }
Vec2 Config::GetVector2(std::string_view mode, std::string_view name) const { return OwnOr(mode, name, Vec2(0)); }
bool Config::GetBool(std::string_view mode, std::string_view name) const { return OwnOr(mode, name, false); }
std::string Config::GetString(std::string_view mode, std::string_view name) const {
    return OwnOr(mode, name, std::string());
}

std::string Config::GetSelection(std::string_view mode, std::string_view name) const {
    const auto* choice = Own<SelectionParam>(mode, name);
    return choice ? choice->value.at(choice->index) : std::string();
}

void Config::SetBool(std::string_view mode, std::string_view name, bool value) {
    if (auto* own = Own<bool>(mode, name)) *own = value;
}

void Config::SetFloat(std::string_view mode, std::string_view name, float value) {
    if (auto* own = Own<RangeParam>(mode, name)) own->value = value;
}

void Config::SetVector3(std::string_view mode, std::string_view name, Vec3 value) {
    if (auto* own = Own<Vec3>(mode, name)) *own = value;
}

void Config::SetVector2(std::string_view mode, std::string_view name, Vec2 value) {
    if (auto* own = Own<Vec2>(mode, name)) *own = value;
}

void Config::SetString(std::string_view mode, std::string_view name, std::string value) {
    if (auto* own = Own<std::string>(mode, name)) *own = std::move(value);
}

void Config::SetSelection(std::string_view mode, std::string_view name, int index) {
    auto* own = Own<SelectionParam>(mode, name);
    if (own && index >= 0 && index < std::ssize(own->value)) own->index = index;
}

void Config::SetSelection(std::string_view mode, std::string_view name, std::string_view option) {
    // An unknown option is found at the end, which gives the option count as index, and the other
    // overload refuses that: among three options, the second gives 1 and an unknown one gives 3.
    if (const auto* own = Own<SelectionParam>(mode, name))
        SetSelection(mode, name, static_cast<int>(std::ranges::find(own->value, option) - own->value.begin()));
}

void Config::AddMode(const std::string& name) {
    // Goes first so that a name already taken throws before its transition time is reset.
    Params.Add(name, Params.At(DefaultMode));
    Transitions[name] = DefaultTransition;
}

bool Config::DeleteMode(const std::string& name) {
    // Update looks the current mode up on each call and AddMode copies "Default", so both must
    // stay.
    if (name == currentMode || name == DefaultMode) return false;
    Transitions.Remove(name);
    return Params.Remove(name);
}

void Config::OnOverlay() {
    if (!enableLiveGUI) return;
    const Vec2 size = glm::min(WindowSize, Platform::ScreenSize());
    Overlay::Window("Live GUI", {{Platform::ScreenSize().x - size.x - WindowPos.x, WindowPos.y}, size},
                    [this] { ShowEditRows(); });
}

void Config::ShowEditRows() {
    std::vector<std::string> choices{"All"};
    for (const auto& [mode, params] : Params) choices.push_back(mode);
    GUIUtils::Selection("Show modes", choices, modeIndex);
    int index = 0;
    for (auto& [mode, params] : Params) {
        // Choice 0 is "All", so the modes count from 1 here: choice 2 shows just the second.
        if (++index != modeIndex && modeIndex != 0) continue;
        GUIUtils::Separator(mode);
        // What follows ## only tells the rows of different modes apart.
        for (auto& [name, param] : params) std::visit(EditRow{name + "##" + mode}, param);
    }
    if (Params.size() <= 1) return;
    GUIUtils::Toggle("Show transitions", showTransitions);
    if (!showTransitions) return;
    GUIUtils::Separator("Transitions");
    for (auto& [mode, seconds] : Transitions) GUIUtils::SliderEdit(mode, 0, LongestEditedTransition, seconds);
}

}  // namespace game
