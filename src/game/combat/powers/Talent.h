#pragma once

#include <limits>

#include "game/combat/powers/Power.h"

namespace game {

/// A power that is cast, and whose button refills as it cools down.
class Talent : public Power {
public:
    engine::SpritePtr ButtonSprite;
    float Cooldown = 0;  ///< Seconds from the end of one cast to the next.

    bool IsInCastState = false;

    /// Starts the cast. The scene binds it to the press of the power's button.
    virtual void OnPointerDown() {}

    /// A cast that is cut off lets go of the hero.
    void OnDisable() override;

protected:
    /// Shows the button and its cool-down, and starts the cast on "UseTalent".
    void UpdateButton(engine::Ref<engine::Node> button, float cost);
    /// Pays, and gives false when no cast can begin now.
    bool BeginCast(float cost);
    void EndCast();
    /// Undoes whatever the cast did to the hero and the camera. The hero may be gone.
    virtual void ReleaseHero() = 0;
    /// Takes or releases one hold of each protection from being knocked down.
    void ProtectHero(bool on) const;
    /// The same, and roots the hero to the spot.
    void InvulForHero(bool on) const;

    engine::Ref<Player> caster;  ///< The hero who began the cast.
    engine::Ref<engine::Animator> casterAnimator;

private:
    /// Never, to begin with: the clocks start near 0, and a power that was just bought or put on must not look as if
    /// it had been used then.
    float lastAbilityUseTime = -std::numeric_limits<float>::infinity();
};

}  // namespace game
