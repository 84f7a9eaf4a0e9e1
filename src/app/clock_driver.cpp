#include "clock_driver.h"

namespace orv::app {

namespace {
// Wake a little after the second turns, so that the clock read then shows the new second
// even when the timer fires a millisecond early.
constexpr int kSlackMs = 3;
}  // namespace

int MillisecondsToNextSecond(const ClockReading& reading) {
    return 1000 - reading.millisecond + kSlackMs;
}

ClockDriver::ClockDriver(const Clock& clock, Handler onTick, QObject* parent)
    : QObject(parent), clock_(clock), onTick_(std::move(onTick)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ClockDriver::Tick);
}

void ClockDriver::Start() {
    Tick();
}

void ClockDriver::Tick() {
    onTick_(clock_.Now());
    // Read again: the handler may have taken a while.
    timer_.start(MillisecondsToNextSecond(clock_.Now()));
}

}  // namespace orv::app
