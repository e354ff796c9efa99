#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

/// What the hero asks of the camera director.
namespace game::hero_camera {

/// The scene camera's node.
engine::Ref<engine::Node> View();
void Follow(engine::Ref<engine::Node> target);
/// Blends the current mode to one of its named parameter sets.
void SetSubMode(const std::string& name);

/// Returns to the mode that the hero starts in.
void ResetMode();
/// The same, and with that mode as it was at the start.
void Restart();
void UseDeadMode();
void UseFlyMode(bool fastBlend);

void StartSprintShake();
void StopSprintShake();
void PlayFallShake(float impactSpeed);

}  // namespace game::hero_camera
