#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The hero's trigger for vehicles, the metro and passers-by. Pickups and quest points know a hero on foot by it.
class CharacterSensor : public engine::Component {
public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
};

/// Marks the trigger by which vehicle quest points know the hero.
class CharacterSource : public engine::Component {};

}  // namespace game
