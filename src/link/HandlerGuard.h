#pragma once

#include <QString>
#include <type_traits>
#include <utility>

// The edge where an event reaches our code. The toolkit does not support exceptions through its
// own frames (an unwound click leaks and may leave its state half-done), so every handler bound to
// a click, tick, change, key, window or socket event runs under one of these guards, which catch
// the failure before it can leave the handler.
namespace fendrik {

// The error box for a failure that left a handler: titled with the application title, the
// message with a full stop added when its last character sorts after the full stop.
void ShowHandlerFailure(const QString& message);

namespace detail {
// Only inside a catch block: shows the failure in flight in the handler-failure box.
void ReportCurrentFailure() noexcept;
// Only inside a catch block: logs the failure in flight and drops it.
void DropCurrentFailure(const char* where) noexcept;
} // namespace detail

// Runs the handler of an operator's event. A failure ends only that handler and is shown in the
// handler-failure box; nothing leaves. Gives false when the handler failed.
template <typename Fn> bool RunGuarded(Fn&& handler) noexcept {
    try {
        std::forward<Fn>(handler)();
        return true;
    } catch (...) {
        detail::ReportCurrentFailure();
        return false;
    }
}

// Runs the handler of a socket event. A failure ends only that handler, without a message; the
// caller decides what becomes of the socket. Gives false when the handler failed.
template <typename Fn> bool RunQuietly(const char* where, Fn&& handler) noexcept {
    try {
        std::forward<Fn>(handler)();
        return true;
    } catch (...) {
        detail::DropCurrentFailure(where);
        return false;
    }
}

// A slot for connect() that runs `handler` under RunGuarded. It takes as many of the signal's
// arguments as the handler does, so clicked(bool) may call a handler that takes none.
template <typename Fn> class GuardedHandler {
public:
    explicit GuardedHandler(Fn handler) : m_handler(std::move(handler)) {}

    template <typename... Args, typename = std::enable_if_t<std::is_invocable_v<Fn&, Args...>>>
    void operator()(Args&&... args) noexcept {
        RunGuarded([&] { m_handler(std::forward<Args>(args)...); });
    }

private:
    Fn m_handler;
};

template <typename Fn> GuardedHandler<std::decay_t<Fn>> Guarded(Fn&& handler) {
    return GuardedHandler<std::decay_t<Fn>>(std::forward<Fn>(handler));
}

// A method of `object` as a guarded slot.
template <typename T, typename... Params> auto Guarded(T* object, void (T::*method)(Params...)) {
    return Guarded([object, method](Params... args) { (object->*method)(args...); });
}

} // namespace fendrik
