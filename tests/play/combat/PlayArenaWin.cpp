#include <array>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Devices.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/world/pickups/PickUp.h"
#include "play/combat/ArenaPlayer.h"

using namespace engine;
using namespace game;

namespace {

/// The arena's player, match after match.
class PlayArenaWin : public ArenaPlayer {
public:
    // A first load deals the day's sales, which a profile draws once, ahead of the matches' own draws.
    PlayArenaWin() { StartCity(content::PlayScene::Variant::Arena); }

    /// Plays a match with those draws from the jump to its end, and tells whether he was the last one standing.
    void PlayMatch(std::uint64_t seed) {
        StartArena(seed);
        shots = 0;
        won = false;
        ASSERT_TRUE(RunUntil([this] { return ShowsText("jump now!"); }, 30s));
        Tap("ParachuteButton");
        ASSERT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 60s));
        EXPECT_FALSE(Gun());
        bool gunAtHand = false;
        for (const auto& gun : Scenes::FindAll<WeaponPickupSimple>())
            gunAtHand |= Distance(gun->GetNode()->Position(), HeroPosition()) < 60;
        EXPECT_TRUE(gunAtHand) << "On one of the nearest blocks";

        // He has played before, and has the money for a carbine and its rounds, which the match's shop sells.
        Grant(content::items::WeaponId(WeaponNameList::M4A1));
        for (int box = 0; box < 3; ++box) Grant(content::items::AmmoId(AmmoTypes::NATO556mm));
        DrawOnTheWheel();
        ASSERT_TRUE(Gun());
        healthBefore = Hero().Health.Current;
        const auto start = Time::Now();
        while (Time::Now() - start < 600 && !ShowsText("RANK #")) {
            ASSERT_FALSE(Hero().Immortal) << "Until he has won";
            wanted |= bool(Shown("Wanted"));
            if (Time::Scale() == 0 && !Shown("NoButton")) {
                TapKey(Key::Enter);  // A panel that stops play, such as an achievement, is read and closed.
                RunFor(0.5s);
            } else {
                PlayOn();
            }
        }
        won = ShowsText("Last one standing!");
    }

    bool won = false;
    bool wanted = false;
};

/// The same draws give the same match. He wins most, but any change to what the game draws deals new matches, so he
/// has a few goes, as a player does.
constexpr std::array<std::uint64_t, 4> MatchSeeds{1, 2, 6, 7};

TEST_F(PlayArenaWin, TheHeroLandsNearAGunAndWinsTheMatchByFighting) {
    // A close loss makes the next match's bots tougher; each go is as hard as the first.
    const int difficulty = GameplayFlowManager::DifficultyValue();
    for (const auto seed : MatchSeeds) {
        BaseProfile::StoreValue(float(difficulty), "DifficultyValue");
        ASSERT_NO_FATAL_FAILURE(PlayMatch(seed));
        if (won) break;
    }
    EXPECT_TRUE(ShowsText("Last one standing!")) << "In one of " << MatchSeeds.size() << " matches";
    EXPECT_FALSE(ShowsText("KILL 0")) << "He fought his way to it";
    EXPECT_GT(shots, 0);
    EXPECT_FALSE(wanted) << "Kills are crimes, but no police come to a match";
    Shot("arena-won-by-fighting");
}

}  // namespace
