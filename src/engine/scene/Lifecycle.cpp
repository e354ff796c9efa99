/*
 * Turns changes of switches, parents and lifetimes into callbacks in a fixed order. A change of
 * activity first marks whole subtrees, then disables what fell still and wakes the rest; `Sync`
 * brings a single component in line. Enabling enters a component in a list for each frame phase it
 * overrides, and `RunPhase` starts newcomers before it walks such a list. Destruction goes through
 * the same deactivation, then sends `OnDestroy`, and keeps the memory until `FreeDestroyed`, so
 * raw pointers held by running loops stay readable.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

using detail::Hook;

// Indexed by `Hook`, so the order must match that enum's first four values, as must the length of
// `callLists`.
constexpr std::array PhaseCallbacks{&Component::OnStep, &Component::OnFrame, &Component::OnAfterAnimation,
                                    &Component::OnOverlay};

}  // namespace

void LogFailureOf(const Component& component) {
    const Ref<Node> node = component.GetNode();
    LogCurrentException(ReadableTypeName(typeid(component)) + (node ? " on " + node->Path() : ""));
}

Lifecycle& Lifecycle::Get() { return ProcessState<Lifecycle>(); }

// An entry counts for one spell of being enabled. After a component is disabled and enabled again
// its count goes from 3 to 4, so the entry holding 3 is dead and the component is not called
// twice.
Component* Lifecycle::Caller::Current() const {
    Component* component = Target.Get();
    return component && component->running && component->enableCount == EnableCount ? component : nullptr;
}

// Marking comes before any callback, so callbacks see the final state of all the subtrees.
// Routines stop before the first `OnDisable`.
void Lifecycle::RefreshActivity(std::span<Node* const> nodes) {
    std::vector<Component*> woken;
    std::vector<Component*> stilled;
    for (Node* node : nodes) MarkActivity(*node, woken, stilled);
    for (Component* component : stilled) Scheduler::Get().StopAll(*component, Scheduler::Kind::Routine);
    for (Component* component : stilled) Sync(*component);
    Wake(woken);
}

void Lifecycle::MarkActivity(Node& node, std::vector<Component*>& woken, std::vector<Component*>& stilled) {
    const bool placeIsActive = node.parent ? node.parent->activeInScene : !node.isTemplate;
    const bool active = placeIsActive && node.activeSelf && !node.underConstruction && !node.dying;
    // A child's activity hangs on its parent's, so an unchanged node ends the descent.
    if (active == node.activeInScene) return;
    node.activeInScene = active;
    if (!active) ++node.timesDeactivated;
    auto& changed = active ? woken : stilled;
    changed.insert(changed.end(), node.components.begin(), node.components.end());
    for (Node* child : node.children) MarkActivity(*child, woken, stilled);
}

// With orders 5, -1000 and 0, the -1000 is created and enabled first, then 0 and 5 are created,
// and only then are 0 and 5 enabled.
void Lifecycle::Wake(std::vector<Component*>& components) {
    std::ranges::stable_sort(components, {}, &Component::CallOrder);
    for (Component* component : components) {
        if (component->CallOrder() <= Component::Groundwork) {
            Sync(*component);
        } else {
            Create(*component);
        }
    }
    for (Component* component : components) Sync(*component);
}

void Lifecycle::Create(Component& component) {
    if (component.created || component.dying || !component.node->activeInScene) return;
    // Set before the callback, so that an `OnCreate` that leads back here does not run twice.
    component.created = true;
    Notify(component, [&] { component.OnCreate(); });
}

void Lifecycle::Sync(Component& component) {
    Create(component);
    // Compared after creation, so a component that switches itself off in `OnCreate` gets no
    // `OnEnable`.
    if (component.IsLive() == component.running) return;
    if (component.running) {
        component.running = false;
        Notify(component, [&] { component.OnDisable(); });
    } else {
        Enable(component);
    }
}

void Lifecycle::Enable(Component& component) {
    // The flag and the list entries are in place before `OnEnable`. If that callback disables the
    // component again, `Current` rejects the entries.
    component.running = true;
    const Caller caller{&component, ++component.enableCount, component.CallOrder()};
    if (!component.started) newcomers.push_back(caller);
    for (std::size_t phase = 0; phase < callLists.size(); ++phase) {
        if (!component.Overrides(static_cast<Hook>(phase))) continue;
        callLists[phase].Joining.push_back(caller);
    }
    Notify(component, [&] { component.OnEnable(); });
}

void Lifecycle::StartNewcomers() {
    while (!newcomers.empty()) {
        // An `OnStart` may enable further components. They land in the emptied list and are
        // started by the next round of the loop.
        std::vector<Caller> batch = std::exchange(newcomers, {});
        std::ranges::stable_sort(batch, {}, &Caller::Order);
        for (const Caller& caller : batch) {
            Component* component = caller.Current();
            if (!component || std::exchange(component->started, true)) continue;
            Notify(*component, [&] { component->OnStart(); });
        }
    }
}

void Lifecycle::Admit(CallList& list) {
    auto& [sorted, joining] = list;
    // Each newcomer goes after those of its order that are there already, and after those that came before it.
    constexpr std::size_t FewJoining = 8;
    // Each insertion shifts the tail of the list, which is fine for up to 8; from 9 on, a single
    // merge handles them together. On equal orders the merge takes from `sorted` first, as
    // `upper_bound` does: a new 0 among 0, 0, 5 lands before the 5.
    if (joining.size() <= FewJoining) {
        for (Caller& caller : joining) {
            sorted.insert(std::ranges::upper_bound(sorted, caller.Order, {}, &Caller::Order), std::move(caller));
        }
    } else {
        std::ranges::stable_sort(joining, {}, &Caller::Order);
        merged.clear();
        merged.reserve(sorted.size() + joining.size());
        std::ranges::merge(sorted, joining, std::back_inserter(merged), {}, &Caller::Order, &Caller::Order);
        std::swap(sorted, merged);
    }
    joining.clear();
}

// Takes only the four phase hooks. What a callback of this loop enables goes to `Joining`, so
// `Sorted` holds still during the walk and the newcomer waits for the next run of this phase.
void Lifecycle::RunPhase(Hook hook) {
    StartNewcomers();
    const auto phase = static_cast<std::size_t>(hook);
    CallList& list = callLists[phase];
    Admit(list);

    bool anyGone = false;
    for (const Caller& caller : list.Sorted) {
        // Looked up just before the call, so a component disabled by an earlier one in the same
        // pass is skipped.
        if (Component* component = caller.Current()) {
            Notify(*component, [&] { (component->*PhaseCallbacks[phase])(); });
        } else {
            anyGone = true;
        }
    }
    if (anyGone) std::erase_if(list.Sorted, [](const Caller& caller) { return !caller.Current(); });
}

void Lifecycle::Broadcast(const std::function<void(Component&)>& callback) {
    for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
        if (component && component->running) Notify(*component, [&] { callback(*component); });
    }
}

void Lifecycle::CollectTree(Node& node, std::vector<Node*>& nodes) {
    nodes.push_back(&node);
    for (Node* child : node.children) CollectTree(*child, nodes);
}

void Lifecycle::DestroyTrees(std::span<Node* const> roots) {
    std::vector<Node*> condemned;
    for (Node* root : roots) {
        // A root that is already being destroyed, or is listed twice, is passed over. The flag
        // also makes `MarkActivity` treat the root, and so its subtree, as inactive.
        if (!std::exchange(root->dying, true)) condemned.push_back(root);
    }
    RefreshActivity(condemned);

    // Callbacks may rearrange the trees or destroy parts of them, so each stage looks afresh.
    const auto remaining = [&] {
        std::vector<Node*> nodes;
        for (Node* root : condemned) {
            if (Ref(root)) CollectTree(*root, nodes);
        }
        return nodes;
    };
    for (Node* node : remaining()) {
        // Walks a copy, as `OnDestroy` may remove components from the node.
        for (Component* component : std::vector(node->components)) SendDestroy(*component);
    }
    for (Node* node : remaining()) {
        if (!Ref(node)) continue;
        // Parents come before their children here. Once a parent is untracked its children stay
        // linked to it, so only the top of a destroyed tree is cut from what survives.
        if (!node->parent || Ref(node->parent)) SceneTree::Get().Unlink(*node);
        for (Component* component : node->components) Bury(*component);
        node->dying = true;
        node->Untrack();
        destroyed.emplace_back(node);
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.dying) return;
    SendDestroy(component);
    // `OnDestroy` may have destroyed the whole node, and this component with it. Burying it again
    // would give it two owners.
    if (!Ref(&component)) return;
    std::erase(component.node->components, &component);
    SceneTree::Get().NoteRevision();
    Bury(component);
}

void Lifecycle::SendDestroy(Component& component) {
    // Being marked as dying makes `IsLive` false, so `Sync` disables a running component and
    // creates nothing.
    if (std::exchange(component.dying, true)) return;
    Sync(component);
    if (component.created) Notify(component, [&] { component.OnDestroy(); });
}

// Takes ownership, so it must happen once per component. Timed calls end here too, whereas
// deactivation stops only routines.
void Lifecycle::Bury(Component& component) {
    component.dying = true;
    Scheduler::Get().StopAll(component, Scheduler::Kind::Routine);
    Scheduler::Get().StopAll(component, Scheduler::Kind::Call);
    component.Untrack();
    destroyed.emplace_back(&component);
}

void Lifecycle::DestroyLater(Ref<Tracked> object, float delay) {
    if (object) doomed.push_back({object, Clock::Get().Game + delay});
}

void Lifecycle::DestroyDue() {
    // By index, as what is destroyed may doom more.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // Copied, since a callback may add to `doomed` and move its storage. An entry made at game
        // time 12 with a delay of 1.5 is passed over until 13.5; one added during the loop with no
        // delay goes in this same pass.
        const Doomed next = doomed[i];
        if (next.DueAt > Clock::Get().Game) continue;
        DestroyNow(next.Object.As<Node>());
        DestroyNow(next.Object.As<Component>());
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.Object; });
}

void Lifecycle::FreeDestroyed() {
    Scheduler::Get().Sweep();
    // The list is emptied before the destructors run, at the end of this statement.
    std::exchange(destroyed, {});
}

void Destroy(Ref<Node> node, float delay) { Lifecycle::Get().DestroyLater(node, delay); }
void Destroy(Ref<Component> component, float delay) { Lifecycle::Get().DestroyLater(component, delay); }

void DestroyNow(Ref<Node> node) {
    if (Node* root = node.Get()) Lifecycle::Get().DestroyTrees({&root, 1});
}

void DestroyNow(Ref<Component> component) {
    if (component) Lifecycle::Get().DestroyComponent(*component);
}

}  // namespace engine
