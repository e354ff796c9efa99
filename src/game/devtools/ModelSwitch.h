#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {

class PlayerSetuperHelper;

// For authoring a hero. Both put a copy of the template where the old model is, and give that copy. The old model is
// left for the caller to remove.

/// Also moves the placeholders for weapons and the hook to the new model's hands, and points the hero's parts at it.
engine::Ref<engine::Node> SwitchModel(const PlayerSetuperHelper& hero, engine::Ref<engine::Node> modelTemplate,
                                      engine::Ref<engine::Node> oldModel);
engine::Ref<engine::Node> SwitchTransformationModel(engine::Ref<engine::Node> modelTemplate,
                                                    engine::Ref<engine::Node> oldModel);

}  // namespace game
