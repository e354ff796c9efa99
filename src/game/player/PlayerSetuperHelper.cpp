/*
 * Looks up the hero's parts that are still empty, then initialises all four in a fixed order;
 * every call repeats the initialisation, so a hero brought back into play starts afresh.
 */
#include "game/player/PlayerSetuperHelper.h"

#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/sensors/WaterSensor.h"

namespace game {

void PlayerInitializer::Initialaize() {
    const engine::Ref<engine::Node> hero = GetNode();
    if (!PlayerAm) PlayerAm = hero->Get<AnimationController>();
    if (!PlayerWc) PlayerWc = hero->Get<WeaponController>();
    if (!PlayerStatus) PlayerStatus = hero->Get<Player>();
    if (!WaterSensor) WaterSensor = hero->GetInChildren<SurfaceSensor>();

    PlayerAm->Initialization();
    PlayerWc->Initialization();
    PlayerStatus->Initialization(true);
    WaterSensor->Init();
}

}  // namespace game
