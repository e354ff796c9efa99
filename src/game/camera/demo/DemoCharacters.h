#pragma once

#include <optional>

#include "engine/scene/Node.h"
#include "game/player/locomotion/LocomotionInput.h"

namespace game {

class HitEntity;
class Player;
class RTSProjector;

/// A bare test character, moved straight from the input hub: by the stick, or to a waypoint in the views from above.
class DummyPlayer : public engine::Component {
public:
    float Speed = 5;  ///< Metres per second, like the next.
    float SprintSpeed = 9;
    float TurnSpeed = 720;  ///< Degrees per second.

    void OnFrame() override;

private:
    engine::Vec3 WantedVelocity();

    std::optional<engine::Vec3> waypoint;
};

/// Puts a character into the scene for the camera to follow, and takes it out again.
class SpawnDespawn : public engine::Component {
public:
    engine::Ref<engine::Node> Character;  ///< A template.
    engine::Vec3 Position{};              ///< Where it appears; it is kept from where it last was.

    void Spawn();
    void Despawn();
    engine::Ref<engine::Node> Spawned() const { return spawned; }

    void OnStart() override { Spawn(); }
    void OnOverlay() override;

private:
    engine::Ref<engine::Node> spawned;
};

/// Walks a hero to the clicked point in the views from above, or after the enemy that stands there.
/// Its node, which carries a `NavAgent`, is its own: a dead hero's node is off, and the reset must still revive him.
class AIController : public engine::Component {
public:
    engine::Ref<Player> Body;
    engine::Ref<RTSProjector> Marker;
    float AttackDistance = 1.3f;  ///< Metres.

    /// Before the hero, who moves by what it decides.
    int CallOrder() const override { return -10; }
    void OnFrame() override;
    void OnStep() override;

private:
    void SetWaypoint(engine::Vec3 point);
    LocomotionInput AttackEnemy();

    engine::Ref<HitEntity> enemy;
};

}  // namespace game
