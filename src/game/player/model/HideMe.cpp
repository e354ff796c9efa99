/*
 * Compares the vehicle flag with the state last applied, so models are switched when it changes
 * and not on every frame; empty entries are skipped.
 */
#include "game/player/model/HideMe.h"

#include "engine/scene/Node.h"
#include "game/player/PlayerInteractionsManager.h"

namespace game {

void HideMe::OnFrame() {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions || interactions->sitInVehicle == isHiden) return;
    isHiden = interactions->sitInVehicle;
    for (const auto& model : Models) {
        if (model) model->SetActive(!isHiden);
    }
}

}  // namespace game
