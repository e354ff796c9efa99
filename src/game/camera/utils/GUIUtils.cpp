/*
 * Draws rows of a debug window with Overlay widgets and writes edits straight into the caller's
 * variables. The integer slider goes through the float one, and both vector rows share one
 * text-field editor. The caller also holds the open state of a popup list, so it must keep that
 * flag from frame to frame.
 */
#include "game/camera/utils/GUIUtils.h"

#include <charconv>

#include "engine/base/Text.h"
#include "engine/ui/Overlay.h"

using namespace engine;

namespace game {
namespace {

/// One text field for each component; a text that is no number leaves its component alone.
bool EditComponents(const std::string& label, std::span<float> components) {
    bool changed = false;
    // The letters "xyz" label the fields, so a span may hold three components at most.
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::string text = FloatText(components[i]);
        if (!Overlay::TextField(std::string(1, "xyz"[i]) + " " + label, text)) continue;
        float value = 0;
        // An empty text fails to parse, and an infinity or NaN parses but is not finite; either
        // way the old component stays.
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() || !std::isfinite(value))
            continue;
        // Typing the same number in another form stores it but reports no change.
        changed |= std::exchange(components[i], value) != value;
    }
    return changed;
}

}  // namespace

bool GUIUtils::SliderEdit(const std::string& label, float min, float max, float& value) {
    if (!Overlay::Slider(label, value, min, max)) return false;
    // Keeps the stored value within the limits whatever the widget hands back.
    value = Clamp(value, min, max);
    return true;
}

bool GUIUtils::SliderEdit(const std::string& label, int min, int max, int& value) {
    auto edited = static_cast<float>(value);
    // Only a different whole number counts as a change: from 4, a drag to 4.3 stores 4 and gives
    // false, while 4.6 stores 5 and gives true.
    return SliderEdit(label, float(min), float(max), edited) &&
           std::exchange(value, RoundToInt(edited)) != RoundToInt(edited);
}

bool GUIUtils::Toggle(const std::string& label, bool& value) { return Overlay::Toggle(label, value); }
bool GUIUtils::String(const std::string& label, std::string& value) { return Overlay::TextField(label, value); }
bool GUIUtils::Vector2(const std::string& label, Vec2& value) { return EditComponents(label, {&value.x, 2}); }
bool GUIUtils::Vector3(const std::string& label, Vec3& value) { return EditComponents(label, {&value.x, 3}); }

bool GUIUtils::Selection(const std::string& label, std::span<const std::string> options, int& index) {
    // The caption ends before "##", so "Mode##cam" shows "Mode"; a label without it is shown
    // whole.
    Overlay::Line(label.substr(0, label.find("##")));
    return Overlay::Choice(options, index, 3);
}

void GUIUtils::Separator(const std::string& label) {
    Overlay::Separator();
    Overlay::Line(label);
}

bool Popup::List(const std::string& label, std::span<const std::string> items, bool& showList, int& entry,
                 const std::function<void()>& listCallBack) {
    if (Overlay::Button(label)) showList = !showList;
    // The button is handled first, so the list unfolds in the same call as the click.
    if (!showList || !Overlay::Choice(items, entry, 1)) return false;
    // Folded before the callback runs, so a callback may set showList again to keep the list open.
    showList = false;
    if (listCallBack) listCallBack();
    return true;
}

}  // namespace game
