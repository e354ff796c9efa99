#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class Json;

/// A camera mode's tuning values by name, in several named sub-modes between which it blends.
/// The values are a set's built-in defaults, overridden by a text.
class Config : public engine::Component {
public:
    struct RangeParam {
        float value = 0;
        float min = 0;
        float max = 0;

        bool operator==(const RangeParam&) const = default;
    };

    struct SelectionParam {
        int index = 0;
        std::vector<std::string> value{};

        bool operator==(const SelectionParam&) const = default;
    };

    /// In the order of `Param`'s alternatives.
    enum class ConfigValue { Bool, Range, Vector3, Vector2, String, Selection };
    using Param = std::variant<bool, RangeParam, engine::Vec3, engine::Vec2, std::string, SelectionParam>;
    using ParamMap = engine::OrderedMap<std::string, Param>;
    using Modes = engine::OrderedMap<std::string, ParamMap>;

    static constexpr float DefaultTransition = 0.25f;  ///< Seconds.
    static constexpr char ResourceDirRel[] = "Config/";

    /// Every mode has the names and kinds of the first, "Default".
    Modes Params;
    engine::OrderedMap<std::string, float> Transitions;  ///< Seconds that the switch to each mode takes.
    std::string ResourceAsset;                           ///< The set's text; when empty, the shipped one.
    std::function<void(const std::string& mode, float factor)> TransitCallback;
    std::function<void(const std::string& from, const std::string& to)> TransitionStartCallback;

    /// Starts over from the defaults and the text, in "Default".
    void LoadDefault();

    /// False, and no change, for the current mode or an unknown one.
    bool SetCameraMode(const std::string& mode);
    const std::string& GetCurrentMode() const { return currentMode; }
    /// How far a blend to that mode would have come, 0..1.
    float GetTransitionTime(const std::string& mode) const;
    /// Advances the blend. The active camera mode calls it too, so its blends take half their stated time.
    void Update();

    // The blended values. An unknown name throws, as does, for every reader and setter, a name of another kind.
    float GetFloat(std::string_view name) const;
    engine::Vec3 GetVector3(std::string_view name) const;
    engine::Vec2 GetVector2(std::string_view name) const;
    /// Whether the name is there, of whatever kind.
    bool IsFloat(std::string_view name) const { return currParams.Contains(name); }
    bool IsVector3(std::string_view name) const { return currParams.Contains(name); }

    // A mode's own values. What is missing reads as -1, zero, false or empty.
    float GetFloat(std::string_view mode, std::string_view name) const;
    float GetFloatMin(std::string_view mode, std::string_view name) const;
    float GetFloatMax(std::string_view mode, std::string_view name) const;
    engine::Vec3 GetVector3(std::string_view mode, std::string_view name) const;
    engine::Vec2 GetVector2(std::string_view mode, std::string_view name) const;
    bool GetBool(std::string_view mode, std::string_view name) const;
    std::string GetString(std::string_view mode, std::string_view name) const;
    std::string GetSelection(std::string_view mode, std::string_view name) const;

    // The current mode's own values.
    float GetFloatMin(std::string_view name) const { return GetFloatMin(currentMode, name); }
    float GetFloatMax(std::string_view name) const { return GetFloatMax(currentMode, name); }
    bool GetBool(std::string_view name) const { return GetBool(currentMode, name); }
    std::string GetString(std::string_view name) const { return GetString(currentMode, name); }
    std::string GetSelection(std::string_view name) const { return GetSelection(currentMode, name); }
    engine::Vec3 GetVector3Direct(std::string_view name) const;
    bool IsBool(std::string_view name) const { return Find(currentMode, name); }

    // A missing mode or name is ignored. The blended values follow with the next update.
    void SetBool(std::string_view mode, std::string_view name, bool value);
    /// Not clamped to the range's bounds.
    void SetFloat(std::string_view mode, std::string_view name, float value);
    void SetVector3(std::string_view mode, std::string_view name, engine::Vec3 value);
    void SetVector2(std::string_view mode, std::string_view name, engine::Vec2 value);
    void SetString(std::string_view mode, std::string_view name, std::string value);
    void SetSelection(std::string_view mode, std::string_view name, int index);
    void SetSelection(std::string_view mode, std::string_view name, std::string_view option);

    /// A copy of "Default". Throws when the name is taken.
    void AddMode(const std::string& name);
    /// Refuses "Default" and the current mode.
    bool DeleteMode(const std::string& name);

    /// Applies the file at the path or, without one, `ResourceAsset`. What is malformed in it is dropped.
    void Deserialize(const std::filesystem::path& file);
    void Serialize(const std::filesystem::path& file) const;
    std::string ToText() const;
    void RefreshResourceAsset();
    std::filesystem::path DefaultConfigPath() const;
    static std::filesystem::path ResourceDir();
    void EnableLiveGUI(bool status) { enableLiveGUI = status; }

    /// Before any camera mode reads it.
    int CallOrder() const override { return -140; }
    void OnCreate() override { LoadDefault(); }
    void OnFrame() override { Update(); }
    void OnOverlay() override;

    /// It names the set's text.
    virtual std::string_view ClassName() const = 0;
    virtual Modes Defaults() const = 0;

private:
    const Param* Find(std::string_view mode, std::string_view name) const;
    template <class Kind>
    const Kind* Own(std::string_view mode, std::string_view name) const;
    template <class Kind>
    Kind* Own(std::string_view mode, std::string_view name);
    template <class Kind>
    Kind OwnOr(std::string_view mode, std::string_view name, Kind fallback) const;
    void ApplyEntry(const std::string& mode, const std::string& name, const Json& entry);
    void DropUnusableEntries(const Modes& defaults);
    void ShowEditRows();

    std::string currentMode;
    float transitionTime = 0;
    ParamMap currParams;
    ParamMap oldParams;
    bool enableLiveGUI = false;
    int modeIndex = 0;
    bool showTransitions = false;
};

}  // namespace game
