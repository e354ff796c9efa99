#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A trigger inside a building. A hero who has slipped through a wall is put back on open ground nearby.
class DontGoTrowBuilding : public engine::Component {
public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

}  // namespace game
