/*
 * Wraps a QTimer. enable starts it only when it is stopped, and each timeout runs the optional
 * tick handler, then emits ticked.
 */
#include "platform/qt/oneshot_timer.h"

namespace platform::ui {

OneShotTimer::OneShotTimer(std::chrono::milliseconds interval, QObject* owner) : QObject(owner) {
    timer_.setInterval(interval);
    // The handler runs before the signal, so listeners of ticked see whatever state the handler
    // left.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTick_) {
            onTick_();
        }
        emit ticked();
    });
}

void OneShotTimer::enable() {
    // Repeated enables before the timeout keep the first countdown instead of restarting it.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void OneShotTimer::disable() { timer_.stop(); }

bool OneShotTimer::enabled() const { return timer_.isActive(); }

void OneShotTimer::setInterval(std::chrono::milliseconds interval) {
    // Setting an equal interval is skipped, so a running countdown is not restarted.
    if (timer_.intervalAsDuration() != interval) {
        timer_.setInterval(interval);
    }
}

std::chrono::milliseconds OneShotTimer::interval() const { return timer_.intervalAsDuration(); }

void OneShotTimer::setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }

}  // namespace platform::ui
