#pragma once

#include "engine/scene/Scenes.h"

namespace game {

/// For the `OnCreate` of a service that outlives scenes. The first one becomes the instance and is kept; a later one is
/// switched off and destroyed with its node. Tells which it was.
template <class Service>
bool BecomePersistentInstance(Service* service) {
    if (engine::SceneInstance<Service>::Get()) {
        service->SetEnabled(false);
        engine::Destroy(service->GetNode());
        return false;
    }
    engine::SceneInstance<Service>::Set(service);
    engine::Scenes::KeepAcrossLoads(service->GetNode());
    return true;
}

}  // namespace game
