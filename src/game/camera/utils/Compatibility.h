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
bool IsActive(engine::Ref<engine::Node> object);
void SetActive(engine::Ref<engine::Node> object, bool status);
/// Children first.
void SetActiveRecursively(engine::Ref<engine::Node> object, bool status);
void EnableCollider(engine::Ref<engine::Node> object, bool status);

}  // namespace Compatibility

namespace Debug {

void Assert(bool condition, std::string_view message);
/// The middle of the meshes at and below the node, or its own position without any.
engine::Vec3 GetCentroid(engine::Ref<engine::Node> object);

}  // namespace Debug

}  // namespace game
