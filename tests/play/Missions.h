#pragma once

#include <functional>
#include <string_view>

#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "play/combat/FightScene.h"

/// The city with its quests, and the steps a player takes to find, take and walk them.
class Missions : public FightScene {
public:
    static game::GameEventManager& Hub() { return *game::GameEventManager::Instance(); }
    static bool IsActive(engine::Ref<game::Qwest> quest) { return std::ranges::count(Hub().ActiveQwests, quest) > 0; }

    static engine::Ref<game::Qwest> Quest(std::string_view title) {
        for (const auto& quest : Hub().AllQwests()) {
            if (quest->QwestTitle == title) return quest;
        }
        throw engine::Error("No quest is called " + std::string(title));
    }

    void AwaitQuests() {
        ASSERT_TRUE(RunUntil([] { return !Hub().AvailableQwests().empty(); }, 6s));
    }

    /// Takes the last steps to a place on foot, until the condition holds.
    void WalkInto(engine::Vec3 place, const std::function<bool()>& arrived) {
        PlaceHero(place - engine::axis::Forward * 2.6f);
        RunFor(1.5s);  // For its sector to wake.
        HoldKey(engine::Key::W);
        EXPECT_TRUE(RunUntil(arrived, 3s)) << "at " << testing::PrintToString(place);
        ReleaseKey(engine::Key::W);
        RunFrames(2);
    }

    engine::Ref<game::Qwest> WalkIntoStart(std::string_view title) {
        const engine::Ref<game::Qwest> quest = Quest(title);
        WalkInto(quest->StartPosition, [&] { return IsActive(quest); });
        return quest;
    }

    void WalkToTarget(engine::Ref<game::Qwest> quest) {
        const auto task = quest->GetCurrentTask();
        WalkInto(quest->GetQwestTarget()->Position(),
                 [&] { return quest->GetCurrentTask() != task || !IsActive(quest); });
    }

    void ReadDialog() {
        RunFor(0.5s);
        for (int taps = 0; taps < 10 && Shown("ContinueDialog"); ++taps) {
            TapKey(engine::Key::Enter);
            RunFor(0.5s);
        }
    }

    engine::Ref<game::Qwest> TakeQuest(std::string_view title) {
        const engine::Ref<game::Qwest> quest = WalkIntoStart(title);
        ReadDialog();
        return quest;
    }

    /// Walks the first quest, which opens the race among others.
    void FinishTheTour() {
        const engine::Ref<game::Qwest> tour = TakeQuest("Welcome to Capeside");
        for (int legs = 0; legs < 4 && IsActive(tour); ++legs) WalkToTarget(tour);
        ReadDialog();
        Tap("CloseRewardButton");
        RunFor(1s);
    }
};

/// The same, started in the city.
class PlayWorld : public Missions {
public:
    PlayWorld() { StartCity(); }
};
