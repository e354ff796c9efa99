#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Tracked;

namespace detail {
struct Handle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    bool operator==(const Handle&) const = default;
};

struct Slot {
    Tracked* Object = nullptr;
    std::uint32_t Generation = 0;
};

extern Slot* slots;
extern bool copyingTree;

Handle HandleInCopy(Handle original);
[[noreturn]] void ThrowEmptyRef(const std::type_info& type);
}  // namespace detail

/// Whatever a `Ref` can point at: nodes and components, and any plain object that wants weak handles to itself.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked& original);
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    /// Negative, and different for every object of one run.
    int InstanceId() const { return instanceId; }

protected:
    /// Empties every handle to this object ahead of freeing it.
    void Untrack();

private:
    template <class>
    friend class Ref;
    friend class Lifecycle;
    friend class TreeCopy;

    detail::Handle handle;
    int instanceId;
};

/// A weak handle. It reads as empty once its object is destroyed, and using an empty one throws.
/// T may be an interface that the object implements, and may be incomplete where the handle is only held.
/// When a tree is copied, each Ref in it that points into the tree is pointed at the copy, wherever the Ref is kept.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* object) {
        if (object) handle = dynamic_cast<const Tracked&>(*object).handle;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle(other.handle) {}
    Ref(const Ref& other) : handle(detail::copyingTree ? detail::HandleInCopy(other.handle) : other.handle) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;

    /// Null when empty. Do not keep the pointer beyond the running callback.
    T* Get() const {
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return static_cast<T*>(Object());
        } else {
            return dynamic_cast<T*>(Object());
        }
    }
    T* operator->() const {
        T* object = Get();
        if (!object) [[unlikely]]
            detail::ThrowEmptyRef(typeid(T));
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Object() != nullptr; }

    /// The same object as a U, or empty when it is not one.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (dynamic_cast<U*>(Object())) result.handle = handle;
        return result;
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(Object()) != nullptr;
    }

    /// All empty handles are equal. As keys of a hash table, use `Id` instead: it does not change on destruction.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Object() == other.Object();
    }
    template <class U>
    bool operator==(U* other) const {
        return Object() == dynamic_cast<const Tracked*>(other);
    }
    bool operator==(std::nullptr_t) const { return Object() == nullptr; }

    std::uint64_t Id() const { return std::uint64_t(handle.Generation) << 32 | handle.Index; }

private:
    template <class>
    friend class Ref;

    Tracked* Object() const {
        const detail::Slot& slot = detail::slots[handle.Index];
        return slot.Generation == handle.Generation ? slot.Object : nullptr;
    }

    detail::Handle handle;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Run-time state of a component that a copy does not inherit: copying gives a fresh T. It lets a component hold what
/// cannot be copied, such as a unique_ptr.
template <class T>
struct Transient : T {
    Transient() : T() {}
    Transient(const Transient&) : T() {}
    Transient& operator=(const Transient&) = delete;
    using T::operator=;
};

}  // namespace engine
