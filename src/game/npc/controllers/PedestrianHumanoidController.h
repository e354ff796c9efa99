#pragma once

#include "game/core/SlowUpdateProc.h"
#include "game/npc/controllers/SimpleHumanoidController.h"
#include "game/vehicles/traffic/RoadPoint.h"

namespace game {

/// Walks the sidewalks from point to point, and turns back when the way stays blocked. One taken up off the sidewalk,
/// as after running off or being knocked down in the road, first goes back to the nearest stretch of it by a way that
/// no vehicle stands across.
class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    /// Metres from the viewer within which he picks his way at random at a corner; out beyond it he turns toward the
    /// viewer where he can, so that the few whom the traffic's caps allow walk the streets about him.
    float WanderRange = 40;

    /// Lanes count from 1.
    void InitPedestrianPath(engine::Ref<RoadPoint> fromPoint, engine::Ref<RoadPoint> toPoint, int line);

    void Init(engine::Ref<BaseNPC> controlledNPC) override;
    void DeInit() override;
    void OnCreate() override;
    void OnStep() override;

private:
    void RecalcMovePoint();
    void TakeNextLink();
    /// Heads for the nearest point of the lane that he can walk to straight, if he is off it, and tells whether he
    /// does.
    bool RejoinSidewalk();
    void SlowUpdate();

    SlowUpdateProc slowUpdateProc;
    engine::Ref<RoadPoint> currentFromPoint;
    engine::Ref<RoadPoint> currentToPoint;
    int currentLine = 1;
    float stayingTime = 0;
    bool rejoining = false;  ///< The move point is where he gets back onto the lane.
};

}  // namespace game
