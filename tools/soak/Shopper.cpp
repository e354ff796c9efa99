/*
 * Buys random items for ever on a real profile, and prints the state that each change must leave
 * before making it. After a kill, the next run's "loaded" line can be held against the last
 * "expect" and "saved" lines: it should match one of them. Every round runs one frame and then
 * either refills the purse, skips an item that can't be bought, or buys one and compares the
 * result.
 */
#include "Shopper.h"

#include <fmt/format.h>

#include <cstdio>

#include "content/Game.h"
#include "content/scenes/PlayScene.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItem.h"

using namespace engine;
using namespace game;

namespace soak {

namespace {

constexpr int Allowance = 1'000'000;
// Ten seconds at 60 frames a second; after that the shop counts as not opening.
constexpr int FramesToLoad = 600;

struct State {
    int Money = 0;
    ShopManager::OwnershipTable Bought;

    // Serves for printing and for comparing, so two states are equal when their lines are. With
    // 4500 coins, one of item 3 and 20 of item 7 it gives "4500 3:1 7:20".
    std::string Text() const {
        std::string text = std::to_string(Money);
        for (const auto& [id, amount] : Bought) text += fmt::format(" {}:{}", id, amount);
        return text;
    }
};

State Now() { return {PlayerInfoManager::Money(), ShopManager::BoughtItemsCoins()}; }

void Say(const char* what, const State& state) {
    std::fputs(fmt::format("{} {}\n", what, state.Text()).c_str(), stdout);
    // Flushed at once, since a killed process loses what is still in its buffer.
    std::fflush(stdout);
}

/// Items bought with coins again and again: each purchase adds a stack.
std::vector<Ref<GameItem>> Restockable() {
    std::vector<Ref<GameItem>> items;
    for (const auto& [id, item] : ItemsManager::Instance()->Items) {
        const ShopVariables& terms = item->ShopVariables;
        // Leaves out divisions, items with a gem price, free ones, and those of which only one can
        // be owned.
        if (!terms.isDivision && !terms.gemPrice && terms.price > 0 && terms.MaxAmount != 1) items.push_back(item);
    }
    return items;
}

/// What the purchase must leave on the disk.
State AfterBuying(const GameItem& item) {
    // Must be worked out before the purchase. With 5000 coins, 40 owned, a price of 300 and stacks
    // of 20, it gives 4700 coins and 60 owned.
    State state = Now();
    state.Money -= ShopManager::SalePrice(item);
    state.Bought[item.ID] += item.ShopVariables.PerStackAmount;
    return state;
}

/// Starts the game past the benchmark, straight into the city, and waits for its shop.
bool OpenTheCity(Engine& engine) {
    content::RegisterGame();
    BaseProfile::StoreValue(true, "PerformanceDetected");
    content::ChosenVariant() = content::PlayScene::Variant::City;
    Scenes::Load("Game");
    for (int frame = 0; frame < FramesToLoad && !(Scenes::CurrentName() == "Game" && ShopManager::Instance()); ++frame)
        engine.RunFrame();
    return bool(ShopManager::Instance());
}

/// Tops the purse up, telling first what it will hold.
void GrantAllowance() {
    State granted = Now();
    granted.Money = Allowance;
    // Printed before the money changes, so a kill right after the change still finds its state
    // announced.
    Say("expect", granted);
    PlayerInfoManager::SetMoney(Allowance);
}

/// Buys the item, telling first what that must leave; false when the purchase left something else.
bool BuyAndCheck(Ref<GameItem> item) {
    const State expected = AfterBuying(*item);
    Say("expect", expected);
    ShopManager::Instance()->Buy(item);
    // Compares the whole table, so a purchase that touches any other item is a fault too.
    if (Now().Text() == expected.Text()) return true;
    fmt::print("fault: buying {} left {}\n", item->ID, Now().Text());
    return false;
}

}  // namespace

int ShopUntilKilled(const std::filesystem::path& profile, std::uint64_t seed) {
    Engine engine({.DataFolder = profile, .ResourceFolders = Resources::ShippedFolders(), .Seed = seed});
    if (!OpenTheCity(engine)) {
        fmt::print("fault: the shop never opened\n");
        return EXIT_FAILURE;
    }
    Say("loaded", Now());

    RandomStream dice(seed);
    const auto items = Restockable();
    if (items.empty()) {
        fmt::print("fault: nothing can be bought again and again\n");
        return EXIT_FAILURE;
    }
    for (;;) {
        engine.RunFrame();
        // Refills below 500,000 and buys nothing in that round.
        if (PlayerInfoManager::Money() < Allowance / 2) {
            GrantAllowance();
        } else if (const Ref<GameItem> item = dice.Pick(items); !ShopManager::Instance()->ItemAvailableForBuy(item)) {
            // Nothing changed, so no "saved" line is due; the next round still runs a frame, and
            // the game goes on.
            continue;
        } else if (!BuyAndCheck(item)) {
            return EXIT_FAILURE;
        }
        Say("saved", Now());
    }
}

}  // namespace soak
