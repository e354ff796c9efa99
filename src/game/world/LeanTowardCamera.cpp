#include "game/world/LeanTowardCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

void LeanTowardCamera::OnAfterAnimation() {
    const auto camera = Camera::Main();
    const Ref<Node> parent = GetNode()->Parent();
    if (!camera || !parent) return;
    const Vec3 right = Flat(camera->GetNode()->Right());
    if (Length(right) < 1e-4f) return;
    // A negative turn about the right hand raises what lies ahead of the camera.
    const Quat lean = AngleAxis(-Lean, Normalized(right));
    GetNode()->SetLocalRotation(Inverse(parent->Rotation()) * lean * parent->Rotation());
}

}  // namespace game
