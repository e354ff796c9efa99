#include "game/camera/modes/ThirdPersonCameraMode.h"

#include <array>

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/input/InputManager.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float LongestFrameTravel = 5;  ///< Metres; more is a teleport.
constexpr float SwingPerMetre = 0.2f;    ///< Radians.
constexpr float StandingSpeed = 0.1f;
constexpr float ReturnedWithin = 0.1f;  ///< Radians.
constexpr float ReturnRate = 10;        ///< Per second.
/// Running along a wall that the view faces, it swings round behind him this many times as fast, so that it leaves
/// the wall within about a second.
constexpr float WallSwingBoost = 2.5f;
constexpr float WallAhead = 4;        ///< Metres from his head.
constexpr float BehindWithin = 0.1f;  ///< The sideways share of his run.
/// Pressed in to less than this share of the distance it wants, it looks for room to either side,
constexpr float SqueezedWithin = 0.7f;
/// every this many radians round to either side, as far as straight ahead of him: the way out of a narrow gap, seen
/// from its mouth, is a slit of some 25 degrees.
constexpr float RoomProbeStep = 10 * DegToRad;
constexpr int RoomProbes = 18;
constexpr float RoomGirth = 0.3f;     ///< Metres about the line to the camera that the search keeps clear.
constexpr float MoreRoom = 0.5f;      ///< It turns toward the nearest bearing with room, or toward metres more of it,
constexpr float RoomTurnRate = 1.5f;  ///< at up to these radians a second.
constexpr float RoomSearchPeriod = 0.05f;  ///< Seconds between searches.
/// Metres: pressed in nearer than this, it would look nearly straight down on him, so it turns aside even with open
/// ground before him.
constexpr float HemmedInWithin = 0.8f;
/// Share of the way to level that a view which stays where it is left closes in a second, when it starts.
constexpr float LevelRate = 4;
constexpr float LevelWithin = 0.5f * DegToRad;
/// Radians between two framings' resting pitches past which a view left where the first put it moves to the second,
/// as from lying, 15 degrees steeper than standing,
constexpr float Reframing = 12 * DegToRad;
constexpr float ReframedWithin = 2 * DegToRad;  ///< and how near that rest it must be.

}  // namespace

void ThirdPersonCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (FollowsRigidly()) targetPos = targetFilter.GetValue();
}

void ThirdPersonCameraMode::OnActivate() {
    ChaseCameraMode::OnActivate();
    entered = true;
}

void ThirdPersonCameraMode::PlaceCamera() {
    if (input->GetInput(InputType::Rotate).Valid) {
        RotateCamera(input->GetInput(InputType::Rotate, Vec2(0)));
        hasRotated |= rotationInput;
    }
    RestAfterTiltedTurns();
    UpdateFollow();
    UpdateDistance();
    TurnTowardRoom();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::UpdateFollow() {
    const Vec3 travel = Flat(DrawnTargetPos() - lastTargetPos);
    targetVelocity = std::min(Length(travel), LongestFrameTravel) / Time::Delta();
    // The swing goes by where the hero runs as seen from here, so that it dies away once the camera is behind him;
    // the stick alone may hold a sideways share for good when keys keep a heading. A run toward the camera takes the
    // stick's share instead, or the least drift to one side would swing it round.
    const Vec2 stick = input->GetInput(InputType::Move, Vec2(0));
    if (stick == Vec2(0) || Length(travel) <= StandingSpeed * Time::Delta()) {
        swingsOffAWall = false;
        return;
    }
    const Vec3 way = Normalized(travel);
    const bool towardView = Dot(way, Flat(CameraNode().Forward())) < 0;
    const float sideways = towardView ? Normalized(stick).x : Dot(way, Normalized(Flat(CameraNode().Right())));
    // Once it has started to come off a wall that it faced, it keeps the pace until it is behind him.
    if (towardView || std::abs(sideways) < BehindWithin)
        swingsOffAWall = false;
    else if (!swingsOffAWall)
        swingsOffAWall = FacesAWall();
    view.Yaw += Clamp01(rotationInputTimeout) * SwingPerMetre * targetVelocity * config->GetFloat("FollowCoef") *
                sideways * (swingsOffAWall ? WallSwingBoost : 1) * Time::Delta();
}

bool ThirdPersonCameraMode::FacesAWall() const {
    const Vec3 ahead = Flat(CameraNode().Forward());
    if (!collision || LengthSquared(ahead) <= SmallestFloat) return false;
    const auto hits = Physics::RaycastAll({GetTargetHeadPos(), ahead}, WallAhead, {LayerMask::Castable(), false});
    return std::ranges::any_of(hits, [&](const RayHit& hit) {
        return collision->GetCollisionClass(*hit.Shape) == ViewCollision::CollisionClass::Collision;
    });
}

void ThirdPersonCameraMode::TurnTowardRoom() {
    // Sub-modes that leave the view where the player puts it, as for aiming or climbing, do not swing either.
    const float wanted = WantedDistance();
    if (!collision || wanted <= 0 || config->GetFloat("FollowCoef") <= 0) return;
    const float squeeze = 1 - targetDistance / wanted;
    if (squeeze < 1 - SqueezedWithin) {
        roomTurn = {0, 0};
        sinceRoomSearch = RoomSearchPeriod;
        return;
    }
    // The search casts up to a few dozen balls. It looks again every frame, but where it found no room anywhere, as in
    // a pocket, only now and then.
    if (!roomTurn.Nowhere || (sinceRoomSearch += Time::Delta()) >= RoomSearchPeriod) {
        sinceRoomSearch = 0;
        roomTurn = WayToRoom();
    }
    // It stops on the first bearing with room rather than pass over a narrow one.
    const float step = std::min(Clamp01(rotationInputTimeout) * squeeze * RoomTurnRate * Time::Delta(), roomTurn.Reach);
    view.Yaw += roomTurn.Way * step;
    roomTurn.Reach -= step;
}

ThirdPersonCameraMode::RoomTurn ThirdPersonCameraMode::WayToRoom() {
    const float enough = SqueezedWithin * WantedDistance();
    // Room where it looks now: the distance has only to catch up.
    if (RoomBehind(view) >= enough) return {0, 0};
    // For either way round, left and then right: the least turn that frees the view, and the most room.
    constexpr int Nowhere = RoomProbes + 1;
    std::array<int, 2> freeAt{Nowhere, Nowhere};
    std::array<float, 2> most{0, 0};
    for (int probe = 1; probe <= RoomProbes; ++probe) {
        for (const int side : {0, 1}) {
            if (freeAt[side] != Nowhere) continue;
            const float room = RoomBehind({view.Yaw + (side ? 1.0f : -1.0f) * probe * RoomProbeStep, view.Pitch});
            most[side] = std::max(most[side], room);
            if (room >= enough) freeAt[side] = probe;
        }
        if (freeAt[0] != Nowhere && freeAt[1] != Nowhere) break;
    }
    const auto toward = [&](float way) {
        const int probes = freeAt[way > 0];
        return RoomTurn{way, probes == Nowhere ? Infinity : probes * RoomProbeStep};
    };
    // Once on its way round, it keeps on while there is room that way, or more of it: the probes turn with the view.
    if (const float way = roomTurn.Way;
        way != 0 && (freeAt[way > 0] != Nowhere || most[way > 0] >= targetDistance + MoreRoom))
        return toward(way);
    const bool leftFrees = freeAt[0] != Nowhere;
    const bool rightFrees = freeAt[1] != Nowhere;
    if (!leftFrees && !rightFrees) {
        // No room anywhere, as in a pocket: toward the most, if that is worth the turn, else it stays lifted over him.
        return std::abs(most[1] - most[0]) >= MoreRoom ? toward(Sign(most[1] - most[0])) : RoomTurn{0, 0, true};
    }
    if (leftFrees != rightFrees) return toward(rightFrees ? 1 : -1);
    if (freeAt[0] != freeAt[1]) return toward(freeAt[1] < freeAt[0] ? 1 : -1);
    // Both ways open alike, as facing straight across a narrow gap or with a hull at his back: one of them, rather than
    // the wall before him, or the top of his head, from straight above. With open ground before him and some room
    // behind, the view looks on over him.
    return FacesAWall() || targetDistance < HemmedInWithin ? toward(1) : RoomTurn{0, 0};
}

void ThirdPersonCameraMode::RestAfterTiltedTurns() {
    // Pressed in, as in a pocket between walls, the camera looks down beyond the view to keep him in sight, and a
    // player who turns it there turns what he sees: to look out level, he turned the view itself far up. As the tilt
    // goes with the room, it is handed to the view, down to its rest, so that what he sees stays; and once it is gone,
    // the view comes back to its rest however he turned it, rather than look up from low behind him, or down from
    // high over him, for as long as the slow return takes.
    const float now = Tilt();
    // Only views that follow a run: aiming and climbing keep the pitch that the player gives them.
    const bool returns =
        (!config->IsBool("AutoReset") || config->GetBool("AutoReset")) && config->GetFloat("FollowCoef") > 0;
    turnedWhileTilted = returns && (turnedWhileTilted || (rotationInput && now > 0));
    if (turnedWhileTilted && now < lastTilt && view.Pitch > RestingPitch())
        view.Pitch = std::max(RestingPitch(), view.Pitch - (lastTilt - now) * DegToRad);
    if (turnedWhileTilted && now == 0 && !rotationInput) {
        turnedWhileTilted = false;
        levels = true;
    }
    lastTilt = now;
}

void ThirdPersonCameraMode::LevelOnEntry() {
    // Only on the way in from a view that returns by itself: a flyer who looked up and then speeds up climbs on.
    // And from a view framed much steeper or flatter, as under the chute, where it rested as that framing left it: a
    // hero who lands and stands would look down on his feet until he walks.
    const std::string& now = config->GetCurrentMode();
    if (now != subMode) {
        subMode = now;
        const bool stays = config->IsBool("AutoReset") && !config->GetBool("AutoReset");
        const bool stayedBefore = std::exchange(stayed, stays);
        const bool restedAsFramed = std::abs(view.Pitch - lastRestingPitch) < ReframedWithin;
        const bool reframed = std::abs(TargetRestingPitch() - lastRestingPitch) > Reframing;
        levels = (stays && !stayedBefore) || (restedAsFramed && reframed);
    }
    lastRestingPitch = RestingPitch();
    // Taken over from another view, as from a car, its pitch is that view's and not one the player chose here. Where
    // straight behind him has room, the first second puts it there; elsewhere, as between a car and the wall it was
    // backed into, it looked on steeply down over his head until he turned it.
    if (std::exchange(entered, false)) levels = true;
    if (rotationInput) levels = false;
    if (!levels) return;
    view.Pitch = Lerp(view.Pitch, RestingPitch(), Clamp01(LevelRate * Time::Delta()));
    // The framing itself blends over a while.
    levels = std::abs(view.Pitch - RestingPitch()) > LevelWithin || config->GetTransitionTime(now) < 1;
    if (!levels) view.Pitch = RestingPitch();
}

float ThirdPersonCameraMode::TargetRestingPitch() const {
    return -config->GetFloat(config->GetCurrentMode(), "DefaultYRotation") * DegToRad;
}

float ThirdPersonCameraMode::RoomBehind(Bearing bearing) const {
    // Swept with the girth and less the clearance that the collision keeps, so that a bearing with room is one where
    // the camera may indeed stand back that far.
    const float wanted = WantedDistance();
    const float clearance = collision->GetRaycastTolerance();
    const QueryFilter solids{LayerMask::Castable(), false};
    const auto isSolid = [&](const Collider& collider) {
        return collision->GetCollisionClass(collider) == ViewCollision::CollisionClass::Collision;
    };
    // Up against a wall already, as the collision does, it makes do with a line.
    const bool hemmed = std::ranges::any_of(Physics::OverlapSphere(cameraTarget, RoomGirth, solids),
                                            [&](const Ref<Collider>& collider) { return isSolid(*collider); });
    const Ray ray{cameraTarget, -Math::ToCartesian(bearing)};
    float room = wanted;
    for (const RayHit& hit : hemmed ? Physics::RaycastAll(ray, wanted + clearance, solids)
                                    : Physics::SphereCastAll(ray, RoomGirth, wanted + clearance, solids)) {
        if (isSolid(*hit.Shape)) room = std::min(room, hit.Distance - clearance);
    }
    // A cast that starts inside a solid, as with his head pressed into a hull, does not see it. Cast back from the far
    // end: a face met nearer him than anything the cast out found is where the line leaves a solid that it began in,
    // and a bearing that runs on through it for more than the girth has no room at all.
    if (hemmed) {
        const float reach = wanted + clearance;
        for (const RayHit& hit : Physics::RaycastAll({ray.PointAt(reach), -ray.Direction}, reach, solids)) {
            const float leaves = reach - hit.Distance;
            if (isSolid(*hit.Shape) && leaves > RoomGirth && leaves < room + clearance) return 0;
        }
    }
    return room;
}

void ThirdPersonCameraMode::UpdateYRotation() {
    LevelOnEntry();
    if (rotationInput || targetVelocity <= StandingSpeed) return;
    const float share =
        Clamp01(rotationInputTimeout) * Clamp01(targetVelocity * config->GetFloat("AutoYRotation") * Time::Delta());
    view.Pitch = Lerp(view.Pitch, RestingPitch(), share);
}

void ThirdPersonCameraMode::UpdateDir() {
    if (HoldsBehindTarget()) {
        // Straight behind him may be into a wall, as where he casts a power with his back to one: there the view that
        // he had stays, and the search for room goes on from it, rather than come in over his head. A hero sent back
        // toward the camera, as the view starts, would take it round with him as he turns and then run on away from
        // it, since held keys keep their heading; so the view stays for him too.
        const Bearing behind = BehindTarget();
        const bool runsBack = input->GetInput(InputType::Move, Vec2(0)).y < 0;
        if (!runsBack && (!collision || RoomBehind(behind) >= SqueezedWithin * WantedDistance())) view = behind;
    }
    Vec3 direction = Math::ToCartesian(view);
    if (AutoReset) UpdateAutoReset(direction);
    PutCamera(direction);
    lastTargetPos = DrawnTargetPos();
}

void ThirdPersonCameraMode::UpdateAutoReset(Vec3& direction) {
    // The pause is counted while he moves. A player who turns the view while the hero stands is looking for where to
    // go, as toward the arena's zone, and the keys then run him where it looks; coming back behind him by itself, it
    // sent him the way that he had faced. Standing, he keeps the pitch that the player chose, as well.
    const bool stands = targetVelocity <= StandingSpeed;
    resetTimeout = rotationInputTimeout < RecentRotation || stands ? AutoResetTimeout : resetTimeout - Time::Delta();
    // A view may stay where the player left it, as in flight, where the view is the course.
    const bool returns = !config->IsBool("AutoReset") || config->GetBool("AutoReset");
    if (resetTimeout >= 0 || !hasRotated || !returns) return;
    const Bearing goal = BehindTarget();
    if (std::abs(goal.Yaw - view.Yaw) < ReturnedWithin && std::abs(goal.Pitch - view.Pitch) < ReturnedWithin)
        hasRotated = false;
    direction = Slerp(direction, Math::ToCartesian(goal), Time::Delta() * AutoResetSpeed * ReturnRate);
}

void ThirdPersonCameraMode::UpdateAutoAim() {
    const Ref<TargetManager> targeting = TargetManager::Instance();
    if (!targeting || !targeting->UseAutoAim) return;
    const Ref<Node> enemy = targeting->AutoAimTarget;
    if (enemy && !enemy->ActiveInScene()) return;

    const bool aims = enemy && input->GetInput(InputType::Aim, false);
    if (currentAutoAimPerformed) {
        currentAutoAimPerformed = aims;
        if (!aims) currentAutoAimDuration = 0;
    } else if (aims) {
        // Not normalised: the farther the enemy, the quicker the turn.
        const Vec3 toEnemy = enemy->Position() + targeting->TargetLocalOffset() - CameraNode().Position();
        CameraNode().SetForward(Lerp(CameraNode().Forward(), toEnemy, AutoAimSensitivity * Time::Delta()));
        currentAutoAimDuration += Time::Delta();
        currentAutoAimPerformed = currentAutoAimDuration >= AutoAimDuration;
    }
}

}  // namespace game
