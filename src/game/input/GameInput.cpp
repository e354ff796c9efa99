/*
 * Turns named on-screen controls into typed slot values. The preset reads the look, the movement
 * and the buttons in each update and hands them to `SetInput`, which drops what is meant for a
 * disabled slot.
 */
#include "game/input/GameInput.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/input/Controls.h"

using namespace engine;

namespace game {
namespace {

// `Pan`, `Zoom`, `Die` and `WaypointPos` are absent here and not written elsewhere in this preset,
// so they stay invalid once cleared.
constexpr std::pair<InputType, std::string_view> ButtonSlots[] = {
    {InputType::Reset, "Reset"},         {InputType::Aim, "Aim"},      {InputType::Fire, "Fire"},
    {InputType::Crouch, "Crouch"},       {InputType::Walk, "Walk"},    {InputType::Jump, "Jump"},
    {InputType::Sprint, "Sprint"},       {InputType::MeleeArm, "Jab"}, {InputType::MeleeFoot, "Cross"},
    {InputType::ShootRope, "ShootRope"}, {InputType::Fly, "Fly"},      {InputType::Action, "Action"},
};

Vec2 Axes(std::string_view x, std::string_view y) { return {Controls::GetAxis(x), Controls::GetAxis(y)}; }

}  // namespace

// The kind stored must be the kind readers ask for, here `Vec2` for `Rotate` and `Move` and bool
// for buttons, since `std::get` throws on a mismatch.
void GameInput::SetInput(InputSlots& slots, InputType type, Input::Kinds value) {
    Input& slot = slots[static_cast<std::size_t>(type)];
    if (!slot.Enabled) return;
    slot.Value = value;
    slot.Valid = true;
}

std::optional<Vec3> GameInput::FindWaypointPosition(Vec2 screenPoint) {
    for (const RayHit& hit :
         Physics::RaycastAll(CameraManager::Instance()->SceneCamera->ScreenPointToRay(screenPoint))) {
        // Hits of other classes are passed over, so a solid point behind them can still be
        // returned.
        if (CameraCollision::Instance()->GetCollisionClass(*hit.Shape) == ViewCollision::CollisionClass::Collision)
            return hit.Point;
    }
    return std::nullopt;
}

void ThirdPersonInput::UpdateInput(InputSlots& slots) {
    const Vec2 look = Axes("Horizontal_R", "Vertical_R");
    // The mouse turns the view only while the look control is at rest and the cursor is locked.
    const bool mouseLooks = LengthSquared(look) < SmallestFloat && CursorLocking::IsLocked();
    SetInput(slots, InputType::Rotate, mouseLooks ? Axes("Mouse X", "Mouse Y") : look);
    // Sampled even if `Move` is disabled, so the average stays current. A stick long held at 1 and
    // then released reads about 0.6 in the first update and 0 from the ninth.
    padFilter.AddSample(Axes("Horizontal", "Vertical"));
    SetInput(slots, InputType::Move, padFilter.GetValue());
    for (const auto& [slot, button] : ButtonSlots) SetInput(slots, slot, Controls::GetButton(button));
}

}  // namespace game
