#pragma once

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/core/Defer.h>

#include <QWidget>

#include <stop_token>

namespace vmk {

/// Calls `handler` each time the view is shown, and now if it is showing.
VMK_EXPORT void onAppear(QWidget* view, std::function<void()> handler);

/// Runs `perform` with the value each time the view is shown, and with each different value while it shows.
///
/// Every run comes in a later turn of the event loop, and none after the view is gone. `perform` takes the
/// value and, if it likes, a std::stop_token, which is stopped as soon as a newer run is asked for.
template <std::equality_comparable V, class Action>
void vmkOnAppearOrChange(QWidget* view, Binding<V> of, Action perform)
{
    struct State {
        Action perform;
        V value;
        std::stop_source latestRun;
    };
    const auto state = std::make_shared<State>(State{std::move(perform), of.get(), {}});
    const auto safePerform = [view, state](const V& value) {
        state->value = value;
        std::stop_source earlierRun = std::exchange(state->latestRun, {});
        defer(view, [state, value, token = state->latestRun.get_token()] {
            if constexpr (std::invocable<Action&, const V&, std::stop_token>)
                state->perform(value, token);
            else
                state->perform(value);
        });
        earlierRun.request_stop();
    };
    onAppear(view, [of, safePerform] { safePerform(of.get()); });
    of.subscribe(view, [view, state, safePerform](const V& value) {
        if (view->isVisible() && value != state->value)
            safePerform(value);
    });
}

/// Mirrors the view's size into the binding from when it is shown. The size is written in a later turn
/// of the event loop, and only when the binding holds another.
VMK_EXPORT void vmkUpdateSize(QWidget* view, Binding<QSizeF> size);

} // namespace vmk
