#pragma once

#include <string>
#include <vector>

#include "content/interface/kit/Widgets.h"
#include "game/input/panels/ControlPanels.h"
#include "game/input/widgets/AxisPair.h"

namespace game {
class ControlButtonManager;
}

/// The sticks, pads and buttons that panels of controls are made of, each with its desktop keys.
namespace content {

/// A round control at the bottom right.
struct ControlSpot {
    const char* Name;
    const char* Icon;
    engine::Vec2 Center;  ///< Units left of and above the corner.
    float Size;
    std::vector<engine::Key> Keys;
};

/// Its action is left to the caller.
engine::Ref<engine::ui::Button> AddControlButton(engine::Ref<engine::Node> panel, const ControlSpot& spot);
/// Keeps a named button down for as long as it is held.
engine::Ref<engine::Node> AddHoldButton(engine::Ref<engine::Node> panel, const ControlSpot& spot,
                                        const std::string& button);
/// Holds an axis at a value for as long as it is held.
engine::Ref<engine::Node> AddAxisButton(engine::Ref<game::ControlButtonManager> axis, const ControlSpot& spot,
                                        float value);
/// The owner of an axis that buttons set.
engine::Ref<game::ControlButtonManager> AddButtonAxis(engine::Ref<engine::Node> panel, std::string axis);

/// Over the whole panel, so add it first.
engine::Ref<game::TouchPad> AddLookPad(engine::Ref<engine::Node> panel);
engine::Ref<game::Joystick> AddMoveStick(engine::Ref<engine::Node> panel,
                                         game::AxisOption axes = game::AxisOption::Both);
/// Has the steering keys move the stick over a moment, as a thumb would, so that a tap corrects a wheeled vehicle's
/// line a little rather than jerking its wheel to full lock, which at a crawl throws it into a tight turn.
void EaseSteeringKeys(engine::Ref<game::Joystick> steering);
/// The look pad, the move stick, and a fire control that aims when it is dragged.
void AddAimingWidgets(engine::Ref<engine::Node> panel, game::AimingWidgets& widgets, const ControlSpot& fire,
                      std::vector<std::string> buttons);

}  // namespace content
