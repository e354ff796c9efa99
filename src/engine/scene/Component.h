#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>

#include "engine/Forward.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

namespace detail {
/// The callbacks that are only sent to classes that override them.
enum class Hook {
    Step,
    Frame,
    AfterAnimation,
    Overlay,
    Contact,
    ContactStay,
    Trigger,
    TriggerStay,
    RootMotion,
    PoseGoals,
    Moved
};

struct ComponentClass {
    Component* (*Copy)(const Component&);
    unsigned Hooks;
};
}  // namespace detail

/// Behaviour attached to a `Node`. Make one with `Node::Add`; it must be copyable, as templates are copied through it.
/// What a callback throws is logged, and the frame goes on.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& original);

    Ref<Node> GetNode() const { return node; }

    bool Enabled() const { return enabled; }
    /// On an active node a real change calls `OnEnable` or `OnDisable` at once.
    void SetEnabled(bool value);
    /// Enabled, and on a node that is active in the scene.
    bool IsLive() const;

    /// Runs it up to its first wait. It goes on while the component is disabled and ends when the node is deactivated.
    /// On an inactive node nothing runs and a warning is logged.
    TaskId StartRoutine(Routine routine);
    /// A routine that stops itself runs on to its next wait.
    void StopRoutine(TaskId routine);
    void StopAllRoutines();

    /// Calls after so much game time, in the next frame at the earliest, even on an inactive node.
    TaskId CallAfter(float delay, std::function<void()> call);
    TaskId CallEvery(float firstDelay, float period, std::function<void()> call);
    void CancelCall(TaskId call);
    void CancelAllCalls();
    /// Whether the routine still runs or the call is still to come.
    bool IsPending(TaskId task) const;

    /// Among components that are due for the same callback, lower goes first. Equals are created in tree order and get
    /// the callbacks of a frame in the order in which they were enabled.
    virtual int CallOrder() const { return 0; }
    /// The order of the engine's own colliders, cameras and the like. These are enabled before the rest is even
    /// created.
    static constexpr int Groundwork = -1000;

    /// When the node is first active, even if disabled. All that is activated together is created before any is
    /// enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first step or frame after first being enabled.
    virtual void OnStart() {}
    /// Every physics step, before the solver.
    virtual void OnStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterAnimation() {}
    /// Once a frame, the only place to use `Overlay`.
    virtual void OnOverlay() {}
    /// When a node is deactivated, its whole subtree reads as inactive before the first of these.
    virtual void OnDisable() {}
    /// Only after `OnCreate`. All that is destroyed together is still reachable.
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

    // Contacts go to the node of the rigid body, or of the collider where there is no body. Triggers go to the nodes of
    // both colliders and of their bodies. Both reach disabled components, but none on an inactive node.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
    virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
    /// Not sent when either collider is deactivated, disabled or destroyed.
    virtual void OnTriggerExit(Ref<Collider> /*other*/) {}

    /// Overriding this on an animator's node, enabled or not, stops the animator from moving the node itself.
    /// It is called, while enabled, in each of the animator's updates.
    virtual void OnRootMotion() {}
    /// The moment for enabled components on an animator's node to set its look-at and hand goals.
    virtual void OnPoseGoals() {}
    /// An animation event or `Node::SendMessage`. It reaches disabled components.
    virtual void OnMessage(std::string_view /*name*/) {}

    /// While live: the node's world pose has changed since it was last read. Only take note here; read it later.
    virtual void OnMoved() {}
    /// While live: the node's layer has changed, or it or an ancestor has a new parent.
    virtual void OnTreeChanged() {}

    bool Overrides(detail::Hook hook) const { return type->Hooks >> static_cast<int>(hook) & 1; }
    /// Whether this is a T itself rather than a class derived from it. Once attached it compares the class record, far
    /// cheaper than a cast; for a final class the answer is the same.
    template <class T>
    bool IsExactly() const;

private:
    friend class Lifecycle;
    friend class Node;
    friend class Scheduler;
    friend class TreeCopy;

    Ref<Node> node;
    const detail::ComponentClass* type = nullptr;
    std::uint32_t enableCount = 0;  ///< Tells this spell of being enabled from earlier ones in the callback lists.
    int pendingTasks = 0;
    bool enabled = true;
    bool created = false;
    bool running = false;  ///< Between `OnEnable` and `OnDisable`.
    bool started = false;
    bool dying = false;
};

namespace detail {
// An override has another class in its pointer type, or is not accessible at all.
#define ENGINE_OVERRIDES(method) \
    (!requires { requires std::is_same_v<decltype(&T::method), decltype(&Component::method)>; })

template <class T>
constexpr unsigned HooksOf() {
    const auto bit = [](Hook hook, bool present) { return unsigned(present) << static_cast<int>(hook); };
    return bit(Hook::Step, ENGINE_OVERRIDES(OnStep)) | bit(Hook::Frame, ENGINE_OVERRIDES(OnFrame)) |
           bit(Hook::AfterAnimation, ENGINE_OVERRIDES(OnAfterAnimation)) |
           bit(Hook::Overlay, ENGINE_OVERRIDES(OnOverlay)) |
           bit(Hook::Contact, ENGINE_OVERRIDES(OnContactBegin) || ENGINE_OVERRIDES(OnContactEnd)) |
           bit(Hook::ContactStay, ENGINE_OVERRIDES(OnContactStay)) |
           bit(Hook::Trigger, ENGINE_OVERRIDES(OnTriggerEnter) || ENGINE_OVERRIDES(OnTriggerExit)) |
           bit(Hook::TriggerStay, ENGINE_OVERRIDES(OnTriggerStay)) |
           bit(Hook::RootMotion, ENGINE_OVERRIDES(OnRootMotion)) | bit(Hook::PoseGoals, ENGINE_OVERRIDES(OnPoseGoals)) |
           bit(Hook::Moved, ENGINE_OVERRIDES(OnMoved));
}
#undef ENGINE_OVERRIDES

template <class T>
inline constexpr ComponentClass ClassOf{
    [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); }, HooksOf<T>()};
}  // namespace detail

template <class T>
bool Component::IsExactly() const {
    return type ? type == &detail::ClassOf<T> : typeid(*this) == typeid(T);
}

}  // namespace engine
