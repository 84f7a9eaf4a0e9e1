#pragma once
// What the program keeps between runs, in the user's configuration folder: the frame's size
// and place, whether the display mode is switched at start-up, and the user's own display
// mode while it is switched (so that a start after a crash can put it back); and the view
// settings (place, time basis, Zi convention, point names, palace five, patient's sex).

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_modes.h"
#include "view_settings.h"

namespace orv::app {

// Why iniFile cannot hold the settings, or empty when it can: it (or what a link names) must
// be a regular file of at most kMaxSettingsBytes in a folder the user owns, or not exist yet
// in such a folder (or in one still to be made). Anything else (a device, a FIFO, a folder,
// a huge file) is never read, so never waited on, and never replaced.
inline constexpr qint64 kMaxSettingsBytes = 1 << 20;
std::string SettingsFileProblem(const QString& iniFile);

class UserSettings {
  public:
    // The settings in iniFile; DefaultFile() for the program. When SettingsFileProblem names
    // a problem, the settings live for this run only (in a private temporary file) and the
    // problem is told with the kept view settings' problems.
    explicit UserSettings(const QString& iniFile);
    static QString DefaultFile();  // ~/.config/Orvanta/orvanta.conf (XDG_CONFIG_HOME)

    QByteArray FrameGeometry() const;  // empty when none was kept
    void SetFrameGeometry(const QByteArray& geometry);

    // [Display] SwitchMode: true (the default) switches to 1024 x 768 while the program runs.
    bool SwitchDisplayMode() const;
    void SetSwitchDisplayMode(bool on);

    // The user's mode, noted before switching and dropped once it is back.
    std::optional<DisplayMode> NotedDisplayMode() const;
    void NoteDisplayMode(const std::optional<DisplayMode>& mode);

    // [View]: the view settings; a key missing or holding a value that is not one of its
    // words gives that setting's default, and for such a value *problems gains a line naming
    // the key and the value.
    ViewSettings KeptViewSettings(std::vector<std::string>* problems = nullptr) const;
    void KeepViewSettings(const ViewSettings& settings);

    // [Planner]: the watched plan's points (full names), whether the watch gives notices and
    // how many minutes before an opening.
    struct PlannerKept {
        QStringList points;
        bool watch = false;
        int leadMinutes = 10;
    };
    PlannerKept KeptPlanner() const;
    void KeepPlanner(const PlannerKept& kept);

    // The file the settings are kept in (iniFile, even when it cannot be used).
    QString FileName() const { return file_; }

  private:
    void Save();

    QString file_;
    std::string problem_;
    QTemporaryDir scratch_;  // holds the settings of this run when file_ cannot
    QSettings settings_;
};

}  // namespace orv::app
