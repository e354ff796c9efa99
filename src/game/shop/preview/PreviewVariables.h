#pragma once

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace game {

enum class PreviewCameraPositions {
    Counter,
    Wardrobe,
    Weaponry,
    Garage,
    WardrobeHead,
    WardrobeLegs,
    GarageRobot,
    CounterHigh
};
enum class PreviewDummyPositions { None, Wardrobe, Weaponry, Garage };
enum class PreviewItemPositions { None, Counter, Garage };

/// The dummy's poses, as values of its animator's "AnimationType".
enum class PreviewAnimType {
    None = -1,
    Idle,
    Rifle,
    Pistol,
    Melee,
    Shotgun,
    Minigun,
    RPG,
    Braslet,
    Body,
    Hands,
    Legs,
    Knife,
    BaseBoll,
    ShowMeThatShit,
    AXE,
    IronFly,
    ShootRope,
    SuperLanding,
    ClimbWalls,
    SuperKick
};

/// How the preview room shows an item.
struct PreviewVariables {
    engine::Ref<engine::Node> PreviewModel{};
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    float AdditionalCameraDistance = 0;  ///< Metres back from the camera's marker.
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    engine::Vec3 PositionOffset{};  ///< Of the dummy and the model from their markers.
    PreviewAnimType PreviewAnimation = PreviewAnimType::Idle;
};

}  // namespace game
