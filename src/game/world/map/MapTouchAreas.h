#pragma once

#include <optional>
#include <string>

#include "engine/ui/Pointer.h"
#include "game/input/VirtualInputRegistry.h"

namespace game {

class MarkForMiniMap;

/// The full map's touch area, which covers exactly the map's picture. A long press drops the user's mark; a release
/// clicks the mark under it.
class TouchPadForUserMark : public engine::Component, public engine::ui::PointerHandler {
public:
    float TouchTime = 1;  ///< Hundreds of frames at 60 a second that make a long press, in real time: 1 is 1.67 s.

    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnDrag(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer& pointer) override;
    void OnFrame() override;
    void OnDisable() override { touching = false; }

private:
    /// Metres from the centre of the map's view.
    engine::Vec3 OffsetOf(engine::Vec2 screenPoint) const;

    bool touching = false;
    float touchTimer = 0;
    engine::Vec2 lastPointerPosition{};
    engine::Vec3 lastMarkPosition{};
};

/// Writes a two-finger pinch to a virtual axis: the pixels by which the fingers closed in this frame.
class ZoomPinch : public engine::Component, public engine::ui::PointerHandler {
public:
    std::string AxisName = "MapZoom";

    void OnPointerDown(const engine::ui::Pointer&) override { touching = true; }
    void OnPointerUp(const engine::ui::Pointer&) override { touching = false; }
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    VirtualAxisPtr zoomAxis;
    bool touching = false;
};

/// Keeps a small control on the full map's picture beside a mark's icon, for as long as the icon shows there and takes
/// taps, so that its key can tap the mark as a finger on the icon does. It sits on a node that fills the picture.
class MarkShortcut : public engine::Component {
public:
    engine::Ref<MarkForMiniMap> Mark;
    engine::Ref<engine::Node> Control;   ///< A child, which this shows, hides and places.
    engine::Vec2 Corner{0.75f, -0.75f};  ///< Where the control's pivot stands, in the icon's radii from its middle.

    /// After the map has moved its icons apart.
    void OnAfterAnimation() override;
};

}  // namespace game
