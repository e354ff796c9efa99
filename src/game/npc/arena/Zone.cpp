/*
 * Keeps the shrinking circle of the arena and hurts whoever is outside it. After Restart the zone
 * alternates between a pause, in which the next circle is already chosen, and a shrink that moves
 * centre and radius towards it, until the radius is small enough to stay. OnStep drives both this
 * and the regular damage, and does nothing while the zone is inactive. The model is placed from
 * the current circle and has no say in who is inside.
 */
#include "game/npc/arena/Zone.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

Ref<Zone> Zone::Instance() { return SceneInstance<Zone>::Get(); }

void Zone::OnCreate() {
    if (!Instance()) SceneInstance<Zone>::Set(this);
    slowUpdateProc = SlowUpdateProc([this] { DamageOutsiders(); }, 1);
    Restart();
}

Ref<Player> Zone::Hero() const { return Player ? Player : CurrentHero(); }

void Zone::Activate() {
    isActive = true;
    if (ZoneModel) ZoneModel->SetActive(true);
}

void Zone::Deactivate() {
    isActive = false;
    if (ZoneModel) ZoneModel->SetActive(false);
}

void Zone::Restart() {
    current = next = {StartZoneCenter, StartZoneRadius};
    PlaceModel();
    BeginPause();
}

bool Zone::ArePointInCircle(Vec3 objectPosition) const {
    return Distance(objectPosition, current.Center) <= current.Radius;
}

float Zone::DistanceToCurrentZoneCenter(Ref<Node> obj) const { return Distance(obj->Position(), current.Center); }

float Zone::DistanceToNextZoneCenter(Ref<Node> obj) const { return Distance(obj->Position(), next.Center); }

void Zone::OnStep() {
    if (!isActive) return;
    slowUpdateProc.ProceedOnFixedUpdate();
    // Comes after the damage, so outsiders go on being hurt when the circle has stopped shrinking.
    if (lastZone) return;
    if (isReducing) {
        Shrink();
    } else {
        zoneTimer -= Time::Step;
        isReducing = zoneTimer <= 0;
    }
}

void Zone::BeginPause() {
    isReducing = false;
    // With a start of 500 m and a minimum of 50 m the radii are 500, 250, 125, 62.5 and 31.25, and
    // the last one stays.
    lastZone = current.Radius <= MinZoneRadius;
    if (lastZone) return;

    // Anywhere that keeps the next circle inside this one.
    next.Radius = current.Radius / 2;
    const float angle = Random().Float(0, 2 * Pi);
    // The offset is at most the difference of the radii. From 500 to 250 m the centre moves up to
    // 250 m, where the two circles just touch on the inside.
    next.Center =
        current.Center + Vec3(std::sin(angle), 0, std::cos(angle)) * Random().Float(0, current.Radius - next.Radius);
    zoneTimer = DefaultPauseTime;
}

void Zone::Shrink() {
    const float left = current.Radius - next.Radius;
    if (left > speedOfZoneReduction) {
        // Centre and radius cover the same share of what is left, so they arrive together and the
        // next circle stays inside throughout. With 100 m left and a speed of 1, the centre moves
        // by 1% and the radius drops by 1 m. The speed is metres per step, not per second.
        current.Center = Lerp(current.Center, next.Center, speedOfZoneReduction / left);
        current.Radius -= speedOfZoneReduction;
    } else {
        // The rest is taken in one go, which avoids overshooting and makes the circle exactly the
        // one announced.
        current = next;
        BeginPause();
    }
    PlaceModel();
}

void Zone::PlaceModel() const {
    if (!ZoneModel) return;
    ZoneModel->SetPosition(current.Center);
    // The radius serves as the scale, so the model has to measure 1 from centre to edge at scale 1
    // to match the circle.
    ZoneModel->SetLocalScale(Vec3(current.Radius));
}

void Zone::DamageOutsiders() {
    if (const auto hero = Hero(); hero && DistanceToCurrentZoneCenter(hero->GetNode()) >= current.Radius) {
        const auto interactions = SceneInstance<PlayerInteractionsManager>::Get();
        const auto vehicle = interactions && interactions->inVehicle ? interactions->LastDrivableVehicle : nullptr;
        const auto seat = vehicle ? vehicle->CurrentDriver : nullptr;
        // A hero who is driving is hurt through the driver's entity, though the amount still
        // follows the hero's own full health.
        if (seat && seat->IsPlayer) {
            Hurt(*seat, seat, ZoneDamageValueForPlayer, hero->Health.Max);
        } else {
            Hurt(*hero, {}, ZoneDamageValueForPlayer, hero->Health.Max);
        }
    }
    for (const auto& bot : GameplayFlowManager::AliveEnemies()) {
        if (bot && !ArePointInCircle(bot->GetNode()->Position()))
            Hurt(*bot, {}, ZoneDamageValueForBot, bot->Health.Max);
    }
}

void Zone::Hurt(HitEntity& victim, Ref<HitEntity> attacker, float value, float fullHealth) const {
    // As a proportion, a value of 5 takes 10 from a full health of 200; otherwise it takes 5 from
    // anyone.
    const float damage = DamageValueIsProportional ? fullHealth * value / 100 : value;
    victim.OnHit(DamageType::Instant, attacker, damage, GetNode()->Position(), axis::Up);
}

}  // namespace game
