#include "user_settings.h"

#include <QStandardPaths>

namespace orv::app {

UserSettings::UserSettings(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

QString UserSettings::DefaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Orvanta/orvanta.conf";
}

QByteArray UserSettings::FrameGeometry() const {
    return settings_.value("Window/Geometry").toByteArray();
}

void UserSettings::SetFrameGeometry(const QByteArray& geometry) {
    settings_.setValue("Window/Geometry", geometry);
    settings_.sync();
}

bool UserSettings::SwitchDisplayMode() const {
    return settings_.value("Display/SwitchMode", true).toBool();
}

void UserSettings::SetSwitchDisplayMode(bool on) {
    settings_.setValue("Display/SwitchMode", on);
    settings_.sync();
}

std::optional<DisplayMode> UserSettings::NotedDisplayMode() const {
    if (!settings_.contains("Display/UserMode/Width")) return std::nullopt;
    DisplayMode m;
    m.width = settings_.value("Display/UserMode/Width").toInt();
    m.height = settings_.value("Display/UserMode/Height").toInt();
    m.bitsPerPixel = settings_.value("Display/UserMode/BitsPerPixel").toInt();
    m.frequency = settings_.value("Display/UserMode/Frequency").toInt();
    if (m.width <= 0 || m.height <= 0) return std::nullopt;
    return m;
}

void UserSettings::NoteDisplayMode(const std::optional<DisplayMode>& mode) {
    settings_.remove("Display/UserMode");
    if (mode) {
        settings_.setValue("Display/UserMode/Width", mode->width);
        settings_.setValue("Display/UserMode/Height", mode->height);
        settings_.setValue("Display/UserMode/BitsPerPixel", mode->bitsPerPixel);
        settings_.setValue("Display/UserMode/Frequency", mode->frequency);
    }
    // On disk at once: the note is for a run that may not end in order.
    settings_.sync();
}

}  // namespace orv::app
