#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <deque>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace {

// Both physics benchmarks slide the same crates over the same floor, between the same fixed boxes.
constexpr int FixedBoxes = 5000;
constexpr int Crates = 100;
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

void PhysicsStep(benchmark::State& state) {
    Engine engine;
    AddBox(FloorPlace, FloorSize);
    for (int i = 0; i < FixedBoxes; ++i) AddBox(FixedPlace(i));
    std::vector<Ref<RigidBody>> crates;
    for (int i = 0; i < Crates; ++i) crates.push_back(AddBox(CratePlace(i))->Add<RigidBody>());
    Physics::Simulate();
    int step = 0;
    for (auto _ : state) {
        for (const auto& crate : crates) crate->SetVelocity(CrateVelocity(step));
        Physics::Simulate();
        ++step;
    }
}
BENCHMARK(PhysicsStep);

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

/// The yardstick for `PhysicsStep`, which should cost at most half as much again.
void BareBulletStep(benchmark::State& state) {
    btBoxShape floor(ToBullet(FloorSize / 2.0f));
    btBoxShape box(ToBullet(Vec3(0.5f)));
    std::deque<btCollisionObject> fixed;
    std::deque<btRigidBody> crates;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);

    const auto addFixed = [&](btCollisionShape& shape, Vec3 place) {
        btCollisionObject& object = fixed.emplace_back();
        object.setCollisionShape(&shape);
        object.getWorldTransform().setOrigin(ToBullet(place));
        object.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, ~btBroadphaseProxy::StaticFilter);
    };
    addFixed(floor, FloorPlace);
    for (int i = 0; i < FixedBoxes; ++i) addFixed(box, FixedPlace(i));
    btVector3 inertia;
    box.calculateLocalInertia(1, inertia);
    for (int i = 0; i < Crates; ++i) {
        btRigidBody& crate = crates.emplace_back(1, nullptr, &box, inertia);
        crate.getWorldTransform().setOrigin(ToBullet(CratePlace(i)));
        crate.setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(&crate);
    }
    world.stepSimulation(Time::Step, 0);
    int step = 0;
    for (auto _ : state) {
        for (btRigidBody& crate : crates) crate.setLinearVelocity(ToBullet(CrateVelocity(step)));
        world.stepSimulation(Time::Step, 0);
        ++step;
    }
}
BENCHMARK(BareBulletStep);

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
