/*
 * Gives controls their common ground: saving and loading through one member list, tests of a point
 * against side and rectangle, and the following of a single touch. Both directions of a layout run
 * the virtual Describe, so a subclass extends them with one override. TouchIndex carries the
 * followed touch from frame to frame.
 */
#include "game/input/layout/BaseControl.h"

#include "engine/platform/Platform.h"
#include "game/input/InputManager.h"
#include "game/input/layout/ControlMap.h"

using namespace engine;

namespace game {

Json BaseControl::SerializeJSON() {
    ControlMap map;
    Describe(map);
    return map.Finish();
}

// A throw halfway leaves the members listed before it already changed.
void BaseControl::DeserializeJSON(const Json& map) {
    ControlMap reader(map);
    Describe(reader);
}

void BaseControl::Describe(ControlMap& map) {
    // Keeps a loaded index within the slots that GetTouch is later asked for: 0 and 1 pass, 5
    // becomes NoTouch.
    const auto slot = [&](const char* name, int& index) {
        map.Member(name, index);
        if (index < 0 || index >= SlotCount) index = NoTouch;
    };
    // A local copy, so reading checks the member but cannot change the control's kind.
    ControlType type = Type();
    map.Member("PositionX", Position.x);
    map.Member("PositionY", Position.y);
    map.Member("SizeX", Size.x);
    map.Member("SizeY", Size.y);
    map.Member("PreserveTextureRatio", PreserveTextureRatio);
    map.Member("Side", Side);
    map.Member("Type", type);
    map.Member("InputGroup", DisableInputGroup);
    slot("TouchIndex", TouchIndex);
    slot("TouchIndexAux", TouchIndexAux);
    map.Member("InputKey0", InputKey0);
    map.Member("InputKey1", InputKey1);
    map.Member("HideGUI", HideGUI);
    map.Member("Priority", Priority);
}

TexturePtr BaseControl::FindTexture(const std::string& name) { return Resources::Picture(TextureFolder + name); }

bool BaseControl::IsSide(Vec2 point) const {
    // The middle counts as right: on a screen 1000 wide, 499 is left and 500 is right.
    const bool onLeft = point.x < Platform::ScreenSize().x / 2;
    return Side == ControlSide::Arbitrary || Side == (onLeft ? ControlSide::Left : ControlSide::Right);
}

const SimTouch* BaseControl::FollowSideTouch(const TouchProcessor& touches) {
    // The lowest matching slot wins, and an index already held skips the search.
    for (int i = 0; TouchIndex == NoTouch && i < touches.GetActiveTouchCount(); ++i) {
        if (touches.GetTouch(i).IsLive() && IsSide(touches.GetTouch(i).StartPosition)) TouchIndex = i;
    }
    if (TouchIndex != NoTouch && !touches.GetTouch(TouchIndex).IsLive()) TouchIndex = NoTouch;
    return TouchIndex != NoTouch ? &touches.GetTouch(TouchIndex) : nullptr;
}

void BaseControl::OnTouchDown() const { InputManager::Instance()->EnableInputGroup(DisableInputGroup, false); }
void BaseControl::OnTouchUp() const { InputManager::Instance()->EnableInputGroup(DisableInputGroup, true); }

Rect2 BaseControl::Area() const { return {Position * Platform::ScreenSize(), Size * Platform::ScreenSize()}; }
// Touch points run from the bottom: with a height of 800, y 700 becomes 100.
Vec2 BaseControl::ToOverlay(Vec2 point) { return {point.x, Platform::ScreenSize().y - point.y}; }

}  // namespace game
