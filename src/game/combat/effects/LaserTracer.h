#pragma once

#include "engine/scene/Component.h"

namespace game {

class RangedWeapon;

/// Draws each bullet of the gun on its node as a jagged beam.
class LaserTracer : public engine::Component {
public:
    engine::Ref<engine::Node> LaserPrefab;  ///< A template with a `LineRenderer`.
    float SegmentLength = 5;                ///< Metres between kinks.
    float LaserScatter = 0.2f;              ///< Metres that a kink may stray.
    float LifeTime = 0.5f;                  ///< Seconds.

    virtual void ShootLaser();
    /// Takes the line from its pool first if it is empty.
    void LineFromMuzzle(engine::Ref<engine::Node> currMuzzle, engine::Ref<engine::LineRenderer>& laser) const;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { ClearLines(); }

protected:
    virtual void ClearLines();

    engine::Ref<RangedWeapon> currentRangedWeapon;

private:
    void AttackEvent();

    engine::Ref<engine::LineRenderer> currentLaser;
    float lastLaserTime = 0;
};

/// The beam sets off an explosion where it lands.
class LaserTracerWithExplosion : public LaserTracer {
public:
    engine::Ref<engine::Node> Explosion;

    void ShootLaser() override;
};

/// Adds the beam of the second eye of `FireEyes`.
class FireEyesTracer : public LaserTracer {
public:
    void ShootLaser() override;
    void OnDisable() override;

protected:
    void ClearLines() override;

private:
    engine::Ref<engine::LineRenderer> secondLaser;
};

}  // namespace game
