#pragma once

#include "game/world/pickups/ObjectRespawner.h"

namespace game {

/// A respawner whose object can be changed; the garage keeps the chosen vehicle with it.
class ControlableObjectRespawner : public ObjectRespawner {
public:
    void SetNewObject(engine::Ref<engine::Node> newObject, RespawnedObjectType newObjectType, bool instantReturn);
    engine::Ref<engine::Node> GetControlledObject() const { return controlledObject; }

protected:
    /// A vehicle does not appear over anybody, nor over another vehicle.
    bool RoomToSpawn() const override;
};

}  // namespace game
