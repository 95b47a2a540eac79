/*
 * Wraps a QTimer so that enabling an already running timer keeps its schedule. Each timeout first
 * runs the optional tick handler and then emits ticked. setInterval leaves the timer alone when
 * the interval is unchanged.
 */
#include "platform/qt/interval_timer.h"

namespace platform::ui {

IntervalTimer::IntervalTimer(std::chrono::milliseconds interval, QObject* owner) : QObject(owner) {
    timer_.setInterval(interval);
    // The handler runs before the signal, so a handler that disables the timer has done so before
    // any listener of ticked runs.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTick_) {
            onTick_();
        }
        emit ticked();
    });
}

void IntervalTimer::enable() {
    // Calling start on an active QTimer would restart its countdown.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void IntervalTimer::disable() { timer_.stop(); }

bool IntervalTimer::enabled() const { return timer_.isActive(); }

void IntervalTimer::setInterval(std::chrono::milliseconds interval) {
    // Setting an equal interval is skipped, since setting it would restart a running timer and
    // delay its tick.
    if (timer_.intervalAsDuration() != interval) {
        timer_.setInterval(interval);
    }
}

std::chrono::milliseconds IntervalTimer::interval() const { return timer_.intervalAsDuration(); }

void IntervalTimer::setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }

}  // namespace platform::ui
