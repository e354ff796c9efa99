#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class HitEntity;
class Player;

/// The arena's safe circle. It pauses and halves in turn, and hurts everyone outside it each second.
class Zone : public engine::Component {
public:
    float StartZoneRadius = 0;  ///< Metres.
    engine::Vec3 StartZoneCenter{};
    float MinZoneRadius = 20;             ///< A circle no wider than this is the last.
    engine::Ref<engine::Node> ZoneModel;  ///< Of radius 1.
    engine::Ref<game::Player> Player;     ///< The current hero when empty.
    float DefaultPauseTime = 0;           ///< Seconds.
    float speedOfZoneReduction = 2;       ///< Metres of radius per physics step.
    float ZoneDamageValueForPlayer = 0;   ///< Per second.
    float ZoneDamageValueForBot = 0;
    bool DamageValueIsProportional = true;  ///< The two are percentages of the victim's full health.

    /// Empty outside the arena.
    static engine::Ref<Zone> Instance();

    void Activate();
    void Deactivate();
    void Restart();

    bool IsActive() const { return isActive; }
    bool IsReducing() const { return isReducing; }
    engine::Vec3 CurrentZoneCenter() const { return current.Center; }
    float CurrentZoneRadius() const { return current.Radius; }
    engine::Vec3 NextZoneCenter() const { return next.Center; }
    float NextZoneRadius() const { return next.Radius; }
    bool ArePointInCircle(engine::Vec3 objectPosition) const;
    float DistanceToCurrentZoneCenter(engine::Ref<engine::Node> obj) const;
    float DistanceToNextZoneCenter(engine::Ref<engine::Node> obj) const;
    engine::Ref<game::Player> Hero() const;

    void OnCreate() override;
    void OnStep() override;

private:
    struct Circle {
        engine::Vec3 Center{};
        float Radius = 0;
    };

    void BeginPause();
    void Shrink();
    void PlaceModel() const;
    void DamageOutsiders();
    void Hurt(HitEntity& victim, engine::Ref<HitEntity> attacker, float value, float fullHealth) const;

    SlowUpdateProc slowUpdateProc;
    Circle current;
    Circle next;

    float zoneTimer = 0;  ///< Seconds left of the pause.
    bool isActive = false;
    bool isReducing = false;
    bool lastZone = false;
};

}  // namespace game
