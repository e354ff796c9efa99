#pragma once

#include "game/core/BaseProfile.h"
#include "game/frontend/consent/SharedPreferencesManager.h"
#include "play/PlayTest.h"

/// The game as a returning player starts it.
class MenuTest : public PlayTest {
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
};
