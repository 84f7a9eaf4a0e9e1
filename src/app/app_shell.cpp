#include "app_shell.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "about_box.h"
#include "app_settings.h"
#include "frame_window.h"
#include "messages.h"
#include "platform/display_modes.h"

namespace orv::app {

AppShell::AppShell(ShellParts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      navigation_(parts_.clock),
      frame_(std::make_unique<FrameWindow>(parts_.twips)),
      clockDriver_(parts_.clock, [this](const LocalDateTime& now) {
          if (navigation_.Attached()) navigation_.OnTick(now);
      }) {
    connect(frame_.get(), &FrameWindow::closing, this, [this] {
        clockDriver_.Stop();
        emit finished(failed_ ? 1 : 0);
    });
}

AppShell::~AppShell() {
    navigation_.Detach();
}

void AppShell::Start(bool showAbout) {
    frame_->show();
    // The windows were laid out for 1024 x 768; the user's mode comes back at exit.
    ChangeScreenResolution(parts_.display, 1024, 768, 0, 0);
    if (showAbout) {
        ShowAbout();
    } else {
        ShowMainWindow();
    }
    if (!failed_) clockDriver_.Start();
}

void AppShell::ShowAbout() {
    auto* box = new AboutBox(parts_.twips, parts_.settings.homePage, parts_.aboutPicture,
                             parts_.urls, parts_.messages);
    // A fixed single border with a caption and no buttons.
    QMdiSubWindow* sub = frame_->Area()->addSubWindow(
        box, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setWindowTitle("About Orvanta");
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    // Its design place, kept inside the workspace.
    const QRect area = frame_->Area()->viewport()->rect();
    QPoint at(parts_.twips(3960), parts_.twips(4830));
    at.setX(std::max(0, std::min(at.x(), area.width() - sub->width())));
    at.setY(std::max(0, std::min(at.y(), area.height() - sub->height())));
    sub->move(at);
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
    QMdiSubWindow* sub =
        frame_->Area()->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    main_ = window;
    mainSubWindow_ = sub;
    connect(window, &MainWindow::exitRequested, frame_.get(), &QWidget::close);
    // Queued: the window goes away, and it must not while its menu is still handling this.
    connect(window, &MainWindow::aboutRequested, this, &AppShell::OpenAbout, Qt::QueuedConnection);
    frame_->ShowMenus(window->Menus());
    sub->showMaximized();

    navigation_.Attach(*window, *engine_, Tab::Current);
    navigation_.Load();
    try {
        navigation_.Activate();
    } catch (const std::exception& e) {
        Fail(std::string("Orvanta cannot show its main window: ") + e.what());
        return;
    }
    emit mainWindowShown();
}

void AppShell::OpenAbout() {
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
    parts_.messages.Error(message);
    emit finished(1);
}

}  // namespace orv::app
