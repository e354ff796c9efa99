#pragma once

#include "content/characters/Outfit.h"
#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {
class Transformer;
}

namespace content {

/// The templates of the car that a robot becomes.
struct CarForm {
    engine::Ref<engine::Node> Vehicle;
    engine::Ref<engine::Node> Looks;  ///< Only shows it.
};

/// Lets a robot curl up into a car and rise out of it again. It adds a second skeleton, so call it after everything
/// that looks up bones.
engine::Ref<game::Transformer> AddFolding(engine::Ref<engine::Node> root, engine::Ref<engine::Node> model,
                                          const Outfit& outfit, const CarForm& car);

}  // namespace content
