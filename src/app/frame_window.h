#pragma once
// The frame: the multiple-document window that holds the about box and the main window.
// Its menu bar shows the menus of the active child, or its own "Exit" while the child has
// none.

#include <QList>
#include <QMainWindow>

#include "window_style.h"

class QMdiArea;
class QMenu;

namespace orv::app {

class FrameWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit FrameWindow(const Twips& twips, QWidget* parent = nullptr);

    QMdiArea* Area() const { return area_; }
    void ShowMenus(const QList<QMenu*>& menus);  // the active child's
    void ShowOwnMenu();                          // "Exit"

  signals:
    void closing();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QMdiArea* area_;
};

}  // namespace orv::app
