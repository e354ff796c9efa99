/*
 * Tracks whether a body is in or above water and how high the surface lies, then acts on it for
 * drowning and effects. Trigger entries and exits keep a count and a height, and CheckSurface
 * turns the count into the InWater state. SurfaceSensor adds a downward ray for ground and water
 * below. The player's sensor passes the height to the underwater effect, while the character's
 * sensor checks depth on a slower beat to drown its entity and splash.
 */
#include "game/player/sensors/WaterSensor.h"

#include "engine/physics/Physics.h"
#include "engine/render/ParticleEmitter.h"
#include "game/camera/UnderwaterEffect.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float DepthCheckPeriod = 0.25f;  // Seconds.
constexpr float SplashDepth = 0.2f;        // Metres.

bool IsWater(const Collider& shape) { return shape.GetNode()->Layer() == layers::Water; }
}  // namespace

void WaterSensor::OnEnable() {
    if (DebugLog && GameManager::ShowDebugs()) Log::Info("Сенсор воды проснулся.");
}

void WaterSensor::OnDisable() {
    // No exit is reported for a sensor that is switched off, and it enters again whatever it wakes up in.
    if (GetNode()->ActiveInScene()) return;
    // The height is left as it was; Reset clears that too.
    lastEnteredTrigger = nullptr;
    waterTriggersCount = 0;
}

void WaterSensor::Reset() {
    lastEnteredTrigger = nullptr;
    waterTriggersCount = 0;
    waterHeight = NoSurface;
    currSurfaceStatePack = {};
}

// A count and not a flag, so leaving one of two overlapping waters still reads as in water.
void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

void WaterSensor::OnTriggerEnter(Ref<Collider> other) {
    if (!IsWater(*other) || other == lastEnteredTrigger) return;
    waterHeight = other->GetNode()->Position().y;
    ++waterTriggersCount;
    lastEnteredTrigger = other;
    if (DebugLog) Log::Info("Вошел в триггер: {} {}", waterTriggersCount, other->GetNode()->Name());
}

void WaterSensor::OnTriggerExit(Ref<Collider> other) {
    if (!IsWater(*other)) return;
    if (other == lastEnteredTrigger) lastEnteredTrigger = nullptr;
    // Held at zero in case an exit comes after Reset has cleared the count.
    waterTriggersCount = std::max(0, waterTriggersCount - 1);
    if (DebugLog && GameManager::ShowDebugs()) Log::Info("Вышел из триггера: {}", waterTriggersCount);
}

void SurfaceSensor::CheckSurface() {
    WaterSensor::CheckSurface();
    SurfaceStatePack& surface = currSurfaceStatePack;
    surface.AboveGround = surface.AboveWater = false;

    // Hits come nearest first, so the first of each kind is the highest.
    const Ray down{GetNode()->Position() + TransformPositionOffset, axis::Down};
    for (const RayHit& hit : Physics::RaycastAll(down, CheckingRayLenght, SurfaceLayerMask)) {
        if (!IsWater(*hit.Shape)) {
            // The exchange returns the old flag, so later hits leave the height of the first
            // alone.
            if (!hit.Shape->IsTrigger() && !std::exchange(surface.AboveGround, true)) groundHeight = hit.Point.y;
        } else if (!surface.InWater && !std::exchange(surface.AboveWater, true)) {
            // Skipped while in water, where the height set by OnTriggerEnter holds.
            waterHeight = hit.Point.y;
        }
    }
}

void PlayerSurfaceSensor::OnStep() {
    CheckSurface();
    // A driving hero has no step of its own.
    if (player && PlayerInteractionsManager::Instance()->inVehicle) player->CheckDrowning();
    // With no water around or below, waterHeight may be an old value.
    if (!AboveWater() && !InWater()) return;
    if (const auto underwater = UnderwaterEffect::Instance()) underwater->SetDepth(waterHeight);
}

void CharacterWaterSensor::OnCreate() {
    if (!WaterEffect) WaterEffect = GetNode()->GetInChildren<ParticleEmitter>();
    if (WaterEffect) WaterEffect->Stop();
    slowUpdateProc = SlowUpdateProc([this] { CheckDepth(); }, DepthCheckPeriod);
}

void CharacterWaterSensor::Init(Ref<HitEntity> entity) {
    Reset();  // A pooled sensor would remember the water of its last life.
    currentHitEntity = entity;
}

void CharacterWaterSensor::OnStep() {
    CheckSurface();
    slowUpdateProc.ProceedOnFixedUpdate();
}

void CharacterWaterSensor::CheckDepth() {
    if (!currentHitEntity) return;
    const float surface = waterHeight;
    const float depth = surface - currentHitEntity->GetNode()->Position().y;
    if (depth < DepthForDrowning) {
        currentHitEntity->IsInWater = false;
    } else {
        // With the surface at 10 and DepthForDrowning 1.5, a body at 8 is 2 deep and is passed
        // 8.5, the height at which drowning starts.
        currentHitEntity->Drowning(surface - DepthForDrowning, 1);
    }

    if (!WaterEffect) return;
    if (depth < SplashDepth) {
        WaterEffect->Stop();
    } else {
        WaterEffect->GetNode()->SetPosition(WithY(GetNode()->Position(), surface));
        WaterEffect->Emit(1);
    }
}

}  // namespace game
