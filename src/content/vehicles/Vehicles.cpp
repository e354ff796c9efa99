/*
 * Turns a vehicle's model into its template, and that template into a bare preview.
 * VehicleTemplate picks the builder, which has to put a DrivableVehicle on the root.
 */
#include "content/vehicles/Vehicles.h"

#include "content/vehicles/Chassis.h"
#include "engine/scene/Template.h"

using namespace engine;
using namespace game;

namespace content {

Ref<DrivableVehicle> VehicleTemplate(VehicleList model) {
    const auto build = [model](Ref<Node> root) {
        using enum VehicleList;
        switch (model) {
            case Motorbike:
            case Chopper:
            case Sportbike: return BuildMotorcycle(root, model);
            case Bicycle: return BuildBicycle(root);
            case Tank: return BuildTank(root);
            case Helicopter: return BuildHelicopter(root);
            case Mech:
            case BigfootMech:
            case SpiderMech: return BuildMech(root, model);
            // Any model not named above is built as a car, so a new kind of vehicle needs its own
            // case.
            default: return BuildCar(root, model);
        }
    };
    return Template(EnumName(model), build)->Get<DrivableVehicle>();
}

Ref<Node> VehiclePreview(VehicleList model) {
    return Template("Preview" + EnumName(model), [model](Ref<Node> root) {
        // Copies only meshes, materials and poses, flattened under one root. The template stands
        // at the origin, so its poses serve as local ones.
        for (const auto& part : VehicleTemplate(model)->GetNode()->GetAllInChildren<MeshRenderer>()) {
            const auto copy = AddModel(root, "Part", part->Shape);
            copy->Materials = part->Materials;
            copy->GetNode()->SetLocalPose(part->GetNode()->Position(), part->GetNode()->Rotation());
            copy->GetNode()->SetLocalScale(part->GetNode()->Scale());
        }
    });
}

}  // namespace content
