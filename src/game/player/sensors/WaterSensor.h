#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class HitEntity;
class Player;

struct SurfaceStatePack {
    bool AboveGround = false;
    bool AboveWater = false;
    bool InWater = false;
};

/// A trigger that knows whether it is in water: in a trigger on the water layer, whose node marks the surface.
class WaterSensor : public engine::Component {
public:
    static constexpr float NoSurface = -1000;  ///< The height that stands for no water and no ground.

    bool DebugLog = false;

    float waterHeight = NoSurface;  ///< Of the surface last seen.

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }
    SurfaceStatePack CurrSurfaceStatePack() const { return currSurfaceStatePack; }

    virtual void Init() { CheckSurface(); }
    /// Forgets all water.
    virtual void Reset();
    virtual void CheckSurface();

    /// Early, so that bodies read this step's surface and not the last one's.
    int CallOrder() const override { return -10; }
    void OnEnable() override;
    void OnDisable() override;
    void OnStep() override { CheckSurface(); }
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

protected:
    SurfaceStatePack currSurfaceStatePack;

private:
    int waterTriggersCount = 0;
    engine::Ref<engine::Collider> lastEnteredTrigger;
};

/// Also looks down for ground and for water.
class SurfaceSensor : public WaterSensor {
public:
    engine::LayerMask SurfaceLayerMask;
    engine::Vec3 TransformPositionOffset{};  ///< Metres from the node to the start of the ray.
    float CheckingRayLenght = 3;             ///< Metres.

    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    /// Of the ground last seen.
    float CurrGroundSurfaceHeight() const { return groundHeight; }

    void CheckSurface() override;

private:
    float groundHeight = NoSurface;
};

/// The hero's: it drowns a hero whose vehicle sinks, and tells the underwater effect where the surface is.
class PlayerSurfaceSensor : public SurfaceSensor {
public:
    engine::Ref<Player> player;

    void OnStep() override;
};

/// Drowns the entity that it is bound to, and makes it splash.
class CharacterWaterSensor : public WaterSensor {
public:
    engine::Ref<engine::ParticleEmitter> WaterEffect;  ///< The first emitter among the children when empty.
    float DepthForDrowning = 1.6f;                     ///< Metres.

    using WaterSensor::Init;
    void Init(engine::Ref<HitEntity> entity);

    void OnCreate() override;
    void OnStep() override;

private:
    void CheckDepth();

    engine::Ref<HitEntity> currentHitEntity;
    SlowUpdateProc slowUpdateProc;
};

}  // namespace game
