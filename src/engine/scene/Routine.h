#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a routine waits for: `co_await Seconds(0.5f)`.
struct Wait {
    enum class Kind { GameTime, RealTime, Frame, Step, EndOfFrame };

    Kind For;
    float Duration = 0;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const {}
};

/// Game time, which stands still in pause. Like the next two it lasts at least until the next frame.
inline Wait Seconds(float duration) { return {Wait::Kind::GameTime, duration}; }
inline Wait RealSeconds(float duration) { return {Wait::Kind::RealTime, duration}; }
inline Wait NextFrame() { return {Wait::Kind::Frame}; }
/// Until the next physics step has been solved.
inline Wait NextStep() { return {Wait::Kind::Step}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

/// The result of a coroutine. Hand it to `Component::StartRoutine`, or `co_await` it from another routine.
/// Take parameters by value: references and a lambda's captures do not live through a wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame done) const noexcept { return done.promise().Caller; }
        };

        std::coroutine_handle<> Caller = std::noop_coroutine();
        std::exception_ptr Failure;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(std::coroutine_handle<> caller) const {
        frame.promise().Caller = caller;
        return frame;
    }
    void await_resume() const {
        if (frame.promise().Failure) std::rethrow_exception(frame.promise().Failure);
    }

private:
    friend class Scheduler;

    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};

/// Names a running routine or a pending delayed call. The default names nothing.
enum class TaskId : std::uint64_t {};

}  // namespace engine
