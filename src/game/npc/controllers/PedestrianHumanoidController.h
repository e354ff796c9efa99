#pragma once

#include "game/core/SlowUpdateProc.h"
#include "game/npc/controllers/SimpleHumanoidController.h"
#include "game/vehicles/traffic/RoadPoint.h"

namespace game {

/// Walks the sidewalks from point to point, and turns back when the way stays blocked.
class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    /// Lanes count from 1.
    void InitPedestrianPath(engine::Ref<RoadPoint> fromPoint, engine::Ref<RoadPoint> toPoint, int line);

    void Init(engine::Ref<BaseNPC> controlledNPC) override;
    void DeInit() override;
    void OnCreate() override;
    void OnStep() override;

private:
    void RecalcMovePoint();
    void SlowUpdate();

    SlowUpdateProc slowUpdateProc;
    engine::Ref<RoadPoint> currentFromPoint;
    engine::Ref<RoadPoint> currentToPoint;
    int currentLine = 1;
    float stayingTime = 0;
};

}  // namespace game
