#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace game {

class Player;

/// A superpower of the hero. It is paid for with stamina, shows its button while it can be used, and does nothing while
/// its component is disabled.
class Power : public engine::Component {
public:
    /// Hides its button.
    void OnDisable() override;

    /// Why its button is hidden just now, said when its key is pressed all the same. Empty when there is nothing
    /// worth saying.
    std::string_view WhyNotNow() const { return whyNot; }

protected:
    /// The current hero. It is not kept, as the hero can be swapped.
    static engine::Ref<Player> Hero();
    static engine::Ref<engine::Animator> HeroAnimator();
    /// On the ground, not swimming, not walking to a car, and with this much stamina.
    static bool HeroIsReady(float cost);
    /// The same, and it keeps the reason when not.
    bool Ready(float cost);
    static void Pay(float cost);
    /// The button may be empty.
    void ShowButton(engine::Ref<engine::Node> button, bool show);

    std::string_view whyNot;

private:
    engine::Ref<engine::Node> shownButton;
};

/// A power that plays an animation at the press of its virtual button, strikes a moment later and then cools down.
class StrikePower : public Power {
public:
    static constexpr float CooldownTime = 3;  ///< Seconds from the press.

    float TimeOffsetForAnimation = 0.5f;  ///< Seconds from the press to the strike.

    void OnStep() override;

protected:
    /// Shows the button while the power is ready, and tells whether it was pressed just now.
    bool PollButton(engine::Ref<engine::Node> button, std::string_view virtualButton, bool ready);
    void WindUp(std::string_view animatorTrigger);
    virtual void Strike() = 0;

    float kickTimer = 0;  ///< Ready below 0.

private:
    engine::Routine StrikeLater();
};

}  // namespace game
