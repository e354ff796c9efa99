/*
 * Scans the touches once a frame, hands them to the controls on its node, and answers queries by
 * key from what those controls last computed. No list of controls is kept; GetControls asks the
 * node each time. GetPan also records whether a pan is under way, which mutes GetZoom and
 * GetRotation, so it has to be called before them. Loading a layout replaces the whole set, each
 * entry creating a control by its type.
 */
#include "game/input/layout/MobileControls.h"

#include "engine/platform/Platform.h"
#include "game/camera/CameraInstance.h"
#include "game/input/layout/ControlMap.h"

using namespace engine;

namespace game {

Ref<MobileControls> MobileControls::Instance() {
    const Ref<MobileControls> registered = SceneInstance<MobileControls>::Get();
    return registered ? registered : CameraInstance::CreateInstance<MobileControls>("MobileControls");
}

void MobileControls::Init() {
    // While another host is registered, this one gets no touchProcessor, and its OnFrame and
    // OnOverlay do nothing. For the registered host, the call in each frame ends here.
    if (SceneInstance<MobileControls>::Get()) return;
    SceneInstance<MobileControls>::Set(this);
    touchProcessor.emplace(BaseControl::SlotCount);
    for (const Ref<BaseControl>& control : GetControls()) control->Init();
}

void MobileControls::OnFrame() {
    Init();
    if (!touchProcessor) return;
    touchProcessor->ScanInput();
    for (const Ref<BaseControl>& control : GetControls()) control->GameUpdate(*touchProcessor);
}

void MobileControls::OnOverlay() {
    if (!touchProcessor) return;
    for (const Ref<BaseControl>& control : GetControls()) control->Draw(*touchProcessor);
}

// Returns a vector of its own to each caller, so a loop can remove controls as it goes.
std::vector<Ref<BaseControl>> MobileControls::GetControls() const { return GetNode()->GetAll<BaseControl>(); }

Ref<BaseControl> MobileControls::TryGetControl(std::string_view key) const {
    for (const Ref<BaseControl>& control : GetControls()) {
        // Either key will do, and the first control that matches hides later ones with the same
        // key.
        if (control->InputKey0 == key || control->InputKey1 == key) return control;
    }
    return {};
}

bool MobileControls::GetButton(std::string_view key) const {
    const auto button = TryGetControl(key).As<Button>();
    // The key of another kind of control counts as not pressed, just as an unknown one does.
    return button && button->IsPressed();
}

bool MobileControls::GetButtonDown(std::string_view key) const {
    const auto button = TryGetControl(key).As<Button>();
    return button && button->State == Button::ButtonState::Begin;
}

bool MobileControls::GetButtonUp(std::string_view key) const {
    const auto button = TryGetControl(key).As<Button>();
    return button && button->State == Button::ButtonState::End;
}

float MobileControls::GetAxis(std::string_view key) const {
    const Ref<BaseControl> control = TryGetControl(key);
    if (!control) return 0;
    // The first key reads x and the second reads y; a control without axes gives zero.
    return key == control->InputKey0 ? control->GetInputAxis().x : control->GetInputAxis().y;
}

float MobileControls::GetZoom(std::string_view key) const {
    const auto zoom = TryGetControl(key).As<Zoom>();
    return !isPanning && zoom && zoom->Active ? zoom->ZoomDelta : 0;
}

float MobileControls::GetRotation(std::string_view key) const {
    const auto twist = TryGetControl(key).As<Rotate>();
    return !isPanning && twist && twist->Active ? twist->RotateAngle : 0;
}

Vec2 MobileControls::GetPan(std::string_view key) {
    const auto pan = TryGetControl(key).As<Pan>();
    // Set on every call, so an unknown key clears it, and with several pans the last one asked
    // decides.
    isPanning = pan && pan->IsPanning();
    return isPanning ? pan->PanPosition : Vec2(0);
}

void MobileControls::LoadLayout(Layout layout) {
    const std::string text = Resources::Text("Config/MobileLayouts/" + EnumName(layout) + "Layout").value_or("");
    // A missing or empty text keeps the present controls.
    if (!text.empty()) Deserialize(Json::Parse(text));
}

Json MobileControls::Serialize() const {
    Json::Object entries;
    for (const Ref<BaseControl>& control : GetControls()) {
        // Keys are running numbers: the first control gets "0", the second "1". Loading does not
        // use them.
        entries.emplace_back(std::to_string(entries.size()), control->SerializeJSON());
    }
    return ControlMap::MapOf(std::move(entries));
}

void MobileControls::Deserialize(const Json& layout) {
    for (const Ref<BaseControl>& control : GetControls()) RemoveControl(control);
    // The old controls have already been removed, so a value that is not a map leaves none.
    if (!ControlMap::IsMap(layout)) return;
    for (const auto& [key, entry] : *layout.As<Json::Object>()) {
        // Skips tags such as the "$type" that MapOf adds.
        if (key.starts_with('$')) continue;
        ControlType type{};
        // Read on its own first, since the type decides which class then reads the whole entry.
        ControlMap(entry).Member("Type", type);
        // An entry of unknown type is passed over. One with a bad member throws and leaves the
        // controls made so far.
        if (const Ref<BaseControl> control = CreateOfType(type)) control->DeserializeJSON(entry);
    }
}

template <class Control>
Ref<Control> MobileControls::Create(std::string name) {
    const Ref<Control> control = GetNode()->Add<Control>();
    // Runs before any loading, so that its defaults for side and priority do not overwrite what
    // the layout holds.
    control->Init();
    control->InputKey0 = std::move(name);
    return control;
}

Ref<Button> MobileControls::CreateButton(std::string name) { return Create<Button>(std::move(name)); }
Ref<Zoom> MobileControls::CreateZoom(std::string name) { return Create<Zoom>(std::move(name)); }
Ref<Rotate> MobileControls::CreateRotation(std::string name) { return Create<Rotate>(std::move(name)); }
Ref<Pan> MobileControls::CreatePan(std::string name) { return Create<Pan>(std::move(name)); }

Ref<BaseControl> MobileControls::CreateOfType(ControlType type) {
    switch (type) {
        case ControlType::Button: return Create<Button>();
        case ControlType::Zoom: return Create<Zoom>();
        case ControlType::Rotate: return Create<Rotate>();
        case ControlType::Pan: return Create<Pan>();
        default: return DeserializeMasterControl(type);
    }
}

Ref<BaseControl> MobileControls::DeserializeMasterControl(ControlType type) {
    if (type == ControlType::Stick) return Create<Stick>();
    if (type == ControlType::CameraPanel) return Create<CameraPanel>();
    return {};
}

Ref<BaseControl> MobileControls::CreateMasterControl(std::string axis0, std::string axis1, ControlType type,
                                                     ControlSide side) {
    // Has to precede the creation: a new stick starts on the left, and replacing the left one
    // would otherwise remove it too. A type that is neither stick nor camera panel still empties
    // the side.
    RemoveMasterControl(side);
    const Ref<BaseControl> control = DeserializeMasterControl(type);
    if (!control) return {};
    control->Side = side;
    control->InputKey0 = std::move(axis0);
    control->InputKey1 = std::move(axis1);
    return control;
}

void MobileControls::RemoveMasterControl(ControlSide side) {
    for (const Ref<BaseControl>& control : GetControls()) {
        // Goes by side alone, whatever the kind. Buttons and gestures start as Arbitrary, so
        // clearing the left or right spares them unless a layout moved them there.
        if (control->Side == side) RemoveControl(control);
    }
}

void MobileControls::RemoveControl(Ref<BaseControl> control) { Destroy(control); }

// The keys are not copied, so the target goes on answering to its own names.
void MobileControls::DuplicateBasicValues(BaseControl& target, const BaseControl& source) {
    target.Position = source.Position;
    target.Size = source.Size;
}

void MobileControls::DuplicateButtonValues(Button& target, const Button& source) {
    DuplicateBasicValues(target, source);
    target.PreserveTextureRatio = source.PreserveTextureRatio;
    target.Toggle = source.Toggle;
    target.TextureDefault = source.TextureDefault;
    target.TexturePressed = source.TexturePressed;
}

}  // namespace game
