/*
 * Fits a top-level window into its screen's free room at the moment it is shown. The event filter
 * picks out the windows concerned, room_ tells how much space there is, and Fit takes off the
 * decoration and applies FitInside to the rest.
 */
#include "on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace orv::app {

QRect FitInside(const QRect& wanted, const QRect& area) {
    // The size is cut first, so that the upper bound of each clamp below cannot fall under its
    // lower one.
    QRect r(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    // QRect::right() is the last pixel inside, hence the + 1. In an area from 0 to 1919, a window
    // 800 wide at 1500 gets the limit 1919 + 1 - 800 = 1120 and moves there.
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

KeepOnScreen::KeepOnScreen(Room room, QObject* parent) : QObject(parent), room_(std::move(room)) {
    if (!room_) {
        room_ = [](const QWidget& window) {
            const QScreen* screen = window.screen() != nullptr ? window.screen()
                                                               : QGuiApplication::primaryScreen();
            return screen != nullptr ? screen->availableGeometry() : QRect();
        };
    }
}

void KeepOnScreen::Fit(QWidget& window, const QRect& room) {
    if (room.isEmpty()) return;
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins decoration(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (decoration.isNull()) {
        // Not mapped yet: a title bar is the least a window manager adds.
        decoration.setTop(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    }
    // What remains is the room for the inner geometry, the one that resize() sets.
    const QRect area = room.marginsRemoved(decoration);
    if (area.isEmpty()) return;
    const QRect fitted = FitInside(inner, area);
    if (fitted.size() != inner.size()) window.resize(fitted.size().expandedTo(window.minimumSize()).boundedTo(area.size()));
    if (fitted.topLeft() != inner.topLeft()) window.move(fitted.topLeft());
}

bool KeepOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        // A maximised or full-screen window is the window manager's to place.
        const bool placedByTheManager =
            (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !placedByTheManager)
            Fit(*widget, room_(*widget));
    }
    // The base class returns false, so the window still receives its show event.
    return QObject::eventFilter(watched, event);
}

}  // namespace orv::app
