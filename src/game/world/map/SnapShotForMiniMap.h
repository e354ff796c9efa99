#pragma once

#include <filesystem>

#include "engine/scene/Component.h"

namespace game {

/// For authoring: gives the map a picture of the city taken from straight above.
class SnapShotForMiniMap : public engine::Component {
public:
    int ResWidth = 1024;  ///< Pixels.
    int ResHeight = 1024;

    /// The picture is taken with the next frame that is drawn. Throws without a world space.
    void CreateNewMinimapSnapshot(int snapshotSize);
    /// The name of a snapshot of this scene taken now.
    std::string SnapshotName() const;
    std::filesystem::path SnapshotFile() const;
};

}  // namespace game
