#pragma once

#include "game/combat/combos/ComboManager.h"
#include "game/combat/effects/BaseFX.h"

namespace game {

/// A timed bonus that grows by one stack with each start.
class BaseBuff : public TimedEffect {
public:
    int MaxStacks = 1;
    engine::Ref<BaseFX> VFX;

    void StartEffect() override;
    void StopEffect() override;

    void OnStart() override;

protected:
    /// Applies the bonus for `currStacks` in all.
    virtual void AddStackEffect() {}
    virtual void ClearStacksEffects() {}

    int currStacks = 0;
};

/// A buff that a combo starts.
class BaseComboEffect : public BaseBuff {
public:
    bool MultAsStackCount = false;
    bool IsFinisher = false;  ///< Stops its controller's other effects and pauses it for the duration.

    using BaseBuff::StartEffect;
    virtual void StartEffect(const ComboManager::ComboInfo& info);
};

}  // namespace game
