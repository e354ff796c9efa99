#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/Game.h"
#include "content/city/CityLayout.h"
#include "content/effects/Effects.h"
#include "content/people/People.h"
#include "content/vehicles/Vehicles.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "game/combat/Explosion.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/shop/bonuses/DailyBonusesManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/TrafficManager.h"

using namespace engine;
using namespace game;

namespace {

constexpr int TimedFrames = 300;

/// Loads the city and gives the middle of a crossing near the hero, who cannot die.
Vec3 OpenCity(Engine& engine) {
    content::RegisterGame();
    Scenes::Load("Game");
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame();
    Scenes::Find<DailyBonusesManager>(Inactive::Include)->HideBonusesPanel();
    PlayerManager::Instance()->Player->Immortal = true;
    return content::city::Crossing(4, 4);
}

Ref<BaseStatusNPC> Place(Faction faction, int kind, Vec3 position) {
    const Ref<Node> prefab = content::NpcTemplate(content::PeopleOf(faction)[kind]);
    return PoolManager::Instance()->GetFromPool(prefab, position, {})->Get<BaseStatusNPC>();
}

/// The frames in which ten rockets burst among twenty people and five cars. Each should take under 8 ms.
void RocketsInACrowd(benchmark::State& state) {
    Engine engine({.ResourceFolders = Resources::ShippedFolders()});
    const Vec3 middle = OpenCity(engine);
    for (int i = 0; i < 20; ++i) Place(Faction::Civilian, i % 4, middle + Vec3(i % 10 * 2 - 9, 0, i / 10 * 2 - 4));
    for (int i = 0; i < 5; ++i) {
        const Ref<Node> car = content::VehicleTemplate(VehicleList::Sedan)->GetNode();
        PoolManager::Instance()->GetFromPool(car, middle + Vec3(i * 3 - 6, 0.2f, 3), {});
    }
    int frame = 0;
    double worst = 0;  // Milliseconds: the mean hides the frames in which a rocket bursts.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (const int rocket = frame / 10; frame++ % 10 == 0 && rocket < 10) {
            const Vec3 place = middle + Vec3(rocket * 2 - 9, 0.5f, 0);
            Explosion::TakeAt(content::BlastTemplate(content::BlastKind::Rocket), place)->Init({});
        }
        engine.RunFrame();
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["WorstFrameMs"] = worst;
}
BENCHMARK(RocketsInACrowd)->Iterations(TimedFrames)->Unit(benchmark::kMillisecond);

/// A frame with so many gunmen of two gangs in a fight that none of them loses. It should grow linearly.
void GangFight(benchmark::State& state) {
    Engine engine({.ResourceFolders = Resources::ShippedFolders()});
    const Vec3 middle = OpenCity(engine);
    // A hundred fighters use up the pool of combat controllers, so nobody else may be there to take fright.
    TrafficManager::Instance()->SetEnabled(false);
    for (const auto& bystander : Scenes::FindAll<BaseNPC>())
        PoolManager::Instance()->ReturnToPool(bystander->GetNode());
    for (int pair = 0; pair < state.range(0) / 2; ++pair) {
        const Vec3 place = middle + Vec3(pair * 1.5f - 20, 0, 0);
        const auto first = Place(Faction::Gang, 1, place + axis::Forward * 3.0f);
        const auto second = Place(Faction::Rednecks, 1, place + axis::Back * 3.0f);
        first->Immortal = second->Immortal = true;
        first->OnStatusAlarm(second);
        second->OnStatusAlarm(first);
    }
    for (int frame = 0; frame < 60; ++frame) engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(GangFight)
    ->Arg(0)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
