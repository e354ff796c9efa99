/*
 * Fills the score sheet's labels from the numbers of one match; it computes no totals, so the
 * caller must pass each figure ready to show, and all eight text references must be set.
 */
#include "game/frontend/ResultPanel.h"

#include <fmt/core.h>

#include "engine/ui/Graphic.h"

using namespace engine;

namespace game {

void ResultPanel::SetResult(int rank, int kill, int reward, int rankPoints, int killPoints, int hitPoints,
                            int experiencePoints) {
    // Only rank 1 gets the winning title; rank 2 already counts as a loss.
    TitleText->Content = rank == 1 ? WinTitle : LoseTitle;
    RankText->Content = fmt::format("RANK #{}", rank);
    KillText->Content = fmt::format("KILL {}", kill);
    ScoreText->Content = fmt::format("SCORE {} pts.", reward);
    RankPointsText->Content = fmt::format("RANK POINTS {} pts.", rankPoints);
    KillPointsText->Content = fmt::format("KILL POINTS {} pts.", killPoints);
    HitPointsText->Content = fmt::format("HIT POINTS {} pts.", hitPoints);
    RewardTextXP->Content = fmt::format("{} XP", experiencePoints);
}

}  // namespace game
