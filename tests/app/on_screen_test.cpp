// Windows open inside the screen's room: on a small screen (1024 x 768 at scale 1.5 is
// 683 x 512 logical pixels, less a panel) the help, a dialog and any window larger than the
// room or placed past its edge are moved and shrunk into it, title bar included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QStyle>

#include "on_screen.h"
#include "platform/help_service.h"
#include "test_support.h"

namespace orv::app::test {
namespace {

TEST(KeepOnScreen, WindowsAndDialogsOpenInsideTheRoomTitleBarIncluded) {
    const QRect room(0, 24, 683, 488);  // a panel of 24 pixels at the top
    KeepOnScreen keep([room](const QWidget&) { return room; });
    qApp->installEventFilter(&keep);
    struct Remove {
        KeepOnScreen& keep;
        ~Remove() { qApp->removeEventFilter(&keep); }
    } remove{keep};

    const struct {
        const char* what;
        QRect wanted;
        bool dialog;
    } cases[] = {
        {"larger than the room, above and left of it", QRect(-300, -200, 1200, 900), false},
        {"past the bottom right", QRect(600, 450, 400, 300), false},
        {"a dialog past the right edge", QRect(500, 100, 400, 300), true},
        {"already inside", QRect(100, 120, 300, 200), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window = c.dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        window->setGeometry(c.wanted);
        window->show();
        QApplication::processEvents();
        const QRect shown = window->geometry();
        EXPECT_TRUE(room.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        // The title bar above the window is inside the room too.
        const int titleBar = window->frameGeometry() != shown
                                 ? shown.top() - window->frameGeometry().top()
                                 : window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window.get());
        EXPECT_GE(shown.top() - titleBar, room.top());
        if (room.contains(c.wanted.adjusted(0, -titleBar, 0, 0))) {
            EXPECT_EQ(shown, c.wanted);  // left alone
        }
    }

    // A maximised window is left to the window manager.
    {
        QWidget maximised;
        maximised.setGeometry(-300, -200, 1200, 900);
        maximised.setWindowState(Qt::WindowMaximized);
        maximised.show();
        QApplication::processEvents();
        EXPECT_TRUE(maximised.isMaximized());
        // It takes the (offscreen) screen, wider than the fake room: it was not shrunk.
        EXPECT_GT(maximised.width(), room.width());
    }

    // The help window, as Help > Contents opens it.
    HelpViewer help(orv::test::ProgramDir() / "help");
    ASSERT_EQ(help.ShowTopic("copyright1.htm"), "");
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(help.Window()->geometry()));
    help.Window()->close();

    // A menu places itself (beside the mouse or its bar) and is left where it was put.
    QMenu menu;
    menu.addAction("Item");
    menu.popup(QPoint(650, 480));
    QApplication::processEvents();
    EXPECT_EQ(menu.pos(), QPoint(650, 480));
    menu.close();
}

TEST(FitInside, ShrinksToTheAreaAndMovesInside) {
    const QRect area(0, 0, 683, 512);
    EXPECT_EQ(FitInside(QRect(-10, -20, 100, 50), area), QRect(0, 0, 100, 50));
    EXPECT_EQ(FitInside(QRect(650, 500, 100, 50), area), QRect(583, 462, 100, 50));
    EXPECT_EQ(FitInside(QRect(5, 5, 2000, 2000), area), area);
    EXPECT_EQ(FitInside(QRect(10, 10, 20, 20), area), QRect(10, 10, 20, 20));
}

}  // namespace
}  // namespace orv::app::test
