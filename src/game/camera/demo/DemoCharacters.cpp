/*
 * Turns input into character motion for the camera demos. DummyPlayer moves its own node directly
 * in the frame callback, while AIController steers a separate hero: its frame callback handles
 * revival and waypoints and gives the agent a destination, and its physics step turns the agent's
 * wish into the hero's OuterInput. Both check the active input preset to decide what drives the
 * character. SpawnDespawn creates and destroys a followed character, and keeps the camera's target
 * and mode in step with it.
 */
#include "game/camera/demo/DemoCharacters.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/Overlay.h"
#include "game/camera/CameraManager.h"
#include "game/camera/demo/DemoDisplays.h"
#include "game/camera/utils/CameraMath.h"
#include "game/core/Layers.h"
#include "game/input/InputManager.h"
#include "game/npc/EntityManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {
namespace {

constexpr float StickReach = 10;  ///< Metres, like the next two.
constexpr float EnemyPickRadius = 2;
constexpr float LookDistance = 100;
constexpr float StickDeadZone = 0.1f;
constexpr Vec2 SpawnButtonSize{190, 32};  ///< Pixels.
constexpr float SpawnButtonMargin = 10;

bool Held(InputType slot) { return InputManager::Instance()->GetInput(slot, false); }
bool UsesPreset(InputPreset preset) { return InputManager::Instance()->InputPreset == preset; }

/// The move input as a direction along the ground, seen from the camera.
Vec3 StickDirection() {
    // Without the clamp, a diagonal input of (1, 1) would have length 1.41 and move the character
    // faster than a straight one.
    const Vec2 stick = ClampLength(InputManager::Instance()->GetInput(InputType::Move, Vec2(0)), 1);
    return Math::VectorXZ(hero_camera::View()->Right()) * stick.x +
           Math::VectorXZ(hero_camera::View()->Forward()) * stick.y;
}

std::optional<Vec3> NewWaypoint() {
    const Input& slot = InputManager::Instance()->GetInput(InputType::WaypointPos);
    return slot.Valid ? std::optional(std::get<Vec3>(slot.Value)) : std::nullopt;
}

}  // namespace

void DummyPlayer::OnFrame() {
    // WantedVelocity divides by the frame time, so a paused frame has to stop here.
    if (Time::Delta() <= 0) return;
    Node& body = *GetNode();
    const Vec3 velocity = WantedVelocity();
    body.Move(velocity * Time::Delta());
    if (const Ref<Animator> animator = body.Get<Animator>())
        animator->SetBool("Walk", Length(velocity) > StickDeadZone);
    // Aiming and first person face along the view, so the character can walk sideways or
    // backwards; otherwise it turns to where it walks.
    const Vec3 facing =
        Held(InputType::Aim) || UsesPreset(InputPreset::FPS) ? Flat(hero_camera::View()->Forward()) : velocity;
    // A near-zero vector gives no usable heading, so a character that stops keeps its last
    // rotation. At 720 degrees per second, a frame of 0.02 s turns it by at most 14.4 degrees.
    if (Length(facing) > StickDeadZone)
        body.SetRotation(RotateTowards(body.Rotation(), LookRotation(facing), TurnSpeed * Time::Delta()));
    // Aim wins when both inputs are held.
    if (UsesPreset(InputPreset::ThirdPerson))
        hero_camera::SetSubMode(Held(InputType::Aim) ? "Aim" : Held(InputType::Sprint) ? "Sprint" : "Default");
}

Vec3 DummyPlayer::WantedVelocity() {
    if (const auto point = NewWaypoint()) waypoint = point;
    // In these two the stick moves the camera.
    const Vec3 stick = UsesPreset(InputPreset::RTS) || UsesPreset(InputPreset::Orbit) ? Vec3(0) : StickDirection();
    // Pushing the stick cancels the walk to a waypoint, even one that was set in this same frame.
    if (Length(stick) > StickDeadZone) waypoint.reset();
    // Dividing by the frame time gives the speed that lands exactly on the point, and the clamp
    // limits it. With frames of 0.02 s, 3 m left would need 150 m/s and is cut to 5, while 0.05 m
    // left gives 2.5 m/s and ends on the spot without overshoot.
    if (waypoint) return ClampLength(Flat(*waypoint - GetNode()->Position()) / Time::Delta(), Speed);
    return stick * (Held(InputType::Sprint) ? SprintSpeed : Speed);
}

void SpawnDespawn::Spawn() {
    // One character at a time: a call while one exists does nothing.
    if (spawned) return;
    spawned = engine::Spawn(Character, Position, Quat{});
    CameraManager::Instance()->SetCameraTarget(spawned);
    CameraManager::Instance()->ResetCameraMode();
}

void SpawnDespawn::Despawn() {
    if (!spawned) return;
    // Has to be read before the node is destroyed. The rotation is not kept, as Spawn starts from
    // a default one.
    Position = spawned->Position();
    // The mode is taken away first, so that none is left following a destroyed node.
    CameraManager::Instance()->SetMode(Ref<CameraMode>());
    // The exchange also empties the member, which is what lets Spawn work again and turns the
    // button's caption back.
    Destroy(std::exchange(spawned, nullptr));
}

void SpawnDespawn::OnOverlay() {
    const Rect2 area{{SpawnButtonMargin, Platform::ScreenSize().y - SpawnButtonSize.y - SpawnButtonMargin},
                     SpawnButtonSize};
    if (Overlay::Button(area, spawned ? "Despawn" : "Spawn")) spawned ? Despawn() : Spawn();
}

// Waypoints are read here, as one that is valid for a single frame may see no physics step.
void AIController::OnFrame() {
    // The agent sits on this node, so it must stand where the hero stands for its paths to start
    // there.
    GetNode()->SetPosition(Body->GetNode()->Position());
    if (Body->Dead && Held(InputType::Reset)) {
        Body->Resurrect();
        hero_camera::Follow(Body->GetNode());
        hero_camera::ResetMode();
    }
    Body->useOuterInput = !Body->Remote && (UsesPreset(InputPreset::RPG) || UsesPreset(InputPreset::RTS) ||
                                            UsesPreset(InputPreset::Orbit));
    const Ref<NavAgent> agent = GetNode()->Get<NavAgent>();
    // Drops old orders, so that a hero who is revived or returns to these views does not set off
    // after a stale target.
    if (!Body->useOuterInput || Body->Dead) {
        enemy = nullptr;
        agent->ClearPath();
    } else if (const auto point = NewWaypoint()) {
        SetWaypoint(*point);
    } else if (UsesPreset(InputPreset::RPG) && Length(StickDirection()) > StickDeadZone) {
        enemy = nullptr;
        // Renewed each frame while the stick is held, which keeps the destination ahead of the
        // hero and lets it follow a turning camera.
        agent->SetDestination(GetNode()->Position() + StickDirection() * StickReach);
    }
}

void AIController::SetWaypoint(Vec3 point) {
    // The result replaces the former enemy even when it is empty, so a click on bare ground ends a
    // chase.
    enemy = EntityManager::Instance()->Find(point, EnemyPickRadius, tags::Player);
    GetNode()->Get<NavAgent>()->SetDestination(point);
    if (Marker) Marker->Project(enemy ? enemy->GetNode()->Position() : point, enemy ? colors::Red : colors::White);
}

void AIController::OnStep() {
    if (!Body->useOuterInput) return;
    const Ref<NavAgent> agent = GetNode()->Get<NavAgent>();
    if (enemy && enemy->Dead) enemy = nullptr;
    if (enemy && Distance(enemy->GetNode()->Position(), GetNode()->Position()) <= AttackDistance) {
        // Otherwise the rest of the path would still pull the hero on once the enemy is gone.
        agent->ClearPath();
        Body->OuterInput = AttackEnemy();
        return;
    }
    // The enemy may have moved since the last step.
    if (enemy) agent->SetDestination(enemy->GetNode()->Position());
    // Normalizing drops the agent's own speed: the hero gets a direction, and a forward input of 1
    // while there is somewhere to go.
    const Vec3 way = Normalized(Flat(agent->DesiredVelocity()));
    Body->OuterInput = {.camMove = way,
                        .inputMove = {0, Length(way), 0},
                        .lookPos = Body->AimPoint() + Body->GetNode()->Forward() * LookDistance,
                        .jump = Held(InputType::Jump)};
}

// Needs a non-null enemy, which OnStep has checked. The movement fields of the result stay at
// their defaults, so the hero stands while he strikes.
LocomotionInput AIController::AttackEnemy() {
    const Vec3 toEnemy = Math::VectorXZ(enemy->GetNode()->Position() - GetNode()->Position());
    Body->GetNode()->SetForward(toEnemy);
    const AttackState attack = Body->UpdateAttackState(true);
    if (attack.CanAttack) Body->Attack(enemy);
    return {.lookPos = Body->AimPoint() + toEnemy * LookDistance, .AttackState = attack};
}

}  // namespace game
