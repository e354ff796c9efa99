#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

template <class Signature>
class FunctionRef;

/// Something callable handed down for the length of one call, such as the visitor of a query. Unlike a
/// `std::function`, it never copies what it calls nor takes memory for it, so it must not outlive the call.
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
             std::is_invocable_r_v<Result, Callable&, Args...>) FunctionRef(Callable&& callable)
    noexcept  // NOLINT: made from any callable, as a std::function is
        : target(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call([](void* target, Args... args) -> Result {
              return std::invoke(*static_cast<std::remove_reference_t<Callable>*>(target), std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call(target, std::forward<Args>(args)...); }

    /// The code that it runs, which is the same for all callables of one type, so that it tells apart the places in
    /// the program where callables are made, while not the values that each captured.
    std::uintptr_t Code() const { return reinterpret_cast<std::uintptr_t>(call); }

private:
    void* target;
    Result (*call)(void*, Args...);
};

}  // namespace engine
