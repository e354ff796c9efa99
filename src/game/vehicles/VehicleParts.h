#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class DrivableVehicle;

/// Marks the box collider that gives a vehicle's outline.
class VehicleSource : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> SourceCollider() const;
    engine::Ref<DrivableVehicle> RootVehicle() const;
};

struct VehicleSound : engine::Component {
    engine::AudioClipPtr GearShiftSound;
    std::vector<engine::AudioClipPtr> EngineSounds;  ///< By gear.
};

/// On a vehicle's root: the wheels that steer.
struct SteeringWheels : engine::Component {
    std::vector<engine::Ref<engine::SprungWheel>> Wheels;
};

/// Passes on the contacts of a part with a body of its own, such as a turret.
class OnCollisionEnterRerouting : public engine::Component {
public:
    engine::Ref<DrivableVehicle> Reciever;

    void OnContactBegin(const engine::Contact& contact) override;
};

/// Keeps a wheel's model on its hub. It also lets a wheel in the air reach out for the ground.
class SimpleWheelController : public engine::Component {
public:
    engine::Ref<engine::SprungWheel> Wheel;  ///< Its own node's when empty.
    engine::Ref<engine::Node> WheelModel;    ///< The first child when empty.
    engine::Ref<engine::Node>
        WheelPoint;  ///< A bike's wheel takes only its height from the hub, and the rest from here.
    bool IsBikeWheel = false;

    void ResetWheelCollider();

    void OnCreate() override;
    void OnStep() override;
    void OnFrame() override;

private:
    void AdjustRadius();

    SlowUpdateProc slowUpdateProc;
    float startWheelRadius = 0;
};

}  // namespace game
