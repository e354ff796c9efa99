// The locomotion driver in the air: gliding and super-flight.

#include <cmath>
#include <utility>

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/frontend/InGameLogManager.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/sensors/WaterSensor.h"

using namespace engine;

namespace game {

namespace {
// Lifts the start of the ray off the surface the feet may be standing on.
constexpr float GlideProbeLift = 0.1f;  // Metres.
constexpr float FlightDrag = 1;
constexpr float SidewaysSpeedShare = 0.5f;  // Backward too.
constexpr float StickDeadZone = 0.1f;
constexpr float BoundsPull = 2;  // Per second: the share of the way out of the water, or down to the ceiling.
constexpr Vec3 UprightCapsuleCenter{0, 1, 0};
constexpr Vec3 ProneCapsuleCenter{0, 0.55f, 0};
constexpr LayerMask Buildings{layers::SimpleStaticObject, layers::ComplexStaticObject};

// Each axis is tested alone, so a stick at (0.08, 0.08) is at rest although its length exceeds the
// dead zone.
bool IsPushed(Vec3 stick) { return std::abs(stick.x) >= StickDeadZone || std::abs(stick.y) >= StickDeadZone; }
}  // namespace

bool AnimationController::EnoughHeightForGlide() const {
    const Ray down{GetNode()->Position() + axis::Up * GlideProbeLift, axis::Down};
    // A glide under way may go on at any height; the probe only decides whether one may start.
    // With a MinHeightForGlide of 5 the ground must be more than 4.9 metres below the feet, as the
    // ray starts 0.1 above them.
    return gliding || !Physics::Raycast(down, MinHeightForGlide, {advancedSettings.GroundLayerMask, false});
}

void AnimationController::SetGliding(bool on) {
    // The camera changes only when the glide begins or ends, whereas the velocity below is set on
    // every call with on.
    if (on != gliding) {
        gliding = flyCameraEnabled = on;
        if (on) {
            hero_camera::UseFlyMode(false);
        } else {
            hero_camera::ResetMode();
        }
    }
    // The fall is capped and a rise is kept: with a GlideSinkSpeed of 3, a vertical speed of -12
    // becomes -3 and one of 2 stays 2.
    if (!on) return;
    const Vec3 along = Normalized(Flat(GetNode()->Forward())) * superheroAirSpeed;
    // Without the cape's hold a glide from a helicopter or a tower would end in a landing that nobody lives through.
    velocity = WithY(along + input.camMove * superheroFastAirSpeed, std::max(velocity.y, -GlideSinkSpeed));
}

void AnimationController::StartStopSuperFly() {
    if (!UseSuperFly) return;
    const bool wanted = player->IsFlying();
    // The glide is ended before flight begins, as both set the velocity and the glide holds the
    // fly camera.
    if (wanted) SetGliding(false);
    // Everything below runs once per change, which SwitchButtonsState needs because it flips the
    // controls.
    if (wanted == superFlying) return;

    rbody->SetDrag(wanted ? FlightDrag : defaultDrag);
    SetFlightProtection(wanted);
    SwitchButtonsState();
    // Set before the events are raised, so that a listener reading it finds the new state.
    superFlying = wanted;
    if (wanted) {
        if (AnimOnGround) TellHowToClimb();
        return StartSuperFlyEvent.Raise();
    }
    StopSuperFlyEvent.Raise();
    StandUpright();
    SetCapsuleToVertical();
    collisionNormal = {};
    turnAnimMult = 1;
}

void AnimationController::TellHowToClimb() {
    // Near the ground the flight only skims along it, and there is no button to go up: the view leads.
    const auto feed = SceneInstance<InGameLogManager>::Get();
    if (std::exchange(toldHowToClimb, true) || !feed) return;
    feed->RegisterNewMessage(MessageType::Item, "Look up as you fly on to climb");
}

void AnimationController::SetFlightProtection(bool on) {
    const bool collisions = on && RDCollInvulOnFly;
    const bool explosions = on && RDExpInvulOnFly;
    // Compares with what this driver holds now, so the player is told only of changes. Turning an
    // option off in mid-flight still lets the landing give back what was taken.
    if (std::exchange(holdsCollisionProtection, collisions) != collisions) player->SetRDCollInvul(collisions);
    if (std::exchange(holdsExplosionProtection, explosions) != explosions) player->SetRDExpInvul(explosions);
}

void AnimationController::SwitchButtonsState() {
    // A switch within the cooldown is dropped, which can leave the controls out of step with the
    // flight; AutoResetButtonsState shows them again later.
    if (Time::Now() < flyInputsCDstart + FlyInputsCD) return;
    flyInputsCDstart = Time::Now();
    for (const Ref<Node>& control : FlyInputs) {
        if (control) control->SetActive(!control->ActiveSelf());
    }
}

void AnimationController::AutoResetButtonsState() {
    // The first control stands for the whole set: while it is shown there is nothing to restore.
    if (!FlyInputs[0] || FlyInputs[0]->ActiveSelf()) return;
    const auto arena = GameplayFlowManager::Instance();
    const bool dropping =
        arena && arena->PlayerRespawn == PlayerRespawnOptions::AirDrop && arena->DropShip && !arena->DropShip->Landed;
    // During an air drop the controls are hidden without regard to the cooldown. Otherwise they
    // come back once it has run out.
    if (!dropping && Time::Now() < flyInputsCDstart + FlyInputsCD) return;
    for (const Ref<Node>& control : FlyInputs) {
        if (control) control->SetActive(!dropping);
    }
}

void AnimationController::NoteFlightContact(const Contact& contact, Vec3 normal) {
    if (superFlying && contact.Other && Buildings.Has(contact.Other->GetNode()->Layer())) collisionNormal = normal;
}

void AnimationController::ResetCollisionNormal() {
    collisionNormal = {};
    // Makes SteerFlight count one more step as near a wall, even though the normal is already
    // gone.
    resetNearWalls = true;
}

void AnimationController::SetCapsuleToVertical() {
    if (!capsule || capsule->Along() == CapsuleCollider::Axis::Y) return;
    capsule->SetAlong(CapsuleCollider::Axis::Y);
    capsule->SetCenter(UprightCapsuleCenter);
}

void AnimationController::SetCapsuleToHorizontal() {
    if (!capsule) return;
    capsule->SetAlong(CapsuleCollider::Axis::Z);
    capsule->SetCenter(ProneCapsuleCenter);
}

Vec3 AnimationController::FlightTargetAngles(Vec3 lookDirection) const {
    Vec3 turn{};
    if (input.sprint) {
        // Sprinting changes only the pitch here. A look of (0, 1, 1) in the hero's axes gives -45
        // degrees, which is nose up.
        turn.x = -std::atan2(lookDirection.y, lookDirection.z);
    } else if (IsPushed(input.inputMove) || input.AttackState.Aim) {
        // Without a sprint only the yaw changes: a look of (1, 0, 1) is 45 degrees, of which a
        // TurnShare of 0.2 takes 9 in this step. With the stick at rest and no aim the hero keeps
        // his heading.
        turn.y = std::atan2(lookDirection.x, lookDirection.z);
    }
    return ToEuler(GetNode()->Rotation() * FromEuler(turn * RadToDeg * TurnShare()));
}

void AnimationController::KeepFlightInBounds() {
    const auto pullTo = [&](float height) {
        const Vec3 position = GetNode()->Position();
        // A soft pull: at a 0.02 second step it covers 4 percent of the gap, so a flyer half a
        // metre under water rises 2 centimetres in that step.
        GetNode()->SetPosition(WithY(position, Lerp(position.y, height, BoundsPull * Time::Delta())));
    };
    if (SurfaceSensor->InWater()) pullTo(SurfaceSensor->CurrWaterSurfaceHeight());
    if (GetNode()->Position().y > MaxHigh) pullTo(MaxHigh);
}

void AnimationController::SteerFlight(Vec3 lookDirection) {
    Node& self = *GetNode();
    rbody->SetUsesGravity(false);
    flyNearWalls = std::exchange(resetNearWalls, false) || collisionNormal != Vec3();
    // WriteMovement multiplies Turn by this, so the lean is mirrored beside a wall.
    turnAnimMult = flyNearWalls ? -1 : 1;

    Vec3 angles = FlightTargetAngles(lookDirection);
    Vec3 course = cameraTransform->Forward();
    const bool advancing = input.inputMove.y > 0;
    const bool nearSurface = AnimOnGround || SurfaceSensor->AboveWater() || SurfaceSensor->InWater();
    if (nearSurface) {
        angles.x = std::min(angles.x, MaxAngleNearTheGround);
        // A forward course may not lead down into the ground or water. It is not made longer
        // again: (0, -0.6, 0.8) becomes (0, 0, 0.8), so looking down slows the skim.
        if (advancing) course.y = std::max(course.y, 0.0f);
    }
    KeepFlightInBounds();
    // Only a course into the wall is bent. With a normal of (0, 0, -1), (0.6, 0, 0.8) becomes (1,
    // 0, 0), full speed along the wall. A zero normal gives a product of 0 and changes nothing.
    if (advancing && Dot(course, collisionNormal) < 0) course = Normalized(ProjectOnPlane(course, collisionNormal));

    Vec3 flight;
    if (input.sprint) {
        if (!flyNearWalls) self.SetEuler({angles.x, angles.y, 0});
        SetCapsuleToHorizontal();
        // Near a surface the levelled course leads, as the body's own forward may still point
        // downward.
        flight = (nearSurface ? course : self.Forward()) * forwardAmount * SuperFlyDefaultSprintSpeed;
    } else {
        // Pitch and roll are zero in the goal, so a hero coming out of a sprint gradually stands
        // up in the air.
        self.SetRotation(Slerp(self.Rotation(), FromEuler(0, angles.y, 0), Time::Delta() * FlyRotationLerpMult));
        SetCapsuleToVertical();
        const float along = forwardAmount * (input.inputMove.y < 0 ? SidewaysSpeedShare : 1);
        flight = (course * along + cameraTransform->Right() * strafeAmount * SidewaysSpeedShare) * SuperFlyDefaultSpeed;
    }
    const bool pushed = IsPushed(input.inputMove);
    // With the stick at rest the body coasts on its present velocity and FlightDrag slows it. This
    // local hides the field of the same name, which flight leaves alone.
    const Vec3 velocity = pushed ? flight * flySpeedMultiplier : rbody->Velocity();
    const Vec3 held = HeldWithinReach(velocity);
    if (pushed || held != velocity) rbody->SetVelocity(held);
}

/// At the reach a flyer stops going further out, and slides along it as he would along a wall.
Vec3 AnimationController::HeldWithinReach(Vec3 velocity) {
    // A MaxReach of zero or less means no limit.
    if (MaxReach <= 0) return velocity;
    Vec3 position = GetNode()->Position();
    for (const int axis : {0, 2}) {
        if (std::abs(position[axis]) < MaxReach) continue;
        position[axis] = std::copysign(MaxReach, position[axis]);
        // Only the outward part is removed: at x = -500 a speed of -10 becomes 0, while one of 3
        // leads back in and stays.
        if (velocity[axis] * position[axis] > 0) velocity[axis] = 0;
    }
    if (position != GetNode()->Position()) GetNode()->SetPosition(position);
    return velocity;
}

}  // namespace game
