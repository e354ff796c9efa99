#include "game/vehicles/traffic/TrafficSettings.h"

#include "engine/base/ProcessState.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/core/quality/QualityManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/DummyDriver.h"

using namespace engine;

namespace game {

namespace {

constexpr float AreaMemory = 1;  // Seconds for which the hero still counts as inside.
constexpr float DimmedAlpha = 0.45f;

/// Shared by the areas. A stay in another scene does not count, as its time does not compare with this one's.
struct FastSpawnState {
    float LastStayTime = -Infinity;

    FastSpawnState() {
        Scenes::Unloaded().Subscribe(
            [](const std::string&) { ProcessState<FastSpawnState>().LastStayTime = -Infinity; });
    }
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

void TrafficSlider::OnCreate() {
    SceneInstance<TrafficSlider>::Set(this);
    // The level is stored only after the traffic has been told of it.
    QualityManager::UpdateQuality().Subscribe(this, &TrafficSlider::Show);
}

void TrafficSlider::UpdteValue() {
    if (const auto setting = SceneInstance<TrafficSlider>::Get()) setting->Show();
}

void TrafficSlider::Show() {
    const bool heldDown = QualityManager::TrafficHeldDown();
    const Ref<Node> node = GetNode();
    node->Get<ui::Slider>()->SetValueQuietly(
        float(heldDown ? QualityManager::MinCap : QualityManager::CountPedestrians()));
    // The group also stills the buttons at the slider's ends.
    Ref<ui::Group> group = node->Get<ui::Group>();
    if (!group) group = node->Add<ui::Group>();
    group->Interactable = !heldDown;
    group->Alpha = heldDown ? DimmedAlpha : 1;
    if (LowestLevelNote) LowestLevelNote->SetActive(heldDown);
}

void TrafficSlider::ChangeDensity(float value) {
    QualityManager::SetCountPedestrians(int(value));
    QualityManager::SetCountVehicles(int(value));
}

}  // namespace game
