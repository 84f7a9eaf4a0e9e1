#pragma once
// The planner's watch: while the program runs, a notice a chosen number of minutes before an
// opening of the watched plan, and another as it opens. The clock and the notifier are
// injected, so that the rule is tested with a fake of each; the program's notifier is the
// desktop's (TrayNotifier), which does nothing where the desktop has no notification service.

#include <QString>
#include <chrono>
#include <set>
#include <utility>
#include <vector>

#include "clock.h"

class QSystemTrayIcon;

namespace orv::app {

class Notifier {
  public:
    virtual ~Notifier() = default;
    // Shows a notice; a notifier that cannot show it drops it without a word.
    virtual void Notify(const QString& title, const QString& body) = 0;
};

// One opening to watch: its instants and what the notice says of it.
struct WatchedOpening {
    std::chrono::sys_seconds startAt{};
    std::chrono::sys_seconds endAt{};
    QString what;  // "LU7 Lieque and PC6 Neiguan (Mysterious Turtle)"
};

class PlanWatch {
  public:
    PlanWatch(const Clock& clock, Notifier& notifier) : clock_(clock), notifier_(notifier) {}

    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // Minutes before an opening for the first notice (0: only the notice as it opens).
    void SetLeadMinutes(int minutes) { lead_ = std::chrono::minutes{minutes < 0 ? 0 : minutes}; }
    int LeadMinutes() const { return static_cast<int>(lead_.count()); }
    // The openings to watch (any order); a notice already given is not given again when the
    // same opening comes back in a new list.
    void Watch(std::vector<WatchedOpening> openings) { openings_ = std::move(openings); }

    // Gives the notices that are due at the clock's moment; a timer calls it every few
    // seconds. A notice before an opening is given only before it opens (a tick that comes
    // late gives the opening's own notice instead); the opening's notice only while it is open.
    void Tick();

  private:
    const Clock& clock_;
    Notifier& notifier_;
    bool enabled_ = false;
    std::chrono::minutes lead_{10};
    std::vector<WatchedOpening> openings_;
    std::set<std::pair<long long, QString>> warned_, opened_;
};

// The desktop's notices through the system tray's messages (the freedesktop notification
// service on Linux desktops); nothing where there is no tray or it shows no messages.
class TrayNotifier : public Notifier {
  public:
    TrayNotifier();
    ~TrayNotifier() override;
    void Notify(const QString& title, const QString& body) override;

  private:
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace orv::app
