#include "content/characters/Figure.h"
#include "content/characters/hero/Hero.h"
#include "content/items/Shelf.h"
#include "content/vehicles/Vehicles.h"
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

/// The garage view frames a car. Anything taller is seen from the robot's view, which looks at its middle, and from
/// far enough back for its whole height to fit.
void FrameInGarage(PreviewVariables& view, VehicleList model) {
    constexpr float CarHeight = 2.5f;
    constexpr float RobotViewDistance = 9.2f;
    constexpr float FramedHeightPerMetre = 0.4f;  // Of distance, leaving some room above and below.
    const float height = VehicleTemplate(model)->VehicleSpecificPrefab->MaxHeight;
    if (height <= CarHeight) return;
    view.CameraPosition = PreviewCameraPositions::GarageRobot;
    view.AdditionalCameraDistance = std::max(0.0f, height / FramedHeightPerMetre - RobotViewDistance);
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
