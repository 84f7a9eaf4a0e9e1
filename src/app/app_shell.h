#pragma once
// The program's start-up and window round trips: the frame switches the display mode and
// shows the about box; closing it creates, loads and activates the main window; "About"
// takes the main window down and shows the about box again. A failure to load or activate
// is shown as a message and ends the program.

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "about_box.h"
#include "clock.h"
#include "clock_driver.h"
#include "window_style.h"
#include "main_window.h"
#include "navigation.h"
#include "on_screen.h"
#include "view_engine.h"
#include "view_settings.h"

class QMdiSubWindow;

namespace orv::app {

class DisplayModeSwitch;
class FrameWindow;
class UserSettings;

// The reference data of one main window: the engine over it and the chooser lists.
struct LoadedData {
    std::unique_ptr<ViewEngine> engine;
    ChooserLists lists;
};
// Loads the data; throws orv::Error (or any std::exception) saying what is wrong.
using DataLoader = std::function<LoadedData()>;

struct ShellParts {
    const Clock& clock;
    DisplayModeSwitch& display;
    HelpService& help;
    UrlOpener& urls;
    PrintService& print;
    Messages& messages;
    const AppSettings& settings;
    DataLoader loadData;
    std::filesystem::path aboutPicture;
    Twips twips;
    UserSettings& user;
};

class AppShell : public QObject {
    Q_OBJECT
  public:
    explicit AppShell(ShellParts parts, QObject* parent = nullptr);
    ~AppShell() override;

    // Shows the frame and either the about box (as the program starts) or the main window.
    void Start(bool showAbout);
    // Start, then the event loop until the program finishes; returns the exit code. A finish
    // during Start (a signal while a start-up message is open) returns at once: the event
    // loop that message ran in has already seen the request to exit.
    int Run(bool showAbout);

    FrameWindow* Frame() const { return frame_.get(); }
    AboutBox* About() const { return about_; }
    MainWindow* Main() const { return main_; }
    Navigation& Nav() { return navigation_; }
    SettingsInForce& ViewSettingsInForce() { return viewSettings_; }
    bool Failed() const { return failed_; }
    bool Finished() const { return finished_; }

    void CloseAbout();  // as "Close" does
    void OpenAbout();   // as Help > About does
    void Quit();        // as Exit does (also on SIGTERM, SIGINT, SIGHUP)

  signals:
    void mainWindowShown();  // loaded, activated and drawn
    void finished(int exitCode);

  private:
    void ShowAbout();
    void ShowMainWindow();
    void TakeDownMainWindow();
    void Fail(const std::string& message);
    void PlaceFrame();
    void Finish();
    void PutViewSettingsInForce();
    void ShowInSettingsInForce();

    ShellParts parts_;
    SettingsInForce viewSettings_;
    Navigation navigation_;
    std::unique_ptr<FrameWindow> frame_;
    ClockDriver clockDriver_;
    QPointer<QMdiSubWindow> aboutWindow_;
    QPointer<AboutBox> about_;
    // Where the user was when they opened the about box: the main window comes back there.
    std::optional<std::pair<Tab, System>> returnTo_;
    QPointer<QMdiSubWindow> mainSubWindow_;
    QPointer<MainWindow> main_;
    std::unique_ptr<ViewEngine> engine_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace orv::app
