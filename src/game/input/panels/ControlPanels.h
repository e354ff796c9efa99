#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/input/ControlsType.h"

namespace game {

class ControlButtonManager;
class JoyPad;
class Joystick;
class TouchPad;

/// A group of on-screen controls. It knows which of its widgets to turn on.
class ControlPanel : public engine::Component {
public:
    game::ControlsType ControlsType = game::ControlsType::None;

    game::ControlsType GetPanelType() const { return ControlsType; }
    engine::Ref<engine::Animator> GetPanelAnimator() const;

    virtual void OnOpen() {}
    virtual void OnClose() {}
};

/// Marks a panel that lives inside a `SubPanelsController`.
class SubPanel : public ControlPanel {};

/// A panel that shows one of several sub-panels.
class SubPanelsController : public ControlPanel {
public:
    std::vector<engine::Ref<engine::Node>> ControlPanels;  ///< The first is authored open, the others inactive.

    using ControlPanel::OnOpen;
    /// An index out of range changes nothing.
    void OnOpen(int index);

private:
    int currentPanelIndex = 0;
};

/// The widgets of whoever walks or flies about and aims.
struct AimingWidgets {
    engine::Ref<JoyPad> AimJoystick;
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;

    /// The aim pad is off either way: only holding the fire control turns it on.
    void SetWidgetsOpen(bool open) const;
};

class CharacterControlPanel : public ControlPanel, public AimingWidgets {
public:
    void OnOpen() override { SetWidgetsOpen(true); }
    void OnClose() override { SetWidgetsOpen(false); }
};

class CharacterFlyControlPanel : public CharacterControlPanel {};

class SubCharacterPanel : public SubPanel, public AimingWidgets {
public:
    void OnOpen() override { SetWidgetsOpen(true); }
    void OnClose() override { SetWidgetsOpen(false); }
};

class CarControlPanel : public ControlPanel {
public:
    void OnOpen() override { EnableSticks(true); }
    void OnClose() override { EnableSticks(false); }

private:
    void EnableSticks(bool on);
};

/// A panel whose get-out button only shows once the hero is seated.
class SeatedControlPanel : public ControlPanel {
public:
    engine::Ref<engine::Node> GetOutButton;
    float GetInAnimationLength = 0;  ///< Seconds.

    void OnOpen() override;
    void OnClose() override;

private:
    void DefferedGetOutButtonActivate();
};

class BikeControlPanel : public SeatedControlPanel {
public:
    std::vector<engine::Ref<Joystick>> Joysticks;
    engine::Ref<ControlButtonManager> ButtonManager;

    void OnOpen() override;
    void OnClose() override;

private:
    void EnableWidgets(bool on);
};

class TankControlPanel : public BikeControlPanel {
public:
    engine::Ref<engine::ui::Image> ReloadIndicator;

    static engine::Ref<TankControlPanel> Instance();
    void OnCreate() override;
};

class HelicopterControlPanel : public SeatedControlPanel, public AimingWidgets {
public:
    engine::Ref<engine::ui::Image> ReloadIndicator;
    engine::Ref<engine::ui::Image> SpinUpIndicator;  ///< On the climb button: fills as the rotor gets up to speed.

    HelicopterControlPanel() { GetInAnimationLength = 5; }

    static engine::Ref<HelicopterControlPanel> Instance();
    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;
};

class MechControlPanel : public SeatedControlPanel, public AimingWidgets {
public:
    engine::Ref<engine::ui::Image> ReloadIndicator;
    engine::Ref<engine::Node> RotateRight;
    engine::Ref<engine::Node> RotateLeft;

    static engine::Ref<MechControlPanel> Instance();
    void EnableToSideRotationButtons();
    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;
};

class ParachuteControlPanel : public ControlPanel {
public:
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;

    static engine::Ref<ParachuteControlPanel> Instance();
    void OnCreate() override;
    void OnOpen() override { SetOpen(true); }
    void OnClose() override { SetOpen(false); }

private:
    void SetOpen(bool open);
};

class DropShipControlPanel : public ControlPanel {
public:
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<engine::Node> GetOutButton;

    static engine::Ref<DropShipControlPanel> Instance();
    void OnCreate() override;
    void OnOpen() override { SetOpen(true); }
    void OnClose() override { SetOpen(false); }

private:
    void SetOpen(bool open);
};

}  // namespace game
