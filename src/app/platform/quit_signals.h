#pragma once
// SIGTERM, SIGINT and SIGHUP end the program through its event loop, as Exit does, so that
// everything it must put back (the display mode) is put back. The handler only writes the
// signal's number into a socket pair; a notifier reads it in the event loop and calls back.
//
// InstallEarly, called on the first line of main, installs the handlers before anything can
// block or open a window: until a QuitOnSignals takes the signals over, one of them ends the
// program at once as it would without a handler (nothing needs putting back yet).

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace orv::app {

class QuitOnSignals : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers (one instance at a time); onSignal runs in the event loop.
    explicit QuitOnSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~QuitOnSignals() override;  // puts the earlier handlers back (or the early ones)

    bool Installed() const { return notifier_ != nullptr; }

    static void InstallEarly();

  private:
    void Read();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orv::app
