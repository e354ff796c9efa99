#pragma once

#include "engine/math/Geometry.h"
#include "game/input/GameInput.h"
#include "game/input/layout/TouchProcessor.h"

namespace game {

class ControlMap;
class Json;

// Layouts hold both by number.
enum class ControlType { None, Stick, CameraPanel, Button, Zoom, Rotate, Pan };
enum class ControlSide { Left, Right, Arbitrary };

/// A rectangle or a half of the screen that reads raw touches. It lives on the `MobileControls` host, which drives it.
/// Touches are not shared out: several controls may follow the same one.
class BaseControl : public engine::Component {
public:
    static constexpr int NoTouch = -1;
    static constexpr int SlotCount = 2;
    static constexpr char TextureFolder[] = "MobileResources/";

    engine::Vec2 Position{};  ///< Of the top left corner, in shares of the screen from its top left.
    engine::Vec2 Size{};      ///< Shares of the screen.
    bool PreserveTextureRatio = true;
    ControlSide Side = ControlSide::Left;
    InputGroup DisableInputGroup = InputGroup::None;  ///< Switched off while a `Button` is held.
    std::string InputKey0;                            ///< The names that it answers to.
    std::string InputKey1;
    bool HideGUI = false;
    int Priority = 1;

    int TouchIndex = NoTouch;
    int TouchIndexAux = NoTouch;
    bool Active = false;  ///< A gesture is under way.

    virtual ControlType Type() const = 0;
    virtual void Init() { TouchIndex = NoTouch; }
    virtual void GameUpdate(const TouchProcessor& touches) = 0;
    virtual void Draw(const TouchProcessor& touches) const = 0;
    virtual engine::Vec2 GetInputAxis() const { return {}; }

    Json SerializeJSON();
    /// Throws at the first member that is missing or does not convert.
    void DeserializeJSON(const Json& map);

    /// Empty for an unknown name.
    static engine::TexturePtr FindTexture(const std::string& name);
    // Both take a touch's point.
    bool IsSide(engine::Vec2 point) const;
    bool ContainPoint(engine::Vec2 point) const { return Area().Contains(ToOverlay(point)); }

protected:
    /// Lists the members that a layout holds.
    virtual void Describe(ControlMap& map);
    /// Picks up a touch that started on its side and keeps it while it lasts. Null without one.
    const SimTouch* FollowSideTouch(const TouchProcessor& touches);
    void OnTouchDown() const;
    void OnTouchUp() const;

    /// In the overlay's pixels, which run from the top.
    engine::Rect2 Area() const;
    static engine::Vec2 ToOverlay(engine::Vec2 point);
};

}  // namespace game
