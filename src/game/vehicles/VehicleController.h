#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/camera/CameraModeType.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class DrivableVehicle;
class Player;

/// The pooled logic by which the hero drives one kind of vehicle. It hangs under the vehicle while in use.
class VehicleController : public engine::Component {
public:
    using Callback = std::function<void()>;

    game::CameraModeType CameraModeType = game::CameraModeType::ThirdPersonVehicle;
    std::string ConfigName = "Default";  ///< The camera's sub-mode.
    game::VehicleType VehicleType = game::VehicleType::Car;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    engine::Ref<engine::AudioSource> BrakeAudioSource;

    bool IsInitialized = false;
    engine::Ref<engine::RigidBody> MainRigidbody;
    engine::Ref<game::DrivableVehicle> DrivableVehicle;
    engine::Ref<game::VehicleSpecific> VehicleSpecific;

    virtual game::VehicleType GetVehicleType() const { return VehicleType; }
    virtual void Init(engine::Ref<game::DrivableVehicle> drivableVehicle);
    /// Stops driving at once, and calls back when it has let go of the vehicle, which a closing door may delay.
    virtual void DeInit(Callback callbackAfterDeInit);
    /// Lets go now if that is still to come.
    void FinishDeInit();

    /// The vehicle's share of the hero's getting in.
    virtual void Animate(engine::Ref<game::DrivableVehicle> /*drivableVehicle*/) {}
    virtual bool EnabledToExit() const { return true; }
    virtual void StopVehicle(bool /*inMoment*/) {}
    virtual void Particles(const engine::Contact&) {}
    /// Throws the rider off.
    virtual void DropFrom() {}

    bool EngineEnabled() const { return engineEnabled; }
    virtual void EnableEngine() { engineEnabled = true; }
    virtual void DisableEngine() { engineEnabled = false; }

    void OnStep() override;

protected:
    /// Whether the hero gets his breath back in the seat; pedalling takes it.
    virtual bool RiderRests() const { return true; }
    virtual void Drowning() { DisableEngine(); }
    virtual void SetCameraFollowTarget(engine::Ref<game::DrivableVehicle> drivableVehicle);
    void DeInitAfter(float delay, Callback callbackAfterDeInit);
    /// Kilometres per hour, with the hero's skill.
    float TopSpeed() const;
    /// The factor on its acceleration, with the hero's skill.
    float Pull() const;
    /// Gives the body back the centre of mass that it came with, and its natural inertia.
    void RestoreMassDistribution() const;
    void StopEngineSound() const;

    engine::Ref<Player> player;

private:
    /// Puts a car or a tank that has come to rest on its roof or side back on its wheels or tracks after a moment.
    void RightIfOverturned();

    Callback deInitAction;
    float overturnedTime = 0;  ///< Seconds at rest on its roof or side.
    engine::Vec3 primordialCenterOfMass{};
    bool engineEnabled = true;
};

}  // namespace game
