#pragma once
// Keeps every window that opens - the help, the dialogs, any top-level window - inside the
// room of its screen (the screen less its panels): a window larger than the room is made
// smaller, one past an edge is moved in, its title bar included. Menus, tooltips and pop-ups
// place themselves and are left alone.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;

namespace orv::app {

// The part of area that a window wanting `wanted` gets: no larger than area, moved inside it.
QRect FitInside(const QRect& wanted, const QRect& area);

class KeepOnScreen : public QObject {
    Q_OBJECT
  public:
    // The room a window may take; by default its screen's available geometry.
    using Room = std::function<QRect(const QWidget& window)>;
    explicit KeepOnScreen(Room room = nullptr, QObject* parent = nullptr);

    // Moves and shrinks window into room, with the window manager's decoration around it
    // (the style's title bar when the decoration is not known yet).
    static void Fit(QWidget& window, const QRect& room);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Room room_;
};

}  // namespace orv::app
