#pragma once

#include <vector>

#include "content/kit/Baked.h"
#include "engine/scene/Node.h"

namespace content {

/// The camera of a play scene, with its modes, collision, shakes and input hub. Gives the director's node.
engine::Ref<engine::Node> AddGameCamera();
void AimGameCamera(engine::Ref<engine::Node> camera, engine::Ref<engine::Node> target);

/// A camera with a director that leaves it where it is put, for scenes without a hero.
engine::Ref<engine::Node> AddStillCamera(engine::Vec3 position, engine::Vec3 lookAt);

/// The camera mode that a cutscene borrows.
engine::Ref<engine::Node> CutsceneCameraMode();

/// The texts that tune the camera's parameter sets.
std::vector<BakedFile> CameraTexts();

}  // namespace content
