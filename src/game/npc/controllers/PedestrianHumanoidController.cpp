#include "game/npc/controllers/PedestrianHumanoidController.h"

#include <utility>

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/traffic/TrafficManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float SlowUpdatePeriod = 0.5f;
constexpr float StayTimeout = 4;
}  // namespace

void PedestrianHumanoidController::OnCreate() {
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void PedestrianHumanoidController::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

void PedestrianHumanoidController::Init(Ref<BaseNPC> controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    const auto traffic = SceneInstance<TrafficManager>::Get();
    if (currentFromPoint || !traffic) return;
    const auto nearest = traffic->FindClosestPedestrianPoint(controlledNPC->GetNode()->Position());
    if (nearest)
        InitPedestrianPath(nearest, traffic->BestDestinationPoint(nearest), Random().Int(1, nearest->LineCount + 1));
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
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
}

void PedestrianHumanoidController::SlowUpdate() {
    if (!currentFromPoint || !currentToPoint) return;
    if (HasArrived() && WayIsClear()) {
        TrafficManager::Instance()->GetNextRoute(currentFromPoint, currentToPoint, currentLine);
        RecalcMovePoint();
    }
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    stayingTime = IsMoving() ? 0 : stayingTime + slowUpdateProc.DeltaTime();
}

}  // namespace game
