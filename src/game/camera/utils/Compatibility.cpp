#include "game/camera/utils/Compatibility.h"

#include "engine/platform/Devices.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace game {

void Compatibility::LockCursor(bool status) { Devices::SetCursor(status ? CursorMode::Locked : CursorMode::Confined); }
bool Compatibility::IsCursorLocked() { return Devices::Cursor() == CursorMode::Locked; }
void Compatibility::SetCursorVisible(bool visible) { Devices::SetCursorVisible(visible); }

void Compatibility::SetVisible(Ref<Node> object, bool status, bool includeInactive) {
    if (!object) return;
    for (const auto& renderer :
         object->GetAllInChildren<MeshRenderer>(includeInactive ? Inactive::Include : Inactive::Skip))
        renderer->SetEnabled(status);
}

}  // namespace game
