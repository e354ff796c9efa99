#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

/// Turns experience into levels and upgrade points.
class LevelManager : public engine::Component {
public:
    int expForFirstLevel = 1000;  ///< The base of the curve.

    int ExpForNextLevel = 0;  ///< The experience that completes the present level.
    engine::Event<> OnLevelUpAction;

    static engine::Ref<LevelManager> Instance();
    /// The experience that completes a level, on the curve that starts from `exp`.
    static int CalculateExpForLvl(int lvl, int exp);

    void AddExperience(int exp, bool useVIPmult = false);
    void LevelUp();

    /// After the player's values, and before all who listen for levels.
    int CallOrder() const override { return -400; }
    void OnCreate() override;
};

/// Shows an effect, which hides itself again, when a hero on foot gains a level.
class OnLevelUpEffectEnabler : public engine::Component {
public:
    engine::Ref<engine::Node> Effect;

    void OnCreate() override;

private:
    void ShowEffect();
};

}  // namespace game
