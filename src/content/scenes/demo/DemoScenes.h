#pragma once

namespace content {

/// Registers the camera demonstrations, which only `--scene` reaches. All three play in one small yard:
/// "CameraDemo" with a hero and enemies, "CameraDemoDummy" with a bare test character and every mode, and
/// "CameraDemoPlayers" with two heroes.
void RegisterDemoScenes();

}  // namespace content
