#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

/// A list of listeners, called in subscription order. A subscription ends with its owner.
///
/// Events are copied with their template, so a listener added to a template must be a method or capture only `Ref`s and
/// values. One added at run time may capture `this` when `this` is its owner.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// A listener that lasts as long as the event.
    void Subscribe(Callback callback) { listeners.push_back({{}, false, {}, std::move(callback)}); }

    void Subscribe(Ref<Tracked> owner, Callback callback) { Add(owner, {}, std::move(callback)); }

    /// The method takes either the event's arguments or none.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Subscribe(const Owner& owner, Method method) {
        Ref target{owner};
        Add(target, KeyOf(method), [target, method]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<Method, decltype(*target), Args...>) {
                std::invoke(method, *target, args...);
            } else {
                std::invoke(method, *target);
            }
        });
    }

    /// Ends all of the owner's subscriptions.
    void Unsubscribe(Ref<Tracked> owner) {
        std::erase_if(listeners, [&](const Listener& listener) { return listener.Owned && listener.Owner == owner; });
    }

    /// Ends the latest subscription of this method, if there is one.
    template <class Method>
    void Unsubscribe(Ref<Tracked> owner, Method method) {
        const auto found = std::find_if(listeners.rbegin(), listeners.rend(), [&](const Listener& listener) {
            return listener.Owner == owner && listener.Method == KeyOf(method);
        });
        if (found != listeners.rend()) listeners.erase(std::next(found).base());
    }

    /// Calls those who listen now, whatever they subscribe or unsubscribe meanwhile. What one throws is passed on.
    void Raise(Args... args) const {
        if (listeners.empty()) return;
        const auto snapshot = listeners;
        for (const Listener& listener : snapshot) {
            if (listener.Alive()) listener.Call(args...);
        }
    }

    bool HasListeners() const { return std::ranges::any_of(listeners, &Listener::Alive); }
    void Clear() { listeners.clear(); }

private:
    using MethodKey = std::array<std::uintptr_t, 2>;

    struct Listener {
        Ref<Tracked> Owner;
        bool Owned;
        MethodKey Method;
        Callback Call;

        bool Alive() const { return !Owned || Owner; }
    };

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    void Add(Ref<Tracked> owner, MethodKey method, Callback callback) {
        std::erase_if(listeners, [](const Listener& listener) { return !listener.Alive(); });
        listeners.push_back({owner, true, method, std::move(callback)});
    }

    std::vector<Listener> listeners;
};

}  // namespace engine
