#pragma once

#include "game/combat/powers/Power.h"

namespace game {

class FlameThrower;

/// Keeps a flame burning for as long as its button is held and the stamina lasts.
class FlameThrowerAbility : public Power {
public:
    engine::Ref<engine::Node> FlameThrowerButton;  ///< Optional.
    float TimeOfAnimation = 1;                     ///< Seconds from the press to the flame.
    engine::Ref<game::FlameThrower> FlameThrower;  ///< Give it a long `StopTime`: the ability never attacks with it.
    float EnergyCost = 0;                          ///< Stamina per frame.

    // The scene binds these two to the button.
    void ButtonDown();
    void ButtonUp();

    void OnFrame() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animator> throwingAnimator;
    bool inFlameThrowingState = false;
    float lastStartTime = 0;
};

}  // namespace game
