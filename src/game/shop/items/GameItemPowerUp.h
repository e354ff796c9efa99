#pragma once

#include <cstdint>

#include "game/shop/items/GameItem.h"

namespace game {

/// Works for a limited time and then cools down. Each unit owned adds to the time, which is stored as it runs.
class GameItemPowerUp : public GameItem {
public:
    int Duration = 60;            ///< Seconds for each unit owned.
    std::int64_t Cooldawn = 600;  ///< Seconds by the wall clock.

    int RemainingDuration = 0;
    int RemainingCooldawn = 0;  ///< As of the last selection; negative once over.
    bool isActive = false;
    bool Paused = false;

    virtual void Activate();
    /// Starts the cool-down.
    virtual void Deactivate();
    /// Refills the time.
    void ResetDuration();
    void Pause() { Paused = true; }
    void Continue() { Paused = false; }

    bool CanBeEquiped() const override;
    void UpdateItem() override;
    void OnBuy() override;

    void OnCreate() override;
    void OnStep() override;

private:
    static constexpr int updateCD = 3;  ///< Time runs down in steps of so many seconds.

    void StoreDuration() const;
    void StartCooldown(std::int64_t at);

    std::int64_t cdStartTime = 0;
    float remainingUpdateCD = updateCD;
};

/// Puts another hero in the player's hands while it is active.
class GameItemPlayerChanger : public GameItemPowerUp {
public:
    engine::Ref<engine::Node> NewPlayerPrefab;

    void Activate() override;
    void Deactivate() override;
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

}  // namespace game
