/*
 * Keeps the graphics settings in the profile and carries them to the renderer, the camera, the fog
 * and the traffic. A change of level ends in `SetQuality`, which hands out the traffic caps,
 * stores the level and distance and raises `UpdateQuality`, on which the buttons and the slider
 * refresh. With `applyNow` the graphics follow a little later, behind the waiting panel. The
 * slider can also change the distance alone, without that event. `ChangeFog` works from the stored
 * values, so they must be stored before it runs.
 */
#include "game/core/quality/QualityManager.h"

#include "engine/base/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "game/camera/CameraManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/quality/WaitingPanelController.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/vehicles/traffic/TrafficSettings.h"

using namespace engine;

namespace game {

namespace {
constexpr int LowestLevel = Graphics::LowestQuality;
// Indexed by the level minus `LowestLevel`, so each level up to `Graphics::HighestQuality` needs
// an entry.
constexpr int ViewDistances[] = {50, 250, 450, 650};  // Metres, from the lowest level up.
// The slider's range leaves out the lowest level's 50 metres and ends at the highest level's 650.
constexpr float SliderMin = 100;
constexpr float SliderMax = 650;

constexpr char VehiclesKey[] = "MaxCountVehicles";
constexpr char PedestriansKey[] = "MaxCountPedestrians";
constexpr int DefaultCap = 5;

struct QualityListeners {
    Event<> Changed;
};

// Out of range on either side means the lowest level, not the nearest: a number that is too high
// also drops to the bottom. `ChangeQuality` relies on this to stay inside `ViewDistances`.
int KnownLevel(int level) { return level >= LowestLevel && level <= Graphics::HighestQuality ? level : LowestLevel; }

void SetViewDistance(int distance) { CameraManager::Instance()->SceneCamera->FarClip = static_cast<float>(distance); }

// The member pointer lets one function serve both caps. A scene without traffic has nothing to
// receive them.
void HandCap(int TrafficManager::*cap, int count) {
    TrafficSlider::UpdteValue();
    if (const auto traffic = SceneInstance<TrafficManager>::Get()) (*traffic).*cap = count;
}

void SetCap(const char* key, int TrafficManager::*cap, int count) {
    BaseProfile::StoreValue(ClampInt(count, QualityManager::MinCap, QualityManager::MaxCap), key);
    HandCap(cap, count);
}
}  // namespace

Ref<QualityManager> QualityManager::Instance() { return SceneInstance<QualityManager>::Require("QualityManager"); }

Event<>& QualityManager::UpdateQuality() { return ProcessState<QualityListeners>().Changed; }

void QualityManager::OnCreate() { SceneInstance<QualityManager>::Set(this); }

// Passes the stored distance, which the player may have set with the slider; `ChangeQuality` would
// replace it with the level's own. A new profile starts at the lowest level with 50 metres.
void QualityManager::OnStart() { SetQuality(QualityLevel(), FarClipPlane(), true); }

int QualityManager::QualityLevel() {
    return BaseProfile::ResolveValue(EnumName(SystemSettingsList::QualityLevel), LowestLevel);
}

QualityLvls QualityManager::QualityLvl() { return static_cast<QualityLvls>(KnownLevel(QualityLevel()) - LowestLevel); }

int QualityManager::FarClipPlane() {
    return BaseProfile::ResolveValue(EnumName(SystemSettingsList::FarClipPlane), ViewDistances[0]);
}

void QualityManager::SetFarClipPlane(int distance) {
    BaseProfile::StoreValue(distance, EnumName(SystemSettingsList::FarClipPlane));
}

bool QualityManager::TrafficHeldDown() { return QualityLevel() == LowestLevel; }

int QualityManager::CountVehicles() { return BaseProfile::ResolveValue(VehiclesKey, DefaultCap); }

int QualityManager::CountPedestrians() { return BaseProfile::ResolveValue(PedestriansKey, DefaultCap); }

void QualityManager::SetCountVehicles(int count) { SetCap(VehiclesKey, &TrafficManager::MaxCountVehicles, count); }

void QualityManager::SetCountPedestrians(int count) {
    SetCap(PedestriansKey, &TrafficManager::MaxCountPedestrians, count);
}

void QualityManager::ChangeQuality(QualityLvls level, bool applyNow) {
    ChangeQuality(LowestLevel + static_cast<int>(level), applyNow);
}

void QualityManager::ChangeQuality(int level, bool applyNow) {
    level = KnownLevel(level);
    // High is 2 above the lowest level, so it brings 450 metres, whatever the slider had stored
    // before.
    SetQuality(level, ViewDistances[level - LowestLevel], applyNow);
}

void QualityManager::SetQuality(int level, int distance, bool applyNow) {
    if (applyNow) {
        // The action runs only after this method has returned, so `ChangeFog` finds the new level
        // and distance already stored. Run at once, it would set the fog from the old ones. The
        // copies in the capture are needed for the same reason.
        WaitingPanelController::Instance()->StartWaiting([level, distance] {
            // `OnStart` passes the level as the profile holds it, so it is checked here before it
            // reaches the engine.
            Graphics::SetQuality(KnownLevel(level));
            ChangeFog();
            SetViewDistance(distance);
        });
    }
    ChangeTrafficDensity(level);
    BaseProfile::StoreValue(level, EnumName(SystemSettingsList::QualityLevel));
    SetFarClipPlane(distance);
    UpdateQuality().Raise();
}

void QualityManager::ChangeCameraCliping(float distance) {
    SetViewDistance(TruncateToInt(distance));
    // Has to precede `ChangeFog`, which reads the distance back from the profile.
    SetFarClipPlane(TruncateToInt(distance));
    ChangeFog();
}

void QualityManager::ChangeFog(bool disable) {
    Atmosphere& air = Graphics::Air();
    air.Fog = !disable && QualityLevel() != LowestLevel;
    // With the fog off, its start and end keep their old values; they are set again when it comes
    // back on.
    if (!air.Fog) return;
    const int distance = FarClipPlane();
    // Whole metres: a view of 450 has its fog from 112 to 450. It ends where the camera stops
    // drawing, which hides the edge.
    air.FogStart = static_cast<float>(distance / 4);
    air.FogEnd = static_cast<float>(distance);
}

// The lowest level thins the traffic only while it lasts. Storing its caps would lose the player's own for good, and
// a first start, which begins at that level before the benchmark picks one, would leave every city nearly empty.
void QualityManager::ChangeTrafficDensity(int level) {
    const bool lowest = level == LowestLevel;  // As `TrafficHeldDown` will say once the level is stored.
    HandCap(&TrafficManager::MaxCountPedestrians, lowest ? MinCap : CountPedestrians());
    HandCap(&TrafficManager::MaxCountVehicles, lowest ? MinCap : CountVehicles());
}

// The event covers changes made after this, and `OnEnable` refreshes the button each time it
// appears.
void QualityButton::OnCreate() { QualityManager::UpdateQuality().Subscribe(this, &QualityButton::UpdateState); }

void QualityButton::UpdateState() {
    // `QualityLvl` reads an unknown stored level as Low, so the Low button shows as chosen then.
    const bool chosen = QualityManager::QualityLvl() == QualityLvl;
    OnStateObject->SetActive(chosen);
    OffStateObject->SetActive(!chosen);
}

void QualitySlider::OnCreate() {
    slider = GetNode()->GetInChildren<ui::Slider>();
    if (slider) slider->SetRange(SliderMin, SliderMax);
    QualityManager::UpdateQuality().Subscribe(this, &QualitySlider::UpdateSlider);
}

void QualitySlider::UpdateSlider() {
    // Set quietly, since this only shows what is stored and is not a choice by the player that
    // `ChangeValue` should handle.
    if (slider) slider->SetValueQuietly(static_cast<float>(QualityManager::FarClipPlane()));
}

void QualitySlider::ChangeValue(float value) {
    if (ApplyNow) {
        QualityManager::ChangeCameraCliping(value);
    } else {
        // Only stored: the camera takes it up when a `QualityManager` next starts and applies the
        // profile.
        QualityManager::SetFarClipPlane(TruncateToInt(value));
    }
}

}  // namespace game
