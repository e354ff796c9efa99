#pragma once

#include "engine/scene/Component.h"
#include "game/input/VirtualInputRegistry.h"

namespace game {

/// Turns the device's tilt into an axis, or into a coordinate of the virtual pointer.
class TiltInput : public engine::Component {
public:
    enum class Mapping { NamedAxis, MousePositionX, MousePositionY, MousePositionZ };
    enum class TiltAxis { ForwardAxis, SidewaysAxis };

    Mapping mapping = Mapping::NamedAxis;
    std::string axisName;
    TiltAxis tiltAroundAxis = TiltAxis::ForwardAxis;
    float fullTiltAngle = 25;     ///< Degrees.
    float centreAngleOffset = 0;  ///< Degrees.

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    VirtualAxisPtr steerAxis;
};

/// Writes the share of the slider on its node into an axis, as -1..1.
class InputAxisScrollbar : public engine::Component {
public:
    std::string axis;

    void OnEnable() override;
    void OnDisable() override;
};

/// Hides the controls below it.
class MobileControlRig : public engine::Component {
public:
    void CheckEnableControlRig();

    void OnEnable() override { CheckEnableControlRig(); }
};

}  // namespace game
