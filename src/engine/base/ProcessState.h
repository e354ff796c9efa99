#pragma once

#include <functional>

namespace engine {

namespace detail {
void AtProcessStateReset(std::function<void()> cleanUp);

template <class T>
inline T* processState = nullptr;
}  // namespace detail

/// The one T of the running game, made on first use. It takes the place of mutable statics: it outlives scenes but ends
/// with the `Engine`, so that a test can start the game afresh in the same process. Main thread only.
template <class T>
T& ProcessState() {
    if (!detail::processState<T>) [[unlikely]] {
        detail::processState<T> = new T();
        detail::AtProcessStateReset([] {
            delete detail::processState<T>;
            detail::processState<T> = nullptr;
        });
    }
    return *detail::processState<T>;
}

/// Destroys all process state, latest first. The `Engine` calls it once the last node is gone.
void ResetProcessState();

}  // namespace engine
