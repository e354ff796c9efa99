#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

struct PoolConfig {
    engine::Ref<engine::Node> Prefab;
    int InitialCount = 2;
    int MaximumCount = 100;             ///< The most that can be in use at once.
    engine::Ref<engine::Node> Wrapper;  ///< Where vacant copies are parked.
    int ItemsInUse = 0;
};

/// Hands out copies of templates and takes them back, in place of making and destroying them. A pool is named after its
/// template. Wherever a node is asked for, one of its components will do.
class PoolManager : public engine::Component {
public:
    using PoolEvent = std::function<void(engine::Ref<engine::Node>)>;

    /// A node, given as itself or as one of its components.
    struct Item {
        engine::Ref<engine::Node> Node;

        Item(engine::Ref<engine::Node> node) : Node(node) {}
        template <std::derived_from<engine::Component> T>
        Item(const engine::Ref<T>& component) : Node(component ? component->GetNode() : nullptr) {}
        Item(const engine::Component* component) : Node(component->GetNode()) {}
    };

    bool IsDebug = false;  ///< Reports now and then what is in use, and since when.

    /// Throws when the scene has none.
    static engine::Ref<PoolManager> Instance();

    /// An active, initialised root node. Throws when the pool is at its maximum.
    engine::Ref<engine::Node> GetFromPool(engine::Ref<engine::Node> prefab, engine::Vec3 position = {},
                                          engine::Quat rotation = {});
    /// Gives the copy's component of the same class.
    template <std::derived_from<engine::Component> T>
    engine::Ref<T> GetFromPool(engine::Ref<T> prefab, engine::Vec3 position = {}, engine::Quat rotation = {}) {
        return GetFromPool(prefab->GetNode(), position, rotation)->template Get<T>();
    }
    template <class T>
    engine::Ref<T> GetFromPool(engine::Ref<engine::Node> prefab, engine::Vec3 position = {},
                               engine::Quat rotation = {}) {
        return GetFromPool(prefab, position, rotation)->Get<T>();
    }
    /// Like `GetFromPool`, but only from a pool that exists.
    engine::Ref<engine::Node> GetFromPoolNotInitable(const std::string& poolName, engine::Vec3 position = {},
                                                     engine::Quat rotation = {});
    /// Makes the template's pool ahead of time.
    void InitPoolingPrefab(Item prefab, int initialCount = 2);

    /// Tells whether the object is in a pool now.
    bool ReturnToPool(Item item);
    /// These two lapse when the object is returned, and are false for one that is not in use.
    bool ReturnToPoolWithDelay(Item item, float delay);
    /// The callbacks run newest first, while the object is still active.
    bool AddBeforeReturnEvent(Item item, PoolEvent callback);

    /// The template of an object in use.
    engine::Ref<engine::Node> PrefabOf(Item item) const;
    /// Null when there is no such pool.
    PoolConfig* GetConfig(const std::string& poolName);
    PoolConfig* GetConfig(engine::Ref<engine::Node> prefab) { return GetConfig(prefab->Name()); }
    int TotalItemsCount() const { return totalItemsCount; }
    int ItemInUseCount() const;

    /// Before all who take from pools as they are created.
    int CallOrder() const override { return -700; }
    void OnCreate() override;
    void OnStep() override;

private:
    struct Pool {
        PoolConfig Config;
        std::vector<engine::Ref<engine::Node>> Vacant{};
    };

    /// One spell of an object being in use.
    struct Use {
        engine::Ref<engine::Node> Object;
        Pool* Home = nullptr;
        std::uint64_t Serial = 0;
        float TakenAt = 0;
        bool Returning = false;
        std::vector<engine::Ref<IInitable>> Initables{};
        std::vector<PoolEvent> BeforeReturn{};
    };

    struct FillRequest {
        Pool* Target = nullptr;
        int ToFillCount = 0;
    };

    Use* UseOf(engine::Ref<engine::Node> object);
    void MakeCopy(Pool& pool);
    bool Grow(Pool& pool);
    void ForgetDestroyed();
    void FillInBackground();
    void ReportUse() const;

    engine::Transient<std::map<std::string, Pool>> pools;
    engine::Transient<std::unordered_map<std::uint64_t, Use>> itemsInUse;  ///< By the id of the object's handle.
    engine::Transient<std::deque<FillRequest>> fillRequests;
    std::uint64_t takeCount = 0;
    int totalItemsCount = 0;
    SlowUpdateProc slowUpdateProc;
    SlowUpdateProc autoFillUpdateProc;
};

}  // namespace game
