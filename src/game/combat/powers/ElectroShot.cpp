/*
 * Fires a lightning bolt some time after its button is pressed. `OnFrame` starts the cooldown and
 * the wind-up, whose delayed strike calls `Shot`. That looks for a target and ends in
 * `ShotToPoint`, or in `ShotToNowhere` when there is none or it is a friend to be spared. The
 * target is looked up at the strike, not at the press, so the hero can still aim during the
 * wind-up.
 */
#include "game/combat/powers/ElectroShot.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "game/combat/Explosion.h"
#include "game/combat/Targets.h"
#include "game/combat/effects/HitEffects.h"
#include "game/combat/effects/Lightning.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float BoltLifetime = 0.25f;

void Trace(std::string_view text) {
    if (GameManager::ShowDebugs()) Log::Info("{}", text);
}

}  // namespace

void ElectroShot::OnFrame() {
    if (!PollButton(ElectroShotButton, "ElectroShot", Ready(float(StaminaForAbility)))) return;
    // Added to a countdown that keeps falling, so waiting banks shots.
    kickTimer += CooldownTime;
    WindUp("DoElectroShot");
}

std::optional<RayHit> ElectroShot::GetTargetHit() const {
    const LayerMask mask = TargetManager::Instance()->ShootingLayerMask;
    const Ray aim = CrosshairRay();
    if (GameManager::ShowDebugs()) Graphics::DebugLine(aim.Origin, aim.PointAt(MaxDistance), colors::Red, 1);
    const auto seen = Physics::Raycast(aim, MaxDistance, mask);
    if (!seen) return std::nullopt;
    const Vec3 hand = LightningStartPoint->Position();
    // The crosshair may see a point that is covered from the hand. The second ray finds what the
    // bolt really meets on its way, which can be nearer than the point seen, or nothing at all.
    return Physics::Raycast({hand, seen->Point - hand}, MaxDistance, mask);
}

void ElectroShot::Shot() {
    const auto hit = GetTargetHit();
    const auto entity = hit ? EntityOn(hit->Shape) : nullptr;
    // A dead friend is not spared. A living one counts as no target, so with `GuaranteedShot` the
    // blast still goes off, but at its set distance.
    const bool sparesFriend = FriendlyFire && entity && !entity->Dead && IsFriendOf(*entity, *Hero());
    if (hit && !sparesFriend) {
        ShotToPoint(hit->Point);
    } else {
        ShotToNowhere();
    }
}

void ElectroShot::ShotToPoint(Vec3 point) {
    DoLightningEffect(point, true);
    PayForShot(1);
    Trace("Shot to point");
}

void ElectroShot::ShotToNowhere() {
    const Vec3 direction = Normalized(CrosshairRay().Direction);
    if (GuaranteedShot) {
        DoLightningEffect(Hero()->GetNode()->Position() + Flat(direction) * DistanceForGuaranteedShot, true);
        PayForShot(1);
        Trace("Shot to attack distance");
    } else {
        DoLightningEffect(LightningStartPoint->Position() + direction * MaxDistance, false);
        // With a cost of 50 and a modifier of 0.2, this takes 10.
        PayForShot(StaminaModifierForBlankShot);
        Trace("Shot to nowhere");
    }
}

void ElectroShot::PayForShot(float factor) const {
    const auto cost = float(StaminaForAbility);
    // Compares with the full cost whatever the factor is, as stamina may have dropped since the
    // press. With 40 left and a cost of 50, nothing is taken.
    if (Hero()->stats.stamina.Current >= cost) Pay(cost * factor);
}

void ElectroShot::DoLightningEffect(Vec3 endPosition, bool explode) {
    const Vec3 hand = LightningStartPoint->Position();
    const auto bolt = ShowPooledEffect(LightningBoltPrefab, hand, BoltLifetime)->GetInChildren<BoltRenderer>();
    StretchBolt(*bolt, hand, endPosition);
    bolt->Flash();
    if (explode) Explosion::TakeAt(Explosion, endPosition)->Init(Hero(), IgnoreList);
}

}  // namespace game
