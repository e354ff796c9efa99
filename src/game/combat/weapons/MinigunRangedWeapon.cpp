/*
 * Holds fire until the barrel has spun up. Each refused request in `GetRangedAttackState` adds
 * spin, while `OnStep` turns the barrel and takes spin away after a pause. With the default 10 and
 * 1, a standing barrel needs about ten seconds of requests before it can fire.
 */
#include "game/combat/weapons/MinigunRangedWeapon.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/player/AttackState.h"

using namespace engine;

namespace game {

namespace {
constexpr float SpinDownDelay = 1;  // Seconds after the cooldown.
}  // namespace

RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    if (currentRotateSpeed > RotateToShooting) return RangedWeapon::GetRangedAttackState();
    LastGetStateTime = Time::Now();
    // Counts as an attack so that `OnStep` does not take spin away while it is being built up.
    lastAttackTime = Time::Now();
    currentRotateSpeed += Time::Delta() * CrankingCounter;
    return RangedAttackState::Idle;
}

void MinigunRangedWeapon::OnStep() {
    if (currentRotateSpeed <= 0) return;
    if (RotatedObject) {
        const Vec3 spinAxis = RotationAxisY ? RotationAxisY->Up() : RotatedObject->Right();
        RotatedObject->RotateAround(RotatedObject->Position(), spinAxis, currentRotateSpeed);
    }
    if (Time::Now() > lastAttackTime + AttackDelay + SpinDownDelay)
        currentRotateSpeed -= Time::Delta() * CrankingCounter;
}

}  // namespace game
