#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// The score sheet at the end of an arena match.
class ResultPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TitleText, RankText, KillText, ScoreText, RankPointsText, KillPointsText,
        HitPointsText, RewardTextXP;
    std::string WinTitle;
    std::string LoseTitle;

    void SetResult(int rank, int kill, int reward, int rankPoints, int killPoints, int hitPoints, int experiencePoints);
};

}  // namespace game
