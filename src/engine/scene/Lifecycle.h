#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Logs the exception being handled, with the component's class and place.
void LogFailureOf(const Component& component);

/// Runs one of a component's callbacks. What it throws is logged and goes no further.
template <class Callback>
void Notify(const Component& component, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        LogFailureOf(component);
    }
}

/// Takes components from creation to destruction and sends them the callbacks of a frame. For the engine's own use.
class Lifecycle {
public:
    static Lifecycle& Get();

    /// Brings the subtrees in line with their switches and parents, and runs the callbacks that follow from that.
    void RefreshActivity(std::span<Node* const> nodes);
    void RefreshActivity(Node* node) { RefreshActivity({&node, 1}); }
    /// Creates, enables or disables one component as its node and its own switch demand.
    void Sync(Component& component);

    /// Starts who is new, then calls `OnStep`, `OnFrame`, `OnAfterAnimation` or `OnOverlay`.
    void RunPhase(detail::Hook hook);
    /// Calls it for every live component.
    static void Broadcast(const std::function<void(Component&)>& callback);

    void DestroyTrees(std::span<Node* const> roots);
    void DestroyComponent(Component& component);
    void DestroyLater(Ref<Tracked> object, float delay);
    /// Destroys what was put off until this frame's end.
    void DestroyDue();
    /// Frees the memory of what was destroyed. No callback may be running.
    void FreeDestroyed();

private:
    struct Caller {
        Ref<Component> Target;
        std::uint32_t EnableCount;
        int Order;

        Component* Current() const;
    };

    struct CallList {
        std::vector<Caller> Sorted;
        std::vector<Caller> Joining;
    };

    struct Doomed {
        Ref<Tracked> Object;
        double DueAt;
    };

    static void MarkActivity(Node& node, std::vector<Component*>& woken, std::vector<Component*>& stilled);
    static void CollectTree(Node& node, std::vector<Node*>& nodes);
    void Wake(std::vector<Component*>& components);
    static void Create(Component& component);
    void Enable(Component& component);
    void StartNewcomers();
    /// Moves those who joined a list into its order.
    void Admit(CallList& list);
    void SendDestroy(Component& component);
    void Bury(Component& component);

    std::array<CallList, 4> callLists;
    std::vector<Caller> newcomers;
    std::vector<Caller> merged;  ///< Kept for its memory.
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Tracked>> destroyed;
};

}  // namespace engine
