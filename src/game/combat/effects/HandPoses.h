#pragma once

#include "engine/scene/Component.h"

namespace game {

class ElectroCharging;

/// On an animator's node: puts the left hand on the gun that is held.
class LeftHandIKHandler : public engine::Component {
public:
    float ikWeightHand = 1;
    float ikWeightElbow = 1;
    bool DoIKAnimation = false;
    engine::Ref<engine::Node> leftIKHandTarget;
    engine::Ref<engine::Node> leftIKHandHint;

    void OnPoseGoals() override;
};

/// The hero's, which holds the gun only while aiming.
class ShootinIKHandler : public LeftHandIKHandler {
public:
    void OnPoseGoals() override;
};

/// The preview room's.
class PreviewIKHandler : public LeftHandIKHandler {
public:
    void EnableIK() { DoIKAnimation = true; }
    void DisableIK() { DoIKAnimation = false; }
};

/// The place on a gun where the left hand goes.
class LeftHandGrip : public engine::Component {
public:
    engine::Ref<engine::Node> LeftHandHintOnWeapon;  ///< Where the elbow leans.

    void OnDisable() override;
    void OnFrame() override;

protected:
    virtual engine::Ref<LeftHandIKHandler> FindHandler() const = 0;

private:
    engine::Ref<LeftHandIKHandler> handler;
};

/// The grip for the hero. It does nothing on a gun that someone else holds.
class IKPointOnGun : public LeftHandGrip {
protected:
    engine::Ref<LeftHandIKHandler> FindHandler() const override;
};

/// The grip for the preview room.
class PreviewHandTarget : public LeftHandGrip {
protected:
    engine::Ref<LeftHandIKHandler> FindHandler() const override;
};

/// On the hero's animator node: reaches both hands out to the appliance being drained.
class ChargingIKHandler : public engine::Component {
public:
    engine::Ref<ElectroCharging> ElectroChargingScript;
    engine::Ref<engine::Node> leftIKHandTarget;
    engine::Ref<engine::Node> rightIKHandTarget;
    float IKWeightHand = 1;

    void OnPoseGoals() override;
};

}  // namespace game
