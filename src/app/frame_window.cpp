/*
 * Holds the workspace for child windows and swaps the menu bar between a child's menus and a
 * single exit entry. Closing the frame, by that entry or by the window itself, ends in
 * closeEvent(), which tells listeners through closing().
 */
#include "frame_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace orv::app {

FrameWindow::FrameWindow(const Twips& twips, QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this)) {
    setWindowTitle(tr("Orvanta - Chrono-Acupuncture Calendar"));
    setFont(SansFont(8.25));
    area_->setBackground(palette().brush(QPalette::Dark));  // the workspace colour
    setCentralWidget(area_);
    setGeometry(twips.Rect(1740, 1755, 11580, 7590));
    ShowOwnMenu();
    // F10 opens the first menu, as desktop programs do.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        // Looked up at each press, because ShowMenus() and ShowOwnMenu() replace the bar's
        // contents.
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
    });
}

void FrameWindow::ShowMenus(const QList<QMenu*>& menus) {
    menuBar()->clear();
    // The menus stay the child's property; the bar only shows them.
    for (QMenu* m : menus) menuBar()->addMenu(m);
}

void FrameWindow::ShowOwnMenu() {
    menuBar()->clear();
    QAction* exit = menuBar()->addAction(tr("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void FrameWindow::changeEvent(QEvent* event) {
    // The frame outlives a change of language; the main window is made again in it.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Orvanta - Chrono-Acupuncture Calendar"));
        const QList<QAction*> actions = menuBar()->actions();
        // A lone entry without a submenu can only be the one from ShowOwnMenu(); a child's menus
        // are left alone.
        if (actions.size() == 1 && actions.front()->menu() == nullptr)
            actions.front()->setText(tr("E&xit"));  // the frame's own menu
    }
    QMainWindow::changeEvent(event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // Sent before the event is accepted; listeners are told but cannot refuse the close.
    emit closing();
    event->accept();
}

}  // namespace orv::app
