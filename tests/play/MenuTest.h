#pragma once

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/frontend/consent/SharedPreferencesManager.h"
#include "game/shop/bonuses/DailyBonusesManager.h"
#include "play/CityTest.h"

/// The game as a returning player starts it.
class MenuTest : public CityTest {
public:
    /// With consent, the benchmark and the training offer behind the profile.
    void LaunchToMenu() {
        game::PrivacyPolicyPrefs::SetBool(game::PrivacyPolicyPrefs::AcceptedKey, true);
        for (const char* key : {"PerformanceDetected", "PPConfirmed", "NotFirstStarting"}) {
            game::BaseProfile::StoreValue(true, key);
        }
        Launch();
        ASSERT_TRUE(RunUntilScene("Menu"));
        RunFor(0.3s);
    }

    /// Waits for the scene "Game" to load, and puts away the daily bonus.
    void ArriveInGame() {
        ASSERT_TRUE(RunUntilScene("Game"));
        if (const auto bonuses = engine::Scenes::Find<game::DailyBonusesManager>(engine::Inactive::Include)) {
            bonuses->HideBonusesPanel();
        }
        RunFor(0.4s);
    }

    /// Confirms dialogs and rewards, and closes ads, until play goes on.
    void ClickThrough() {
        for (int tries = 0; tries < 40; ++tries) {
            RunFor(0.6s);
            if (engine::Time::Scale() > 0) return;
            Shown("AdCloseButton") ? Tap("AdCloseButton") : TapKey(engine::Key::Enter);
        }
        throw engine::Error("Play does not go on");
    }

    void LaunchToCity() {
        LaunchToMenu();
        Tap("StartButton");
        ArriveInGame();
    }

    /// Fells the hero with a blow far past his health, turns down the offer to play on, and waits for his next life.
    void DieAndStartAgain() {
        const engine::Ref<engine::Node> firstLife = Hero().GetNode();
        Hero().OnHit(game::DamageType::Instant, nullptr, 10 * Hero().Health.Max, HeroPosition(), {}, 1);
        Tap("NoButton");
        ASSERT_TRUE(RunUntil([&] { return !firstLife; }, 20s));
        ArriveInGame();
    }
};
