/*
 * Greets passers-by as they enter the hero's trigger and, while things stay in it, keeps offering
 * him vehicles and the metro. Each is recognised by a component on the collider's node or one of
 * its parents, so a collider on a child part will do.
 */
#include "game/player/sensors/CharacterSensor.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Controls.h"
#include "game/npc/TalkingObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/MetroManager.h"

using namespace engine;

namespace game {

void CharacterSensor::OnTriggerEnter(Ref<Collider> other) {
    const auto talker = other->GetNode()->GetInParents<TalkingObject>();
    if (talker && talker->IsGreetingAvaible()) talker->TalkPhraseOfType(PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(Ref<Collider> other) {
    const auto interactions = PlayerInteractionsManager::Instance();
    const auto hero = interactions->Player();
    if (const auto vehicle = other->GetNode()->GetInParents<DrivableVehicle>()) {
        // While MoveToCar is set, a vehicle is something to get round and not a new candidate for
        // the nearest one.
        if (hero->MoveToCar) {
            interactions->AddObstacle(vehicle);
        } else {
            interactions->NewNearestVehicle(vehicle);
        }
    }
    if (const auto metro = other->GetNode()->GetInParents<Metro>(); metro && !hero->IsFlying()) {
        const auto stations = MetroManager::Instance();
        // Recorded even when the button stays hidden.
        stations->CurrentMetro = metro;
        // Only while a press can take him in: not in the air, on a wall or a rope, nor lying knocked down.
        if (stations->HeroCanWalkIn()) interactions->GetInMetroButton->GetNode()->SetActive(true);
    }
}

}  // namespace game
