/*
 * Passes a component's requests on to two shared objects. A change of its switch goes to
 * `Lifecycle`, which works out the callbacks, while routines and timed calls go to `Scheduler`
 * with the component as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scheduler.h"

namespace engine {

// The progress flags and the enable count keep their defaults, so a copy goes through creation and
// start itself, whatever its original has been through.
Component::Component(const Component& original)
    : Tracked(original), node(original.node), type(original.type), enabled(original.enabled) {}

void Component::SetEnabled(bool value) {
    // The new value is stored before `Sync`, which reads it through `IsLive`.
    if (std::exchange(enabled, value) != value && node) Lifecycle::Get().Sync(*this);
}

bool Component::IsLive() const { return enabled && !dying && node && node->ActiveInScene(); }

TaskId Component::StartRoutine(Routine routine) {
    if (node && node->ActiveInScene()) return Scheduler::Get().Start(*this, std::move(routine));
    Log::Warning("A routine cannot start on the inactive node {}", node ? node->Path() : "");
    return {};
}

void Component::StopRoutine(TaskId routine) { Scheduler::Get().Stop(routine); }
void Component::StopAllRoutines() { Scheduler::Get().StopAll(*this, Scheduler::Kind::Routine); }

TaskId Component::CallAfter(float delay, std::function<void()> call) { return CallEvery(delay, 0, std::move(call)); }

TaskId Component::CallEvery(float firstDelay, float period, std::function<void()> call) {
    return Scheduler::Get().Call(*this, firstDelay, period, std::move(call));
}

void Component::CancelCall(TaskId call) { Scheduler::Get().Stop(call); }
void Component::CancelAllCalls() { Scheduler::Get().StopAll(*this, Scheduler::Kind::Call); }
bool Component::IsPending(TaskId task) const { return Scheduler::Get().IsPending(task); }

}  // namespace engine
