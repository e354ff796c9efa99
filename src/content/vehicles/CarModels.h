#pragma once

#include <span>

#include "content/vehicles/Chassis.h"

namespace content {

/// The outline of a car. All lengths are metres; z runs from the middle toward the nose.
struct CarShape {
    float Length;
    float Width;
    float Belt;  ///< The height of the windows' lower edge.
    float Roof;
    float CabinBack;  ///< The z of the cabin's ends, at the belt.
    float CabinFront;
    float BackRake;  ///< How far each end leans in, up to the roof.
    float FrontRake;
    float WheelRadius = 0.34f;
    float NoseDrop = 0.12f;

    /// The front axle is this far ahead of the middle, and the rear one as far behind.
    float Axle() const { return Length / 2 - WheelRadius - 0.5f; }
    engine::Vec3 Seat() const { return {-Width * 0.21f, Roof - 1.02f, CabinFront - FrontRake - 0.42f}; }
    /// The front edge of the left door, at the ground.
    engine::Vec3 Hinge() const { return {-Width / 2, 0, std::min(Seat().z + 0.75f, Axle() - WheelRadius - 0.08f)}; }
};

/// What is added to the plain body.
enum class CarTrim {
    Plain,
    Taxi,
    Spoiler,
    Stripes,
    OpenTop,
    RoofRack,
    Vintage,
    Bed,
    Cargo,
    Ambulance,
    Tarpaulin,
    Police,
    Robot
};

struct CarModel {
    game::VehicleList Model;
    CarShape Shape;
    CarTrim Trim;
    float Mass;      ///< Kilograms.
    float MaxSpeed;  ///< Kilometres per hour.
    float Pull;      ///< Metres per second squared.
    Loop Engine = Loop::CarEngine;
    std::optional<engine::Color> Livery{};  ///< Otherwise it comes in any paint.

    bool HasCargo() const { return Trim == CarTrim::Cargo || Trim == CarTrim::Ambulance || Trim == CarTrim::Tarpaulin; }
    /// The space behind the cabin of a car that `HasCargo`.
    engine::Bounds CargoBox() const;
};

const CarModel& CarOf(game::VehicleList model);

/// All but the wheels.
engine::MeshPtr CarBodyMesh(const CarModel& car);
/// The left door around its hinge, or mirrored.
engine::MeshPtr CarDoorMesh(const CarModel& car, bool right);
/// The dark openings that the doors cover.
engine::MeshPtr CarDoorwaysMesh(const CarModel& car);
engine::MeshPtr BrakeLightsMesh(const CarModel& car);

}  // namespace content
