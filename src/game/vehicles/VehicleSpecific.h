#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/vehicles/VehicleList.h"

namespace game {

/// The pooled, detailed model of a vehicle, attached while it is driven or a door is open. Its template also holds the
/// model's sizes and what the traffic's drivers need to know.
class VehicleSpecific : public engine::Component {
public:
    VehicleList Name = VehicleList::None;
    engine::Ref<engine::Node> Skeleton;  ///< The seated pose, with "metarig/hips" below it.
    engine::Ref<engine::Node> SkeletonDead;
    engine::Vec3 DriverStatusPosition{};  ///< The local pose of an NPC driver's hit-box.
    engine::Vec3 DriverStatusRotation{};
    engine::Ref<engine::Node> PlayerOnlySkeleton;  ///< These two replace the above for the hero.
    engine::Ref<engine::Node> PlayerOnlyDeadSkeleton;
    engine::Vec3 PlayerDriverStatusPosition{};
    engine::Vec3 PlayerDriverStatusRotation{};
    bool ShowDriverStatusesPoint = false;  ///< Marks the two seats with debug lines.
    float MaxLength = 3;                   ///< Metres.
    float MaxHeight = 2;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3;  ///< Seconds.
    engine::Vec3 ArrowPosOffset{};         ///< Where the target arrow hovers.

    // For the traffic's drivers
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50;
    int SteerMaxAngle = 60;  ///< Degrees.

    engine::Ref<engine::Node> PlayerSkeleton() const { return PlayerOnlySkeleton ? PlayerOnlySkeleton : Skeleton; }
    engine::Ref<engine::Node> PlayerDeadSkeleton() const {
        return PlayerOnlyDeadSkeleton ? PlayerOnlyDeadSkeleton : SkeletonDead;
    }

    void OnFrame() override;
};

}  // namespace game
