#include "content/menu/Levels.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "game/frontend/menu/LevelSelectManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestTimerManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

class PlayFrontendLevels : public MenuTest {
public:
    static constexpr int Locked = -1;

    static int StarsShownBy(const std::vector<Ref<Node>>& stars) {
        return int(std::ranges::count_if(stars, [](Ref<Node> star) { return star->ActiveInScene(); }));
    }

    /// The stars of each level in the open list.
    static std::vector<int> Standings() {
        std::vector<int> stars;
        for (const auto& level : Scenes::FindAll<LevelButtonController>()) {
            stars.push_back(level->Button->IsUsable() ? StarsShownBy(level->Stars) : Locked);
        }
        return stars;
    }

    void ChooseLevel(int level) {
        RunFrames(2);
        Tap(Scenes::FindAll<LevelButtonController>().at(level - 1)->GetNode());
        ArriveInGame();
    }

    /// Runs at each marker in turn, for as long as play goes on.
    void RunAlongTheMarkers() {
        HoldKey(Key::W);
        while (Time::Scale() > 0) {
            const Vec3 marker = GameEventManager::Instance()->MarkedTarget()->Position();
            LookAt(marker + axis::Up);
            RunFrames(5);
        }
        ReleaseKey(Key::W);
    }
};

TEST_F(PlayFrontendLevels, WinningTheFirstGivesTwoStarsAndOpensTheSecond) {
    LaunchToMenu();
    Tap("LevelsButton");
    EXPECT_THAT(Standings(), ElementsAre(0, Locked, Locked, Locked, Locked, Locked));
    ChooseLevel(1);
    Shot("level-start");
    RunAlongTheMarkers();
    RunFor(0.3s);
    ASSERT_TRUE(Shown("WinPanel"));
    EXPECT_EQ(StarsShownBy(Shown("WinPanel")->Get<WinnerStarsController>()->Stars), 2);
    Shot("level-won");

    Tap("LevelsButton");
    ASSERT_TRUE(RunUntilScene("Menu"));
    EXPECT_THAT(Standings(), ElementsAre(2, 0, Locked, Locked, Locked, Locked));

    Restart();
    LaunchToMenu();
    Tap("LevelsButton");
    EXPECT_THAT(Standings(), ElementsAre(2, 0, Locked, Locked, Locked, Locked));
    ChooseLevel(1);
    EXPECT_EQ(GameEventManager::Instance()->ActiveQwests.size(), 1u) << "It can be played again";
}

TEST_F(PlayFrontendLevels, EachStartsItsGoalAndIsLostWhenTimeRunsOut) {
    LaunchToMenu();
    for (int level = 1; level <= content::LevelCount; ++level)
        LevelsProfile::SetLevelInfo(level, {.IsAvailable = true});
    Tap("LevelsButton");
    for (int level = 1; level <= content::LevelCount; ++level) {
        SCOPED_TRACE(level);
        ChooseLevel(level);
        EXPECT_TRUE(ShowsText(content::LevelTitle(level)));
        if (level == 3) Shot("level-fight");
        QwestTimerManager::Instance()->AddAdditionalTime(-1000);
        RunFor(0.3s);
        ASSERT_TRUE(Shown("LoosePanel"));
        Tap("LevelsButton");
        ASSERT_TRUE(RunUntilScene("Menu"));
    }
    EXPECT_THAT(Standings(), testing::Each(0));
}

}  // namespace
