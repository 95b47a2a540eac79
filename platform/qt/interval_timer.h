#pragma once
// A timer whose enable starts it only when it is stopped: enabling a running timer keeps its schedule.
// QTimer::start restarts a running timer, so a burst of armings would keep pushing the tick away;
// here any number of enables before the tick give exactly one tick. While enabled it ticks every
// interval; a painter disables it in its tick to run once per arming.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace platform::ui {

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    IntervalTimer(std::chrono::milliseconds interval, QObject* owner);

    void enable();   // starts the interval unless the timer runs already
    void disable();
    bool enabled() const;

    // An unchanged interval keeps the schedule; a new one takes effect from now.
    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const;

    void setOnTick(std::function<void()> onTick);

signals:
    void ticked();  // after the tick handler has run

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace platform::ui
