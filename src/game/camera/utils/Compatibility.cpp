/*
 * Passes on/off requests from the camera code to the engine: cursor mode, renderers, colliders and
 * active flags of nodes. The node switches return early on an empty reference, and nothing is
 * remembered between calls. The debug half logs failed assertions and finds a middle point for a
 * node tree.
 */
#include "game/camera/utils/Compatibility.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Devices.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace game {

void Compatibility::LockCursor(bool status) { Devices::SetCursor(status ? CursorMode::Locked : CursorMode::Confined); }
bool Compatibility::IsCursorLocked() { return Devices::Cursor() == CursorMode::Locked; }
void Compatibility::SetCursorVisible(bool visible) { Devices::SetCursorVisible(visible); }

void Compatibility::SetVisible(Ref<Node> object, bool status, bool includeInactive) {
    if (!object) return;
    // Renderers passed over because includeInactive is false keep their old flag, so they may
    // differ from the rest once their nodes become active.
    for (const auto& renderer :
         object->GetAllInChildren<MeshRenderer>(includeInactive ? Inactive::Include : Inactive::Skip))
        renderer->SetEnabled(status);
}

bool Compatibility::IsActive(Ref<Node> object) { return object && object->ActiveSelf(); }

void Compatibility::SetActive(Ref<Node> object, bool status) {
    if (object) object->SetActive(status);
}

void Compatibility::SetActiveRecursively(Ref<Node> object, bool status) {
    if (!object) return;
    // Each descendant gets its own flag, not just the top node, so reactivating the top alone does
    // not bring the children back.
    for (const Ref<Node>& child : object->Children()) SetActiveRecursively(child, status);
    object->SetActive(status);
}

void Compatibility::EnableCollider(Ref<Node> object, bool status) {
    if (!object) return;
    for (const auto& collider : object->GetAllInChildren<Collider>()) collider->SetEnabled(status);
}

void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) Log::Error("Assert! {}", message);
}

Vec3 Debug::GetCentroid(Ref<Node> object) {
    Vec3 sum{};
    int count = 0;
    for (const auto& renderer : object->GetAllInChildren<MeshRenderer>()) {
        // Skinned meshes stay out of the average while any other mesh exists. Each mesh weighs the
        // same whatever its size: centres at x = 0 and x = 4 give x = 2, even with a skinned one
        // at x = 10.
        if (renderer.Is<SkinnedRenderer>()) continue;
        sum += renderer->WorldBounds().Center();
        ++count;
    }
    // The count guards the division; without plain meshes the first skinned one found decides.
    if (count > 0) return sum / float(count);
    const Ref<SkinnedRenderer> skinned = object->GetInChildren<SkinnedRenderer>();
    return skinned ? skinned->WorldBounds().Center() : object->Position();
}

}  // namespace game
