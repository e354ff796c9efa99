#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace game {

/// A trigger on a two-wheeler that throws the hero off when it runs into something. It must not touch the ground.
class BikeTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

/// A vehicle that throws its rider off.
class TwoWheeler : public DrivableVehicle {
public:
    engine::Ref<engine::Node> DriverStatPoint;
    engine::Ref<game::BikeTrigger> BikeTrigger;

    engine::Ref<engine::Animator> animator() const;

    void Drive(engine::Ref<Player> driver) override;
    void GetOut() override;
};

/// The wheels of a two-wheeler as its controller works them. The front one is its first steering wheel.
struct WheelPair {
    engine::Ref<engine::SprungWheel> Front;
    engine::Ref<engine::SprungWheel> Rear;

    /// Kilometres per hour below which pulling back reverses instead of braking.
    static constexpr float StandingSpeed = 0.1f * KmhPerMetrePerSecond;

    /// Also readies the body for being ridden: heavy, steady, and unable to roll.
    static WheelPair Mount(const DrivableVehicle& vehicle);

    bool AnyGrounded() const;
    /// Drags a little without throttle, brakes against forward motion, and tells whether it does the latter.
    bool Brake(float motorInput, bool reversing, float brakeTorque) const;
    /// The rear wheel's torque in reverse, which ends at a walking pace.
    void Reverse(float torque, float speed) const;
    void Park(float brakeTorque) const;
};

class DrivableBike : public TwoWheeler {
public:
    engine::Ref<engine::Node> metarig;  ///< The rig that its animator pedals.

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }

    /// Neither damage nor sound.
    void OnContactBegin(const engine::Contact& contact) override;
};

class DrivableMotorcycle : public TwoWheeler {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool IsAbleToEnter() const override { return !IsSunk(); }
    /// True only when both sides are blocked.
    bool IsDoorBlockedOffset(engine::LayerMask blockedLayerMask, engine::Ref<engine::Node> driver, engine::Vec3& offset,
                             bool horizontalCheckOnly = true) const override;
    void Drive(engine::Ref<Player> driver) override;
    void SetDummyDriver(engine::Ref<game::DummyDriver> driver) override;
    void OnDriverStatusDamageEvent(float damage, engine::Ref<HitEntity> owner) override;

    void StopVehicle() override;
    void SteerStabilization(float steer) override;
    void ConstraintsSetup(bool isIn) override;

    void DeInit() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    void DropRider(engine::Ref<HitEntity> disturber, engine::Vec3 direction);
    void LetFall();
};

}  // namespace game
