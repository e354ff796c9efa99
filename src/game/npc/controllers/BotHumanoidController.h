#pragma once

#include "game/npc/controllers/SmartHumanoidController.h"

namespace game {

/// An arena rival: it knows where everyone is and has no friends.
class BotHumanoidController : public SmartHumanoidController {
protected:
    bool IsFairGame(const HitEntity&) const override { return true; }
    bool AttacksOnSight(const HitEntity&) const override { return true; }
    bool CanBeSighted(const HitEntity& target) const override;
    void SlowUpdate() override;
    void ActAggressively() override;

private:
    bool IsOutgunned() const;
    void UpdateEnemyList();
};

}  // namespace game
