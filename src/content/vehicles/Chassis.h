#pragma once

#include <span>

#include "content/characters/Figure.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/sounds/Sounds.h"
#include "engine/physics/SprungWheel.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

/// What all kinds of vehicle are put together from.
namespace content {

/// The part of a vehicle's mesh that takes its paint. Model it in white, or in greys for darker shades.
inline constexpr int PaintedPart = part::Additive + 1;

engine::MaterialPtr BodyPaint(engine::Color color);
engine::Ref<engine::MeshRenderer> AddPainted(engine::Ref<engine::Node> parent, std::string name, engine::MeshPtr mesh,
                                             engine::Color paint);
/// Around the origin, turning about x.
engine::MeshPtr WheelMesh(float radius, float width, engine::Color hub = palette::Chrome);

struct ChassisPlan {
    engine::Bounds Hull;  ///< Its main collider.
    float Mass = 1000;    ///< Kilograms.
    float Health = 600;
    float MaxSpeed = 100;  ///< Kilometres per hour.
    float Height = 1.5f;   ///< Metres, overall.
    engine::Vec3 Seat{};   ///< The driver's hips.
    /// Metres from the middle to the outer edge of what stands out beside the door, such as a rocket pod; the
    /// hull's own side when nothing does. People get in and out beyond it.
    float SideReach = 0;
    engine::MeshPtr Wreck{};
    std::vector<engine::Vec3> WreckWheels{};  ///< The hubs of those that fly off.
};

/// Gives the vehicle on a root its body, health, smoke, wreck, water sensor, shadow and points.
void BuildChassis(game::DrivableVehicle& vehicle, const ChassisPlan& plan);
/// One more solid box that takes hits.
void AddHullBox(game::DrivableVehicle& vehicle, engine::Bounds box);
/// What a vehicle without wheels stands on. Unlike the hull, which slides along walls, it grips the ground, so that
/// nobody on foot can shove the vehicle.
void AddFeet(game::DrivableVehicle& vehicle, engine::Bounds box);
/// Lets the vehicle come in any of these paints.
void OfferPaints(game::DrivableVehicle& vehicle, std::span<const engine::Color> paints);

struct WheelPlan {
    engine::Vec3 Hub;  ///< At rest; its height is the wheel's radius.
    float Load;        ///< Kilograms.
    engine::MeshPtr Model;
    float Grip = 1.8f;
};

/// Adds a wheel. The first also brings the block that the vehicle rests on while it is parked.
engine::Ref<engine::SprungWheel> AddWheel(game::DrivableVehicle& vehicle, const WheelPlan& plan);
/// The model that was added with a wheel.
engine::Ref<engine::Node> ModelOfWheel(engine::Ref<engine::SprungWheel> wheel);

/// Fills in the sizes and the seat of a detailed part.
void DescribeVehicle(game::VehicleSpecific& details, game::VehicleList model, const ChassisPlan& plan,
                     SeatPose posture);
/// A sound source that loops, at the player's sound level.
engine::Ref<engine::AudioSource> AddLoop(engine::Ref<engine::Node> parent, std::string name, float volume);
/// Swings the node below the animator open and shut again on the trigger.
engine::AnimationGraphPtr DoorGraph(const std::vector<std::pair<std::string, std::string>>& triggersAndDoors,
                                    float seconds);

// The kinds, each built on a template's root

void BuildCar(engine::Ref<engine::Node> root, game::VehicleList model);
void BuildMotorcycle(engine::Ref<engine::Node> root, game::VehicleList model);
void BuildBicycle(engine::Ref<engine::Node> root);
void BuildTank(engine::Ref<engine::Node> root);
void BuildHelicopter(engine::Ref<engine::Node> root);
void BuildMech(engine::Ref<engine::Node> root, game::VehicleList model);

}  // namespace content
