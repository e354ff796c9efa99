#include "content/characters/Figure.h"
#include "content/characters/hero/Hero.h"
#include "content/items/Shelf.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/shop/items/GameItemVehicle.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

struct Offer {
    VehicleList Model;
    Price Cost;
    const char* Description;
};

using enum VehicleList;

constexpr Offer Offers[] = {
    {Hatchback, Money(1500), "Small, and easy to park."},
    {Offroader, Money(5000, 2), "Kerbs mean nothing to it."},
    {Roadster, Money(8000, 3), "No roof, no worries."},
    {Muscle, Money(12'000, 5), "Loud, and proud of it."},
    {Limousine, Gems(30), "Arrive in style."},
    {Supercar, Gems(50), "The fastest thing on four wheels."},
    {Bicycle, Money(400), "Never needs fuel."},
    {Sportbike, Money(7000, 4), "Hold on tight."},
    {Tank, Gems(120, 1, 1), "It has the right of way."},
    {Mech, Gems(150, 1, 2), "Two legs, two lasers."},
};

/// How far a model reaches out from its upright axis, which is how wide it looks at some moment on the turning stand.
float TurningReach(Ref<Node> model) {
    float reach = 0;
    for (const auto& part : model->GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        const Bounds& box = part->Shape->Extent;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local(corner & 1 ? box.Max.x : box.Min.x, corner & 2 ? box.Max.y : box.Min.y,
                             corner & 4 ? box.Max.z : box.Min.z);
            const Vec3 around = model->PointToLocal(part->GetNode()->PointToWorld(local));
            reach = std::max(reach, Length(Vec2(around.x, around.z)));
        }
    }
    return reach;
}

/// The garage view frames a car. Anything taller is seen from the robot's view, which looks at its middle, and from
/// far enough back for its whole height to fit. Either view moves back for a long one, so that it stays clear of the
/// shelves and the panel about it as it turns.
void FrameInGarage(PreviewVariables& view, VehicleList model) {
    constexpr float CarHeight = 2.5f;
    constexpr float CarViewDistance = 8.4f;
    constexpr float RobotViewDistance = 9.2f;
    constexpr float FramedHeightPerMetre = 0.4f;  // Of distance, leaving some room above and below.
    constexpr float FramedReachPerMetre = 0.2f;   // Of distance, between the shelves and the panel.
    const float height = VehicleTemplate(model)->VehicleSpecificPrefab->MaxHeight;
    const float forReach = TurningReach(VehiclePreview(model)) / FramedReachPerMetre;
    if (height <= CarHeight) {
        view.AdditionalCameraDistance = std::max(0.0f, forReach - CarViewDistance);
        return;
    }
    view.CameraPosition = PreviewCameraPositions::GarageRobot;
    view.AdditionalCameraDistance =
        std::max(0.0f, std::max(height / FramedHeightPerMetre, forReach) - RobotViewDistance);
}

}  // namespace

void StockVehicles(Ref<Node> catalogue) {
    const Shelf shelf(catalogue, items::VehiclesCategory, ItemsTypes::Vehicle, "Vehicles", "car");
    for (const auto& [model, cost, description] : Offers) {
        const auto item = shelf.Add<GameItemVehicle>(
            {items::VehicleId(model), EnumName(model), cost, std::string(description) + " It waits at the garage."});
        item->VehiclePrefab = VehicleTemplate(model)->GetNode();
        item->PreviewVariables = {.PreviewModel = VehiclePreview(model),
                                  .CameraPosition = PreviewCameraPositions::Garage,
                                  .DummyPosition = PreviewDummyPositions::None,
                                  .ItemPosition = PreviewItemPositions::Garage};
        FrameInGarage(item->PreviewVariables, model);
        item->ShopVariables.ItemIcon = PortraitOf(VehiclePreview(model));
    }
}

void StockPowerUps(Ref<Node> catalogue) {
    const Shelf shelf(catalogue, items::PowerUpsCategory, ItemsTypes::PowerUp, "Power-ups", "flash");
    const auto robot = shelf.Add<GameItemPlayerChanger>(
        {items::RobotForm, "Robot form", Gems(5), "Five minutes as a giant robot that folds into a car."});
    robot->Duration = 300;
    robot->NewPlayerPrefab = RobotHeroTemplate();
    robot->PreviewVariables = {.PreviewModel = FigureTemplate(RobotOutfit()),
                               .CameraPosition = PreviewCameraPositions::GarageRobot,
                               .DummyPosition = PreviewDummyPositions::None,
                               .ItemPosition = PreviewItemPositions::Garage};
    robot->ShopVariables.ItemIcon = PortraitOf(PreviewModel("RobotPortrait", OutfitMesh(RobotOutfit())));
}

}  // namespace content
