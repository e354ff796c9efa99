#pragma once

#include "engine/scene/Layer.h"

/// The game's layers.
namespace game::layers {
inline constexpr int Default = engine::DefaultLayer;
inline constexpr int Uncast = engine::UncastLayer;
inline constexpr int Water = 4;
inline constexpr int Interface = 5;
inline constexpr int Terrain = 8;
inline constexpr int SimpleStaticObject = 9;
inline constexpr int ComplexStaticObject = 10;
inline constexpr int BigDynamic = 11;
inline constexpr int SmallDynamic = 12;
inline constexpr int Character = 13;
inline constexpr int CollisionSensor = 14;
inline constexpr int TrafficPseudoObstacles = 15;
inline constexpr int AmbiantSound = 16;
inline constexpr int DriverSensor = 17;    ///< Notices only those who use the road, and red lights.
inline constexpr int ObstacleSensor = 18;  ///< Notices only structures and vehicles.
inline constexpr int Hydrometer = 19;      ///< Notices only water.
inline constexpr int ShopRoom = 20;
inline constexpr int MiniMap = 21;
inline constexpr int AutoAim = 22;  ///< Meets nothing; only the hero's search for a target to aim at sees it.
/// Meets nothing, and no cast sees it but the camera's: the leaves of trees and the shapes of slim things in the
/// street, which fade while they are in its way.
inline constexpr int CameraOnly = engine::QueryOnlyLayer;

/// Tells physics which of them meet.
void SetUpCollisions();
}  // namespace game::layers

namespace game::tags {
inline constexpr char Player[] = "Player";
inline constexpr char Robot[] = "Robot";
inline constexpr char Untweakable[] = "Untweakable";
inline constexpr char CameraTransparent[] = "CameraTransparent";
}  // namespace game::tags
