/*
 * Decides on each tick which watched openings are due a notice and sends it through the notifier,
 * here also given in a form that uses the system tray. The sets warned_ and opened_ outlast each
 * list of openings and hold start second and text, so a changed text counts as a new opening.
 */
#include "plan_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>

#include "calendar/utc_offset.h"

namespace orv::app {

void PlanWatch::Tick() {
    if (!enabled_ || openings_.empty()) return;
    const ClockReading reading = clock_.Now();
    const std::chrono::sys_seconds now = reading.instant ? *reading.instant : AsSeconds(reading.local);
    for (const WatchedOpening& o : openings_) {
        const auto key = std::pair{static_cast<long long>(o.startAt.time_since_epoch().count()), o.what};
        if (o.startAt <= now && now < o.endAt) {
            if (opened_.insert(key).second) {
                // Counts as warned too, so that a clock set back before the start does not bring
                // the earlier notice afterwards.
                warned_.insert(key);
                notifier_.Notify(QCoreApplication::translate("PlanWatch", "Open now"), o.what);
            }
        } else if (now < o.startAt && lead_.count() > 0 && now >= o.startAt - lead_) {
            if (warned_.insert(key).second) {
                // Rounded up: 9 min 45 s reads as 10, and the last seconds read as 1, not 0.
                const auto left = std::chrono::ceil<std::chrono::minutes>(o.startAt - now).count();
                notifier_.Notify(QCoreApplication::translate("PlanWatch", "Opens in %1 min")
                                     .arg(static_cast<long long>(left)),
                                 o.what);
            }
        }
    }
}

TrayNotifier::TrayNotifier() {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages()) return;
    tray_ = new QSystemTrayIcon(QGuiApplication::windowIcon());
    tray_->setToolTip(QCoreApplication::translate("PlanWatch", "Orvanta planner"));
    tray_->show();
}

TrayNotifier::~TrayNotifier() {
    delete tray_;
}

void TrayNotifier::Notify(const QString& title, const QString& body) {
    if (tray_) tray_->showMessage(title, body, QSystemTrayIcon::Information);
}

}  // namespace orv::app
