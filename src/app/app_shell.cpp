#include "app_shell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "about_box.h"
#include "app_language.h"
#include "planner_tab.h"
#include "app_settings.h"
#include "display_mode_switch.h"
#include "frame_window.h"
#include "messages.h"
#include "user_settings.h"

namespace orv::app {

AppShell::AppShell(ShellParts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      viewSettings_(parts_.user),
      navigation_(parts_.clock),
      frame_(std::make_unique<FrameWindow>(parts_.twips)),
      clockDriver_(parts_.clock, [this](const ClockReading& reading) {
          // Every view reads the clock of the place chosen in Settings.
          const LocalDateTime now = navigation_.InViewZone(reading);
          if (navigation_.Attached()) navigation_.OnTick(now);
          if (main_) main_->OnClockTick(now);
      }) {
    connect(frame_.get(), &FrameWindow::closing, this, [this] {
        parts_.user.SetFrameGeometry(frame_->saveGeometry());
        Finish();
    });
}

AppShell::~AppShell() {
    navigation_.Detach();
}

void AppShell::Finish() {
    if (finished_) return;
    finished_ = true;
    clockDriver_.Stop();
    parts_.display.Restore();
    emit finished(failed_ ? 1 : 0);
}

void AppShell::Quit() {
    frame_->close();
}

void AppShell::PlaceFrame() {
    const QByteArray kept = parts_.user.FrameGeometry();
    const QRect designed = frame_->geometry();
    if (!kept.isEmpty()) frame_->restoreGeometry(kept);
    // Inside the screen's room, whatever was kept and whatever the scale.
    const QScreen* screen = frame_->screen() != nullptr ? frame_->screen()
                                                        : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QMargins decoration = frame_->frameGeometry().size() != frame_->geometry().size()
                                    ? QMargins(frame_->geometry().left() - frame_->frameGeometry().left(),
                                               frame_->geometry().top() - frame_->frameGeometry().top(),
                                               frame_->frameGeometry().right() - frame_->geometry().right(),
                                               frame_->frameGeometry().bottom() - frame_->geometry().bottom())
                                    : QMargins();
    QRect inner = area.marginsRemoved(decoration);
    // At a fractional scale the logical screen is rounded up (1024 pixels at 1.5 are 683
    // logical ones, 1024.5 pixels): one logical pixel less keeps the frame on the screen.
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) inner.adjust(0, 0, -1, -1);
    // The designed size is the least the frame takes, where the screen has the room: a kept
    // size below it (a damaged or hand-edited file) grows to it.
    const QSize minimum = designed.size().boundedTo(inner.size());
    frame_->setMinimumSize(minimum);
    QRect r = frame_->geometry();
    r.setSize(r.size().expandedTo(minimum));
    frame_->setGeometry(FitInside(r, inner));
}

void AppShell::Start(bool showAbout) {
    // The windows were laid out for 1024 x 768; the user's mode comes back on the way out.
    parts_.display.Start(1024, 768);
    // The kept language (or the computer's) before any window shows a word.
    ApplyInterfaceLanguage(viewSettings_.Options().language);
    ApplyLook(viewSettings_.Settings().look);
    PlaceFrame();
    frame_->show();
    if (showAbout) {
        ShowAbout();
    } else {
        ShowMainWindow();
    }
    if (!failed_ && !finished_) clockDriver_.Start();
}

int AppShell::Run(bool showAbout) {
    int code = 0;
    const QMetaObject::Connection exitOnFinish = connect(
        this, &AppShell::finished, this,
        [&code](int c) {
            code = c;
            QCoreApplication::exit(c);
        },
        Qt::QueuedConnection);
    Start(showAbout);
    // A finish during Start has its exit queued, or already taken in a message's own loop.
    QCoreApplication::processEvents();
    if (!finished_) QCoreApplication::exec();
    disconnect(exitOnFinish);
    return code;
}

void AppShell::ShowAbout() {
    auto* box = new AboutBox(parts_.twips, parts_.settings.homePage, parts_.aboutPicture,
                             parts_.urls, parts_.messages);
    // A fixed single border with a caption and no buttons.
    QMdiSubWindow* sub = frame_->Area()->addSubWindow(
        box, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setWindowTitle(tr("About Orvanta"));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    // Its design place, kept inside the workspace; a workspace smaller than the box shows
    // its top left with the Close button, which the keyboard reaches anyway.
    const QRect area = frame_->Area()->viewport()->rect();
    sub->move(FitInside(QRect(QPoint(parts_.twips(3960), parts_.twips(4830)), sub->size()), area)
                  .topLeft());
    frame_->ShowOwnMenu();
    sub->show();
    about_ = box;
    aboutWindow_ = sub;
    connect(box, &AboutBox::closeClicked, this, &AppShell::CloseAbout);
}

void AppShell::CloseAbout() {
    if (aboutWindow_) aboutWindow_->close();
    about_ = nullptr;
    ShowMainWindow();
}

void AppShell::ShowMainWindow() {
    LoadedData data;
    try {
        data = parts_.loadData();
    } catch (const std::exception& e) {
        Fail(std::string("Orvanta cannot start: ") + e.what());
        return;
    }
    engine_ = std::move(data.engine);
    MenuServices services{parts_.help, parts_.urls, parts_.print, parts_.messages, parts_.settings};
    auto* window = new MainWindow(parts_.twips, data.lists, navigation_, services);
    // A screen too small for the window (a large scale factor) scrolls it, so that no text
    // is cut off; otherwise it takes all the room.
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(window);
    QMdiSubWindow* sub =
        frame_->Area()->addSubWindow(scroller, Qt::SubWindow | Qt::CustomizeWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    main_ = window;
    mainSubWindow_ = sub;
    connect(window, &MainWindow::exitRequested, frame_.get(), &QWidget::close);
    // Queued: the window goes away, and it must not while its menu is still handling this.
    connect(window, &MainWindow::aboutRequested, this, &AppShell::OpenAbout, Qt::QueuedConnection);
    if (auto* planEngine = dynamic_cast<PlanEngine*>(engine_.get())) {
        window->Tabs()->addTab(new PlannerTab(*planEngine, parts_.clock, &parts_.user),
                               tr("Planner"));
        window->updateGeometry();  // its caption too must fit: the least width grows
    }
    frame_->ShowMenus(window->Menus());
    sub->showMaximized();

    window->UseViewSettings(viewSettings_, engine_->Reference());
    connect(window, &MainWindow::viewSettingsChanged, this, [this] {
        if (!engine_) return;
        const Language before = CurrentInterfaceLanguage();
        PutViewSettingsInForce();
        if (viewSettings_.Options().language != before ||
            viewSettings_.Settings().look != CurrentLook()) {
            // Another language or look: the window is made again in it, on the tab and
            // system it showed (queued: the window goes away, and its menu is still handling
            // this).
            QTimer::singleShot(0, this, &AppShell::ShowInSettingsInForce);
            return;
        }
        navigation_.OnViewOptionsChanged();
    });
    PutViewSettingsInForce();
    navigation_.Attach(*window, *engine_, Tab::Current);
    navigation_.Load();
    try {
        navigation_.Activate();
    } catch (const std::exception& e) {
        Fail(std::string("Orvanta cannot show its main window: ") + e.what());
        return;
    }
    if (returnTo_) {
        const auto [tab, system] = *returnTo_;
        returnTo_.reset();
        navigation_.ReturnTo(tab, system);
    }
    // Kept settings that could not be used were replaced by their defaults: say which.
    std::string problems;
    for (const std::string& p : viewSettings_.TakeProblems())
        problems += (problems.empty() ? "" : "\n") + p;
    if (!problems.empty()) parts_.messages.Information(problems);
    emit mainWindowShown();
}

void AppShell::ShowInSettingsInForce() {
    if (!navigation_.Attached()) return;
    ApplyInterfaceLanguage(viewSettings_.Options().language);
    ApplyLook(viewSettings_.Settings().look);
    returnTo_ = {navigation_.ShownTab(), navigation_.ChosenSystem()};
    TakeDownMainWindow();
    ShowMainWindow();
}

void AppShell::PutViewSettingsInForce() {
    engine_->SetViewOptions(viewSettings_.Options());
    navigation_.SetRefreshFollowsSpans(!viewSettings_.Options().basis.IsDefault());
}

void AppShell::OpenAbout() {
    if (navigation_.Attached()) returnTo_ = {navigation_.ShownTab(), navigation_.ChosenSystem()};
    TakeDownMainWindow();
    ShowAbout();
}

void AppShell::TakeDownMainWindow() {
    navigation_.Detach();
    frame_->ShowOwnMenu();
    if (mainSubWindow_) mainSubWindow_->close();
    main_ = nullptr;
    engine_.reset();
}

void AppShell::Fail(const std::string& message) {
    failed_ = true;
    TakeDownMainWindow();
    clockDriver_.Stop();
    parts_.display.Restore();  // before the message: the user reads it in their own mode
    parts_.messages.Error(message);
    Finish();
}

}  // namespace orv::app
