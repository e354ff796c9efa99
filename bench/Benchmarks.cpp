#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <chrono>
#include <deque>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace {

// Both physics benchmarks slide the same crates over the same floor, between the same fixed boxes.
constexpr int FixedBoxes = 5000;
constexpr int CrateCount = 100;
constexpr Vec3 FloorSize{1000, 1, 1000};
constexpr Vec3 FloorPlace{0, -0.5f, 0};
constexpr int StepsEachWay = 50;

Vec3 FixedPlace(int i) { return Vec3(i % 100 * 4, 0.5f, i / 100 * 4); }
Vec3 CratePlace(int i) { return Vec3(i * 4 + 2, 0.5f, 10); }
/// To and fro, so that they neither sleep nor leave.
Vec3 CrateVelocity(int step) { return step / StepsEachWay % 2 ? axis::Back : axis::Forward; }

Ref<Node> AddBox(Vec3 place, Vec3 size = Vec3(1)) {
    return Build("Box", [&](Ref<Node> box) {
        box->SetPosition(place);
        box->Add<BoxCollider>(size);
    });
}

/// The crates and boxes in our own world.
struct OurWorld {
    Engine Game;
    std::vector<Ref<RigidBody>> Crates;
    int Steps = 0;

    OurWorld() {
        AddBox(FloorPlace, FloorSize);
        for (int i = 0; i < FixedBoxes; ++i) AddBox(FixedPlace(i));
        for (int i = 0; i < CrateCount; ++i) Crates.push_back(AddBox(CratePlace(i))->Add<RigidBody>());
        Physics::Simulate();
    }

    void Step() {
        for (const auto& crate : Crates) crate->SetVelocity(CrateVelocity(Steps));
        Physics::Simulate();
        ++Steps;
    }
};

/// The same crates and boxes straight in Bullet, with its own solver settings or with ours.
struct BareWorld {
    btBoxShape Floor{ToBullet(FloorSize / 2.0f)};
    btBoxShape Box{ToBullet(Vec3(0.5f))};
    std::deque<btCollisionObject> Fixed;
    std::deque<btRigidBody> Crates;
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    int Steps = 0;

    explicit BareWorld(bool ourSettings) {
        World.setForceUpdateAllAabbs(false);
        World.setGravity(ToBullet(Physics::Gravity));
        if (ourSettings) PhysicsWorld::Tune(World.getSolverInfo());
        AddFixed(Floor, FloorPlace);
        for (int i = 0; i < FixedBoxes; ++i) AddFixed(Box, FixedPlace(i));
        btVector3 inertia;
        Box.calculateLocalInertia(1, inertia);
        for (int i = 0; i < CrateCount; ++i) {
            btRigidBody& crate = Crates.emplace_back(1, nullptr, &Box, inertia);
            crate.getWorldTransform().setOrigin(ToBullet(CratePlace(i)));
            crate.setActivationState(DISABLE_DEACTIVATION);
            World.addRigidBody(&crate);
        }
        World.stepSimulation(Time::Step, 0);
    }

    void AddFixed(btCollisionShape& shape, Vec3 place) {
        btCollisionObject& object = Fixed.emplace_back();
        object.setCollisionShape(&shape);
        object.getWorldTransform().setOrigin(ToBullet(place));
        object.setActivationState(ISLAND_SLEEPING);
        World.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, ~btBroadphaseProxy::StaticFilter);
    }

    void Step() {
        for (btRigidBody& crate : Crates) crate.setLinearVelocity(ToBullet(CrateVelocity(Steps)));
        World.stepSimulation(Time::Step, 0);
        ++Steps;
    }
};

void PhysicsStep(benchmark::State& state) {
    OurWorld world;
    for (auto _ : state) world.Step();
}
BENCHMARK(PhysicsStep);

/// The yardstick for `PhysicsStep`: with argument 0 under Bullet's own solver settings, with 1 under ours.
void BareBulletStep(benchmark::State& state) {
    BareWorld world(state.range(0) != 0);
    for (auto _ : state) world.Step();
}
BENCHMARK(BareBulletStep)->ArgName("our_settings")->Arg(0)->Arg(1);

/// Our step against the bare ones, taken in turns so that a busy machine slows all alike. Its counters are the
/// ratios, which should stay at most 1.5.
void PhysicsStepAgainstBullet(benchmark::State& state) {
    OurWorld ours;
    BareWorld bare(false);
    BareWorld tuned(true);
    std::array<std::chrono::steady_clock::duration, 3> spent{};
    // A few steps in a row, as between single ones the others' bodies would push a world's own out of the cache.
    const auto timed = [&](std::size_t slot, auto& world) {
        constexpr int StepsInARow = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < StepsInARow; ++i) world.Step();
        spent[slot] += std::chrono::steady_clock::now() - start;
    };
    for (auto _ : state) {
        timed(0, ours);
        timed(1, bare);
        timed(2, tuned);
    }
    state.counters["vs_bullet_settings"] = double(spent[0].count()) / double(spent[1].count());
    state.counters["vs_our_settings"] = double(spent[0].count()) / double(spent[2].count());
}
BENCHMARK(PhysicsStepAgainstBullet)->MinTime(3);

class Spinner : public Component {
public:
    void OnFrame() override { GetNode()->Rotate({0, 1, 0}); }
};

class Marker : public Component {};

/// A frame of 1,000 busy objects beside so many idle ones, half of them inactive and half without callbacks.
/// The idle ones should add under 5 %.
void FrameWithIdleObjects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) Node::Create("Busy")->Add<Spinner>();
    for (int i = 0; i < state.range(0) / 2; ++i) {
        Node::Create("Plain")->Add<Marker>();
        Node::Create("Inactive")->Add<Spinner>()->GetNode()->SetActive(false);
    }
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(FrameWithIdleObjects)->Arg(0)->Arg(10'000);

/// From a pool of so many, half of them in use. It should not depend on that number.
void TakeAndReturn(benchmark::State& state) {
    Engine engine;
    const auto size = static_cast<int>(state.range(0));
    const auto pools = Node::Create("Pools")->Add<game::PoolManager>();
    const Ref<Node> spark = Template("Spark", [](Ref<Node> root) { root->Add<Marker>(); });
    pools->InitPoolingPrefab(spark, size);
    pools->GetConfig(spark)->MaximumCount = size;
    for (int i = 0; i < size / 2; ++i) pools->GetFromPool(spark);
    for (auto _ : state) pools->ReturnToPool(pools->GetFromPool(spark));
}
BENCHMARK(TakeAndReturn)->Arg(10)->Arg(100)->Arg(10'000);

/// Written through to a file. It should take under 0.2 ms.
void StoreValue(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("capeside-bench-" + std::to_string(getpid()));
    {
        Engine engine({.DataFolder = folder});
        int money = 0;
        for (auto _ : state) game::BaseProfile::StoreValue(++money, "Money");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoreValue);

}  // namespace

BENCHMARK_MAIN();
