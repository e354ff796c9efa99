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

/// Walks to a point and stands there, until it is hit. One who stands at his point far from the viewer holds
/// still, his pose as it was, and feels nothing in front of him, so that a street full of people standing about
/// costs little; whatever moves or provokes him brings him back to life.
class SimpleHumanoidController : public BaseControllerNPC {
public:
    bool DebugLog_SimpleHumanoidController = false;
    float StoppingDistance = 1;  ///< Metres.
    float RotateSpeed = 1;       ///< About-turns per second.
    /// Metres along the ground from the viewer beyond which one standing at his point holds still; he moves again
    /// within `StillRange` less `StillMargin`.
    float StillRange = 28;
    float StillMargin = 4;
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
    /// Stills him, or brings him back, by how far the viewer is while he stands.
    void HoldStillWhenFar(bool standing);
    void SetStill(bool value);

    engine::ParameterKey walk{"Walk"};
    bool isMoving = false;
    bool still = false;
    float animatedFor = 0;  ///< Seconds since he was taken or last came back, in which he is never stilled.
    float untilLook = 0;    ///< Seconds to the next look at how far the viewer is.
};

}  // namespace game
