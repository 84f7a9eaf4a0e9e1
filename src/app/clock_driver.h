#pragma once
// Ticks once a second, just after each whole second of the clock: a single-shot timer
// re-armed for the next second, so the program sleeps in between.

#include <QObject>
#include <QTimer>
#include <functional>

#include "clock.h"

namespace orv::app {

class ClockDriver : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(const ClockReading&)>;
    ClockDriver(const Clock& clock, Handler onTick, QObject* parent = nullptr);

    void Start();
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }
    int NextInterval() const { return timer_.interval(); }  // milliseconds, for tests

  private:
    void Tick();

    const Clock& clock_;
    Handler onTick_;
    QTimer timer_;
};

// Milliseconds from a reading to just after the next whole second.
int MillisecondsToNextSecond(const ClockReading& reading);

}  // namespace orv::app
