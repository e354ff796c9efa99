/*
 * Counts down by frame time and switches the node off at zero; enabling restarts the count.
 */
#include "game/world/TurnOffIn10sec.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

void TurnOffIn10sec::OnFrame() {
    timer -= Time::Delta();
    if (timer <= 0) GetNode()->SetActive(false);
}

}  // namespace game
