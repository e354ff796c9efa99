#pragma once

#include "engine/base/Enum.h"
#include "game/input/layout/FingerControls.h"
#include "game/input/layout/Gestures.h"

namespace game {

/// Drives and draws the touch controls on its node, and answers for them by name. They serve the presets of the camera
/// demonstrations; the game's own controls are interface widgets. Of several hosts only the first works.
class MobileControls : public engine::Component {
public:
    enum class Layout { Empty, FPS, Orbit, RPG, RTS, ThirdPerson };
    ENGINE_NESTED_ENUM_MEMBERS(Layout, Empty, FPS, Orbit, RPG, RTS, ThirdPerson)

    /// Found or made under the camera root when there is none.
    static engine::Ref<MobileControls> Instance();

    /// In the order of the components.
    std::vector<engine::Ref<BaseControl>> GetControls() const;
    /// The first that answers to the name, if any.
    engine::Ref<BaseControl> TryGetControl(std::string_view key) const;

    // A name that no control of the fitting kind has reads as false or zero.
    bool GetButton(std::string_view key) const;
    bool GetButtonDown(std::string_view key) const;
    bool GetButtonUp(std::string_view key) const;
    float GetAxis(std::string_view key) const;
    float GetZoom(std::string_view key) const;
    float GetRotation(std::string_view key) const;
    /// While it reports a pan, zoom and rotation read 0.
    engine::Vec2 GetPan(std::string_view key);

    /// A missing or empty text changes nothing; one that does not parse throws.
    void LoadLayout(Layout layout);
    Json Serialize() const;
    /// Replaces the controls. It throws at a malformed entry, and those before it stay.
    void Deserialize(const Json& layout);

    engine::Ref<Button> CreateButton(std::string name);
    engine::Ref<Zoom> CreateZoom(std::string name);
    engine::Ref<Rotate> CreateRotation(std::string name);
    engine::Ref<Pan> CreatePan(std::string name);
    /// A master control is a stick or a camera panel; both give nothing for another kind.
    engine::Ref<BaseControl> DeserializeMasterControl(ControlType type);
    engine::Ref<BaseControl> CreateMasterControl(std::string axis0, std::string axis1, ControlType type,
                                                 ControlSide side);
    /// Every control of that side, of whatever kind. Removed controls last to the frame's end.
    void RemoveMasterControl(ControlSide side);
    static void RemoveControl(engine::Ref<BaseControl> control);

    static void DuplicateBasicValues(BaseControl& target, const BaseControl& source);
    static void DuplicateButtonValues(Button& target, const Button& source);

    /// Before the input hub, which then reads this frame's touches.
    int CallOrder() const override { return -130; }
    void OnCreate() override { Init(); }
    void OnFrame() override;
    void OnOverlay() override;

private:
    /// Registers this host unless another is.
    void Init();
    template <class Control>
    engine::Ref<Control> Create(std::string name = {});
    engine::Ref<BaseControl> CreateOfType(ControlType type);

    std::optional<TouchProcessor> touchProcessor;  ///< Only the registered host has one.
    bool isPanning = false;
};

}  // namespace game
