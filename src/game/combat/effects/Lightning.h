#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class RangedWeapon;

/// Pins both ends of a bolt to points in the world.
void StretchBolt(engine::BoltRenderer& bolt, engine::Vec3 from, engine::Vec3 to);
/// The same with a start that follows a node.
void StretchBolt(engine::BoltRenderer& bolt, engine::Ref<engine::Node> from, engine::Vec3 to);

/// The sound and the main bolt of the electric gun on its node.
class LightningBoltTracer : public engine::Component {
public:
    engine::Ref<engine::BoltRenderer> LightningBolt;
    engine::Ref<engine::AudioSource> AudioSource;
    bool ManualMod = true;  ///< The bolt flashes once for each shot instead of staying lit.

    void ShootLaser();
    void BoltFromMuzzle(engine::Ref<engine::Node> currMuzzle);
    void PlaySound();

    void OnCreate() override;

private:
    engine::Ref<RangedWeapon> currentRangedWeapon;
};

/// A chain of bolts between two nodes, bent away from a third.
class LightningBoltArc : public engine::Component {
public:
    engine::Ref<engine::Node> LightningBoltPrefab;
    engine::Ref<engine::Node> StartObject;
    engine::Ref<engine::Node> EndObject;
    engine::Ref<engine::Node> OuterCenterObject;
    float Radius = 0;  ///< Metres by which its middle bulges.
    int LightningBoltsNumber = 0;

    /// Makes or destroys bolts until there are as many as wanted.
    void RecalculateBoltsNumber();

    void OnStart() override { RecalculateBoltsNumber(); }
    void OnStep() override;

private:
    std::vector<engine::Ref<engine::BoltRenderer>> lightningBolts;
};

/// Bolts in front of the camera that flash together.
class LightningCameraEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::BoltRenderer>> Bolts;

    void Trigger();

    void OnStart() override;
};

/// Notes whether, and when last, a sprint was being traced.
class LightningSprintTracer : public engine::Component {
public:
    void ActivateTracer() { isWorking = true; }
    void DeactivcateTracer() { isWorking = false; }
    void UpdatePos();

    bool IsWorking() const { return isWorking; }
    float LastUpdatePosTime() const { return lastUpdatePosTime; }

private:
    bool isWorking = false;
    float lastUpdatePosTime = 0;
};

}  // namespace game
