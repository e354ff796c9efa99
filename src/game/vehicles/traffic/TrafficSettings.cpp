#include "game/vehicles/traffic/TrafficSettings.h"

#include "engine/base/ProcessState.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/core/quality/QualityManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/DummyDriver.h"

using namespace engine;

namespace game {

namespace {

constexpr float AreaMemory = 1;  // Seconds for which the hero still counts as inside.

struct FastSpawnState {
    float LastStayTime = -Infinity;
};

}  // namespace

Ref<DummyDriver> VehicleDriversWeight::GetVehicleDriver(Ref<DrivableVehicle> vehicle) const {
    const auto entry = std::ranges::find(VehicleDistributions, vehicle, &VehicleDistribution::Vehicle);
    if (entry != VehicleDistributions.end() && !entry->Distribution.Chances.empty()) {
        if (const auto driver = entry->Distribution.GetRandomPrefab()->Get<DummyDriver>()) return driver;
    }
    if (GameManager::ShowDebugs()) Log::Info("Driver for '{}' not find", vehicle->GetNode()->Name());
    return DefaultDriver;
}

bool FastSpawnArea::PlayerInArea() { return Time::Now() - ProcessState<FastSpawnState>().LastStayTime < AreaMemory; }

void FastSpawnArea::OnTriggerStay(Ref<Collider> other) {
    if (DebugLog) Log::Info("{}", other->GetNode()->Name());
    if (!other->GetNode()->HasTag(tags::Player)) return;
    if (DebugLog) Log::Info("Игрок в зоне.");
    ProcessState<FastSpawnState>().LastStayTime = Time::Now();
}

void TrafficSlider::OnCreate() { SceneInstance<TrafficSlider>::Set(this); }

void TrafficSlider::UpdteValue() {
    if (const auto setting = SceneInstance<TrafficSlider>::Get()) {
        setting->GetNode()->Get<ui::Slider>()->SetValueQuietly(float(QualityManager::CountPedestrians()));
    }
}

void TrafficSlider::ChangeDensity(float value) {
    QualityManager::SetCountPedestrians(int(value));
    QualityManager::SetCountVehicles(int(value));
}

}  // namespace game
