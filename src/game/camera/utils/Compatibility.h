#pragma once

#include "engine/scene/Node.h"

namespace game {

/// Small conveniences of the camera framework. Those for nodes ignore an empty one.
namespace Compatibility {

/// Unlocked, the cursor is still confined to the window.
void LockCursor(bool status);
bool IsCursorLocked();
void SetCursorVisible(bool visible);

/// Switches every mesh at and below the node.
void SetVisible(engine::Ref<engine::Node> object, bool status, bool includeInactive);

}  // namespace Compatibility

}  // namespace game
