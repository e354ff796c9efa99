#pragma once

#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "game/npc/controllers/BaseControllerNPC.h"

namespace game {

class HitEntity;

/// A trigger in front of a walking NPC.
class DummyNPCSensor : public engine::Component {
public:
    /// Nothing has been in it for a second.
    bool CanMove() const { return counter <= 0; }

    void OnFrame() override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;

private:
    float counter = 0;
};

/// Walks to a point and stands there, until it is hit.
class SimpleHumanoidController : public BaseControllerNPC {
public:
    bool DebugLog_SimpleHumanoidController = false;
    float StoppingDistance = 1;  ///< Metres.
    float RotateSpeed = 1;       ///< About-turns per second.
    engine::Ref<DummyNPCSensor> ObstacleSensor;

    engine::Vec3 MovePoint{};

    bool IsMoving() const { return isMoving; }
    void SetMovePoint(engine::Vec3 newPoint) { MovePoint = newPoint; }
    void BecomeSmartOnHit(engine::Ref<HitEntity> disturber);

    void Init(engine::Ref<BaseNPC> controlledNPC) override;
    void DeInit() override;
    void OnFrame() override;

protected:
    bool HasArrived() const;
    bool WayIsClear() const;

private:
    engine::ParameterKey walk{"Walk"};
    bool isMoving = false;
};

}  // namespace game
