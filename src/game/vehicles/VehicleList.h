/*
 * Lists the vehicle models as one enum and registers it with two macros, one taking its members
 * and one its JSON type name.
 */
#pragma once

#include "engine/base/Enum.h"
#include "game/core/json/JsonTypeName.h"

namespace game {

/// The models. Their names show on screen, and are stored by quests and achievements.
enum class VehicleList {
    // The values are implicit and count from 0, so inserting a model midway shifts the number of
    // each later one.
    None,
    Taxi,
    Hatchback,
    Sedan,
    Wagon,
    Coupe,
    Roadster,
    Muscle,
    Supercar,
    Limousine,
    Vintage,
    Offroader,
    Pickup,
    Minivan,
    Van,
    Ambulance,
    Truck,
    Police,
    Interceptor,
    ArmyTruck,
    RobotCar,
    Motorbike,
    Chopper,
    Sportbike,
    Bicycle,
    Tank,
    Helicopter,
    Mech,
    BigfootMech,
    SpiderMech
};
// Repeats the enumerators by hand, so a new model has to be added here too.
ENGINE_ENUM_MEMBERS(VehicleList, None, Taxi, Hatchback, Sedan, Wagon, Coupe, Roadster, Muscle, Supercar, Limousine,
                    Vintage, Offroader, Pickup, Minivan, Van, Ambulance, Truck, Police, Interceptor, ArmyTruck,
                    RobotCar, Motorbike, Chopper, Sportbike, Bicycle, Tank, Helicopter, Mech, BigfootMech, SpiderMech)

JSON_TYPE_NAME(VehicleList, "Game.Vehicle.VehicleList")

}  // namespace game
