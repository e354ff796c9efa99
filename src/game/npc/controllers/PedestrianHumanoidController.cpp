#include "game/npc/controllers/PedestrianHumanoidController.h"

#include <utility>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/core/Layers.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/traffic/TrafficManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float SlowUpdatePeriod = 0.5f;
constexpr float StayTimeout = 4;
// Getting back onto the sidewalk
constexpr float OnTheLane = 1;       // Metres off the lane within which he walks on as he is.
constexpr float RejoinStep = 2.5f;   // Metres along the lane between two points that he tries.
constexpr int RejoinTries = 5;       // Each way along the lane.
constexpr float FeltHeight = 0.9f;   // Metres above his feet of what he must get past.
constexpr float BodyRadius = 0.35f;  // Metres.
const LayerMask InTheWay{layers::BigDynamic, layers::SimpleStaticObject, layers::ComplexStaticObject};

Vec3 NearestOnLane(const Lane& lane, Vec3 position) {
    const Vec3 along = Flat(lane.End - lane.Start);
    const float length = LengthSquared(along);
    const float share = length > 0 ? Clamp(Dot(Flat(position - lane.Start), along) / length, 0, 1) : 0;
    return lane.Start + (lane.End - lane.Start) * share;
}

bool WalksStraightTo(Vec3 from, Vec3 to) {
    const Vec3 way = Flat(to - from);
    const float length = Length(way);
    return length <= 0 ||
           !Physics::SphereCast({from + axis::Up * FeltHeight, way}, BodyRadius, length, {InTheWay, false});
}
}  // namespace

void PedestrianHumanoidController::OnCreate() {
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void PedestrianHumanoidController::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

void PedestrianHumanoidController::Init(Ref<BaseNPC> controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    const auto traffic = SceneInstance<TrafficManager>::Get();
    if (currentFromPoint || !traffic) return;
    auto [from, to] = traffic->FindClosestSidewalk(controlledNPC->GetNode()->Position());
    if (!from) return;
    if (Random().Int(0, 2) == 1) std::swap(from, to);
    InitPedestrianPath(from, to, Random().Int(1, from->LineCount + 1));
    RejoinSidewalk();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    rejoining = false;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(Ref<RoadPoint> fromPoint, Ref<RoadPoint> toPoint, int line) {
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
    RecalcMovePoint();
}

void PedestrianHumanoidController::RecalcMovePoint() {
    if (currentFromPoint && currentToPoint)
        SetMovePoint(
            TrafficManager::Instance()->CalcTargetSidewalkPoint(currentFromPoint, currentToPoint, currentLine).End);
    stayingTime = 0;
    rejoining = false;
}

void PedestrianHumanoidController::TakeNextLink() {
    const auto sectors = SceneInstance<SectorManager>::Get();
    const Vec3 here = CurrentControlledNpc->GetNode()->Position();
    if (sectors && Distance(Flat(here), Flat(sectors->DynamicWorldCenter())) > WanderRange) {
        TrafficManager::GetNextRouteToward(currentFromPoint, currentToPoint, currentLine,
                                           sectors->DynamicWorldCenter());
    } else {
        TrafficManager::GetNextRoute(currentFromPoint, currentToPoint, currentLine);
    }
}

bool PedestrianHumanoidController::RejoinSidewalk() {
    const Lane lane =
        TrafficManager::Instance()->CalcTargetSidewalkPoint(currentFromPoint, currentToPoint, currentLine);
    const Vec3 here = CurrentControlledNpc->GetNode()->Position();
    const Vec3 nearest = NearestOnLane(lane, here);
    if (Length(Flat(nearest - here)) <= OnTheLane) return false;
    // The nearest point first, then others ever farther along the lane each way, ahead first: a car that stands
    // between him and the lane is soon got round at one of its ends.
    const Vec3 ahead = Normalized(Flat(lane.End - lane.Start));
    for (int step = 0; step <= 2 * RejoinTries; ++step) {
        const float along = RejoinStep * float((step + 1) / 2) * (step % 2 == 1 ? 1.0f : -1.0f);
        const Vec3 point = NearestOnLane(lane, nearest + ahead * along);
        if (step > 0 && Distance(point, nearest) < RejoinStep / 2) continue;  // Past an end of the lane.
        if (!WalksStraightTo(here, point)) continue;
        SetMovePoint(point);
        rejoining = true;
        stayingTime = 0;
        return true;
    }
    return false;
}

void PedestrianHumanoidController::SlowUpdate() {
    if (!currentFromPoint || !currentToPoint) return;
    if (rejoining) {
        // Back on the lane he walks on along it. Held up on the way, as by a car that has pulled up, he looks again,
        // and with no way clear walks the lane as it is.
        if (HasArrived() || (stayingTime > StayTimeout && !RejoinSidewalk())) RecalcMovePoint();
        stayingTime = IsMoving() ? 0 : stayingTime + slowUpdateProc.DeltaTime();
        return;
    }
    if (HasArrived() && WayIsClear()) {
        TakeNextLink();
        RecalcMovePoint();
    }
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    stayingTime = IsMoving() ? 0 : stayingTime + slowUpdateProc.DeltaTime();
}

}  // namespace game
