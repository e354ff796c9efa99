/*
 * Lends out copies of prefabs and takes them back instead of destroying them. Each pool, known by
 * its prefab's name, keeps vacant copies under an inactive wrapper node, and each copy lent out
 * has a record with its pool, a serial number and its callbacks. Taking a copy places, stops,
 * activates and then initialises it; returning runs the callbacks, deactivates and deinitialises
 * it, and puts it back. Two timers driven by the physics step drop the records of destroyed copies
 * and make new ones ahead of need.
 */
#include "game/core/PoolManager.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/Rect.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float ReportPeriod = 10;  // Seconds.
constexpr float FillPeriod = 0.6f;  // Seconds between two copies made ahead of need.
constexpr int RefillCount = 3;

/// A part of the interface keeps its layout; anything else keeps its size in the world and takes the pose.
void Rehome(Node& object, Ref<Node> parent, Vec3 position, Quat rotation) {
    const bool isInterface = bool(object.Get<ui::Rect>());
    object.SetParent(parent, isInterface ? Keep::LocalPose : Keep::WorldPose);
    if (!isInterface) object.SetPose(position, rotation);
}

/// A body keeps its speed while inactive, and would set off with that of its last use.
void BringToRest(const Node& object) {
    for (const auto& body : object.GetAllInChildren<RigidBody>(Inactive::Include)) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

Error NoSuchPool(const std::string& name) { return Error("No such pool named " + name); }
}  // namespace

Ref<PoolManager> PoolManager::Instance() { return SceneInstance<PoolManager>::Require("PoolManager"); }

void PoolManager::OnCreate() {
    if (!SceneInstance<PoolManager>::Get()) SceneInstance<PoolManager>::Set(this);
    slowUpdateProc = SlowUpdateProc(
        [this] {
            // Must come before the report, which follows each record's object to its path.
            ForgetDestroyed();
            ReportUse();
        },
        ReportPeriod);
    autoFillUpdateProc = SlowUpdateProc([this] { FillInBackground(); }, FillPeriod);
}

void PoolManager::OnStep() {
    slowUpdateProc.ProceedOnFixedUpdate();
    autoFillUpdateProc.ProceedOnFixedUpdate();
}

// The name is the key, so prefabs with different content need different names. A name with
// "(Clone)" is refused, as it marks a copy and not a prefab.
void PoolManager::InitPoolingPrefab(Item prefab, int initialCount) {
    const std::string& name = prefab.Node->Name();
    if (pools.contains(name)) return;
    if (name.find("(Clone)") != name.npos) throw Error("Prefab based objects are only allowed");

    // Inactive, so that a copy first comes to life where it is wanted.
    const Ref<Node> wrapper = GetNode()->AddChild(name + "_Pool");
    wrapper->SetActive(false);
    // Records and fill requests keep pointers to this entry, so pools must stay in place once
    // made.
    Pool& pool = pools[name];
    pool.Config = {.Prefab = prefab.Node, .InitialCount = initialCount, .Wrapper = wrapper};
    for (int made = 0; made < initialCount; ++made) MakeCopy(pool);
}

void PoolManager::MakeCopy(Pool& pool) {
    const Ref<Node> copy = Spawn(pool.Config.Prefab, pool.Config.Wrapper);
    // Inactive in its own right too, so that leaving the wrapper does not wake it before it is
    // placed.
    copy->SetActive(false);
    pool.Vacant.push_back(copy);
    ++totalItemsCount;
}

bool PoolManager::Grow(Pool& pool) {
    const PoolConfig& config = pool.Config;
    // Destroyed copies still count as in use until their records are dropped, so that is done
    // before the pool is called full.
    if (config.ItemsInUse >= config.MaximumCount) ForgetDestroyed();
    if (config.ItemsInUse >= config.MaximumCount) {
        Log::Warning("PoolManager: pool, named {} exceed maximum object count {}", config.Prefab->Name(),
                     config.MaximumCount);
    }
    // Vacant copies count as well: with a maximum of 10, 8 in use and 2 vacant, nothing is made.
    if (config.ItemsInUse + std::ssize(pool.Vacant) >= config.MaximumCount) return false;
    MakeCopy(pool);
    return true;
}

void PoolManager::FillInBackground() {
    if (fillRequests.empty()) return;
    FillRequest& request = fillRequests.front();
    const bool impossible = !request.Target->Config.Prefab;
    // One copy at most for each call, to spread the cost over time. The order of the tests
    // matters: the count falls only when a copy was really made.
    if (impossible || (Grow(*request.Target) && --request.ToFillCount == 0)) fillRequests.pop_front();
}

Ref<Node> PoolManager::GetFromPool(Ref<Node> prefab, Vec3 position, Quat rotation) {
    InitPoolingPrefab(prefab);
    return GetFromPoolNotInitable(prefab->Name(), position, rotation);
}

Ref<Node> PoolManager::GetFromPoolNotInitable(const std::string& poolName, Vec3 position, Quat rotation) {
    const auto found = pools.find(poolName);
    if (found == pools.end()) throw NoSuchPool(poolName);
    Pool& pool = found->second;
    while (!pool.Vacant.empty() && !pool.Vacant.back()) pool.Vacant.pop_back();
    // A pool at its limit throws as an unknown name does, so callers must expect this for known
    // names too.
    if (pool.Vacant.empty() && !Grow(pool)) throw NoSuchPool(poolName);

    const Ref<Node> object = pool.Vacant.back();
    pool.Vacant.pop_back();
    // Taking the last vacant copy orders `RefillCount` more, unless an order for this pool is
    // already waiting.
    const bool refilling = std::ranges::find(fillRequests, &pool, &FillRequest::Target) != fillRequests.end();
    if (pool.Vacant.empty() && !refilling) fillRequests.push_back({&pool, RefillCount});
    ++pool.Config.ItemsInUse;
    // The same object is lent out many times; the serial tells one use from the next.
    const std::uint64_t serial = ++takeCount;
    const auto initables = object->GetAll<IInitable>();
    // Recorded before activation, because start-up code may already return the object. The loop
    // below walks the local list, since a return erases this record.
    itemsInUse[object.Id()] = {object, &pool, serial, Time::SinceSceneLoad(), false, initables};

    object->SetActive(false);
    Rehome(*object, {}, position, rotation);
    BringToRest(*object);
    object->SetActive(true);
    for (const auto& initable : initables) {
        const Use* use = UseOf(object);
        if (!use || use->Serial != serial) break;  // Its own start-up has sent it back.
        if (initable) initable->Init();
    }
    return object;
}

PoolManager::Use* PoolManager::UseOf(Ref<Node> object) {
    const auto found = object ? itemsInUse.find(object.Id()) : itemsInUse.end();
    return found != itemsInUse.end() ? &found->second : nullptr;
}

// True when the object is back or on its way, also if it was returned before; false for null and
// for objects that are not from here.
bool PoolManager::ReturnToPool(Item item) {
    const Ref<Node> object = item.Node;
    Use* const use = UseOf(object);
    if (!use) return object && object->IsWithin(GetNode());
    // A callback or a deactivation may return the object again; that inner call ends here.
    if (std::exchange(use->Returning, true)) return true;

    // Moved out of the record so that a callback may add another without upsetting the loop; one
    // added now is not run. The latest added runs first.
    const std::vector<PoolEvent> callbacks = std::exchange(use->BeforeReturn, {});
    for (auto callback = callbacks.rbegin(); callback != callbacks.rend(); ++callback) {
        Guarded("Before returning to a pool", [&] { (*callback)(object); });
    }
    if (object) object->SetActive(false);
    for (const auto& initable : use->Initables) {
        if (initable) Guarded("Returning to a pool", [&] { initable->DeInit(); });
    }

    // Taken before the erase, which ends the life of `*use`.
    Pool& pool = *use->Home;
    itemsInUse.erase(object.Id());
    --pool.Config.ItemsInUse;
    // A callback may have destroyed the object: the count has still gone down, but there is
    // nothing to put back.
    if (!object) return true;
    Rehome(*object, pool.Config.Wrapper, {}, {});
    pool.Vacant.push_back(object);
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(Item item, float delay) {
    const Use* use = UseOf(item.Node);
    if (!use) return false;
    CallAfter(delay, [this, object = item.Node, serial = use->Serial] {
        // If use 7 was returned early and the object taken again as use 8, the serials differ and
        // the new use is left alone.
        if (const Use* now = UseOf(object); now && now->Serial == serial) ReturnToPool(object);
    });
    return true;
}

bool PoolManager::AddBeforeReturnEvent(Item item, PoolEvent callback) {
    Use* const use = UseOf(item.Node);
    if (use) use->BeforeReturn.push_back(std::move(callback));
    return use != nullptr;
}

Ref<Node> PoolManager::PrefabOf(Item item) const {
    const auto found = itemsInUse.find(item.Node.Id());
    return found != itemsInUse.end() ? found->second.Home->Config.Prefab : nullptr;
}

// Points at the live settings, so a changed `MaximumCount` counts from the next `Grow`.
PoolConfig* PoolManager::GetConfig(const std::string& poolName) {
    const auto found = pools.find(poolName);
    return found != pools.end() ? &found->second.Config : nullptr;
}

int PoolManager::ItemInUseCount() const {
    // Records whose object was destroyed are passed over, so this can be lower than the pools' own
    // counts.
    return static_cast<int>(
        std::ranges::count_if(itemsInUse, [](const auto& entry) { return bool(entry.second.Object); }));
}

void PoolManager::ForgetDestroyed() {
    for (auto entry = itemsInUse.begin(); entry != itemsInUse.end();) {
        const Use& use = entry->second;
        // A record being returned is left alone: `ReturnToPool` still holds a pointer to it and
        // lowers the count itself.
        const bool gone = !use.Object && !use.Returning;
        if (gone) --use.Home->Config.ItemsInUse;
        entry = gone ? itemsInUse.erase(entry) : std::next(entry);
    }
}

void PoolManager::ReportUse() const {
    if (!IsDebug || !GameManager::ShowDebugs()) return;
    std::string report;
    for (const auto& [id, use] : itemsInUse) report += fmt::format("{} {}\n", use.TakenAt, use.Object->Path());
    Log::Info("{}", report);
}

}  // namespace game
