#pragma once

#include "engine/scene/Component.h"

namespace game {

class BaseTask;
class Qwest;

/// Where the hero, on foot, takes a quest. Driven into, it says so in the feed, as nothing else would tell why the
/// quest does not start. One that appears around him, as when he gives its quest up where he took it, waits for him to
/// step out and back in, rather than hand the quest straight back.
class QwestStart : public engine::Component {
public:
    engine::Ref<game::Qwest> Qwest;
    float RetellAfter = 5;       ///< Seconds before a vehicle that stays about it hears it again.
    float AppearingTime = 0.1f;  ///< Seconds after it appears in which the hero is found already inside.

    void OnEnable() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

private:
    void TellToStepOut(engine::Ref<engine::Collider> other);

    float toldAt = -1e9f;
    float appearedAt = -1e9f;
};

/// A pooled trigger that a task has placed in the world.
class TaskPoint : public engine::Component {
public:
    engine::Ref<BaseTask> Task;
};

/// Reached on foot, once. Its scale is its size.
class QwestPoint : public TaskPoint {
public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

/// Reached in a vehicle. It stays until its task takes it away.
class QwestVehiclePoint : public TaskPoint {
public:
    /// Of its sphere trigger, in metres.
    void SetRadius(float radius);

    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

}  // namespace game
