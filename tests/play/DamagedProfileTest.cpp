#include "engine/platform/Preferences.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayDamagedProfile : public MenuTest {
public:
    void ExpectTheHeroToRun() {
        const Vec3 start = HeroPosition();
        HoldKey(Key::W);
        RunFor(1.5s);
        ReleaseKey(Key::W);
        EXPECT_GT(Distance(start, HeroPosition()), 3);
    }
};

TEST_F(PlayDamagedProfile, AProfileFullOfRubbishStillReachesTheCity) {
    LaunchToCity();
    Grant(content::items::BomberJacket);
    RunFor(6s);
    Restart();
    const std::vector<std::string> keys = Preferences::Main().Keys();
    ASSERT_GT(keys.size(), 10u);

    for (const std::string rubbish : {"{\"\xff", "null", "-2147483648", "[{}]"}) {
        SCOPED_TRACE(rubbish);
        for (const std::string& key : keys) Preferences::Main().SetText(key, rubbish);
        ASSERT_NO_FATAL_FAILURE(LaunchToCity());
        RunFor(6s);
        Log::TakeEntries();  // It may complain while it reads, but not once play has begun.
        ExpectTheHeroToRun();
        EXPECT_GE(PlayerInfoManager::Money(), 0);
        EXPECT_FALSE(Logged("Use of a missing"));
        Restart();
    }
}

}  // namespace
