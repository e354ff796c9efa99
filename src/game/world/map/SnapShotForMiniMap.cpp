/*
 * Gives the map a new picture through a temporary camera that looks straight down on the world
 * space and draws into a texture, which the map takes as its own. The snapshot's name and file
 * path are built from the scene, the resolution and the local time.
 */
#include "game/world/map/SnapShotForMiniMap.h"

#include <fmt/chrono.h>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "game/core/Layers.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {

constexpr float CameraHeight = 500;  // Metres.

}  // namespace

std::string SnapShotForMiniMap::SnapshotName() const {
    return fmt::format("MapSnapshot_{}_{}x{}_{:%Y-%m-%d_%H-%M-%S}", Scenes::CurrentName(), ResWidth, ResHeight,
                       fmt::localtime(std::time(nullptr)));
}

std::filesystem::path SnapShotForMiniMap::SnapshotFile() const {
    return Platform::DataFolder() / "Prefabs/Managers/MiniMap/Resources" / (SnapshotName() + ".png");
}

void SnapShotForMiniMap::CreateNewMinimapSnapshot(int snapshotSize) {
    const auto worldSpace = Scenes::Find<WorldSpaceForMiniMap>();
    if (!worldSpace) throw Error("Not find world space!");
    // Set before SnapshotName and the texture below, which both read them.
    ResWidth = ResHeight = snapshotSize;

    const Ref<Node> rig = worldSpace->GetNode()->AddChild("SnapshotCamera");
    // The height is absolute, whatever the height of the world space.
    rig->SetPose(WithY(rig->Position(), CameraHeight), FromEuler(90, 0, 0));
    const auto camera = rig->Add<Camera>();
    camera->Orthographic = true;
    // Half the extent, as the size counts from the centre: 1000 m need 500.
    camera->OrthographicSize = worldSpace->Size.x / 2;
    // Leaves out the map's own plane and icons, which would otherwise cover the city in the
    // picture.
    camera->Layers = ~LayerMask{layers::MiniMap};
    camera->Fogged = false;
    camera->Target = std::make_shared<Texture>(Texture{.Name = SnapshotName(), .Width = ResWidth, .Height = ResHeight});
    MiniMap::Instance()->SetMapTexture(camera->Target);
    Destroy(rig);
}

}  // namespace game
