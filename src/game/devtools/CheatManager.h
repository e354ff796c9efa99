#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The actions of the cheat panel, which shows in a development build only.
class CheatManager : public engine::Component {
public:
    engine::Ref<engine::Node> cheatPanel;
    int expForAdd = 1'000'000;
    float healthForAdd = 1'000'000;
    int moneyForAdd = 1'000'000;
    int GemsForAdd = 10'000;

    void AddExperience();
    /// Sets both the health and its maximum.
    void AddHealth();
    void ResetStamina();
    void AddMoney();
    void AddGems();
    /// Gives the money to buy one.
    void GetWeapon() { AddMoney(); }
    /// Of the marked quest.
    void CompleteTask();
    /// To the top of whatever is at the player's mark on the map. Over nothing, the hero stays.
    void Teleport();

    void OnCreate() override;
};

}  // namespace game
