/*
 * Passes game code's calls on and keeps no state: reads by name go to the virtual input registry,
 * panel changes to the panel manager.
 */
#include "game/input/Controls.h"

#include "game/input/VirtualInputRegistry.h"
#include "game/input/panels/ControlsPanelManager.h"

using namespace engine;

namespace game {

float Controls::GetAxis(std::string_view name) { return VirtualInputRegistry::GetAxis(name); }
// Unlike an axis read, a button read adds an unknown name to the registry, as a button that is not
// pressed.
bool Controls::GetButton(std::string_view name) { return VirtualInputRegistry::GetButton(name); }
bool Controls::GetButtonDown(std::string_view name) { return VirtualInputRegistry::GetButtonDown(name); }
bool Controls::GetButtonUp(std::string_view name) { return VirtualInputRegistry::GetButtonUp(name); }

void Controls::SetControlsByType(ControlsType type) { ControlsPanelManager::Instance()->SwitchPanel(type); }
void Controls::SetControlsSubPanel(ControlsType type, int index) {
    ControlsPanelManager::Instance()->SwitchSubPanel(type, index);
}

// Maps a vehicle to its panel. Some names differ between the two enums: `Motorbike` takes `Moto`,
// and `Bicycle` takes `Bike`.
void Controls::SetControlsByVehicle(VehicleType vehicle) {
    switch (vehicle) {
        case VehicleType::Car: return SetControlsByType(ControlsType::Car);
        case VehicleType::Motorbike: return SetControlsByType(ControlsType::Moto);
        case VehicleType::Bicycle: return SetControlsByType(ControlsType::Bike);
        case VehicleType::Tank: return SetControlsByType(ControlsType::Tank);
        case VehicleType::Copter: return SetControlsByType(ControlsType::Copter);
        case VehicleType::Mech: return SetControlsByType(ControlsType::Mech);
        // No switch is requested, so the panel already showing stays.
        default: return;
    }
}

}  // namespace game
