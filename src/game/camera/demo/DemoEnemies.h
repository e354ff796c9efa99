#pragma once

#include <string>

#include "game/player/HitEntity.h"

namespace game {

/// An enemy of the camera demonstrations. With the `NavAgent` on its node it chases the player, once he is near or has
/// hit it, and strikes him.
class EnemyAI : public HitEntity {
public:
    float SightDistance = 12;  ///< Metres, like the next.
    float AttackDistance = 2;
    float AttackTimeout = 1;  ///< Seconds between blows.
    bool Aggressive = false;

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void OnDie() override;

    void OnStart() override { Initialization(); }
    void OnFrame() override;

protected:
    enum class Action { Idle, Move, Attack, Die };

    /// In each frame of its life, and once at its death.
    virtual void Animate(Action action) = 0;
    virtual void CountKill() = 0;

private:
    Action Hunt();
    void RemoveIfCrowded();

    float attackTimer = 0;
};

/// Animated through the parameters "Speed", "Injured" and "Die".
class Zombie : public EnemyAI {
public:
    void OnStart() override;

private:
    void Animate(Action action) override;
    void CountKill() override;
};

/// Animated by playing states by name.
class CaveWorm : public EnemyAI {
public:
    std::string IdleClip = "Idle";
    std::string MoveClip = "Move";
    std::string AttackClip = "Attack";
    std::string DeathClip = "Death";

private:
    void Animate(Action action) override;
    void CountKill() override;

    Action playing = Action::Idle;
};

/// Makes enemies at its node.
class ZombieSpawner : public engine::Component {
public:
    engine::Ref<engine::Node> ZombieTemplate;
    engine::Ref<engine::Node> WormTemplate;
    float Scatter = 0;  ///< Metres around it over which they appear.

    engine::Ref<EnemyAI> SpawnZombie() const { return SpawnFrom(ZombieTemplate); }
    engine::Ref<EnemyAI> SpawnWorm() const { return SpawnFrom(WormTemplate); }
    /// Ten of each.
    void SpawnHell() const;
    void SpawnHellOnce();

    /// Each of the four answers to its name, so that a `CameraEvent` can set it off.
    void OnMessage(std::string_view name) override;

private:
    engine::Ref<EnemyAI> SpawnFrom(engine::Ref<engine::Node> original) const;

    bool hellSpawned = false;
};

}  // namespace game
