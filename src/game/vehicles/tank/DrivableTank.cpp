/*
 * Makes a tank hurt an NPC it runs into: the damage is the same at any speed, and the tank's
 * current driver is passed along with the hit.
 */
#include "game/vehicles/tank/DrivableTank.h"

#include "engine/physics/Physics.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/player/DamageType.h"

using namespace engine;

namespace game {

namespace {
constexpr float RammingDamage = 100;
}  // namespace

void DrivableTank::OnCollisionSpecific(const Contact& contact) {
    const auto npc = contact.OtherNode()->Get<BaseStatusNPC>();
    const ContactPoint& point = contact.Points.front();
    if (npc) npc->OnHit(DamageType::Collision, CurrentDriver, RammingDamage, point.Position, point.Normal);
}

}  // namespace game
