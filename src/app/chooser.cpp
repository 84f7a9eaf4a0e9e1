#include "chooser.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace orv::app {

Chooser::Chooser(bool editable, QWidget* parent) : QComboBox(parent) {
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    view()->viewport()->installEventFilter(this);
    if (lineEdit() != nullptr) lineEdit()->installEventFilter(this);
}

void Chooser::SetText(const QString& text) {
    const int index = findText(text);
    if (index >= 0) {
        setCurrentIndex(index);
    } else if (isEditable()) {
        setEditText(text);
    } else {
        // A year written with a leading blank (" 2026") picks the entry "2026".
        const int trimmed = findText(text.trimmed());
        if (trimmed >= 0) setCurrentIndex(trimmed);
    }
}

void Chooser::ReportLater() {
    // Queued: the drop-down list applies the picked entry after the release reaches us.
    QMetaObject::invokeMethod(this, &Chooser::mouseReleased, Qt::QueuedConnection);
}

bool Chooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) ReportLater();
    return QComboBox::eventFilter(watched, event);
}

void Chooser::mouseReleaseEvent(QMouseEvent* event) {
    QComboBox::mouseReleaseEvent(event);
    ReportLater();
}

}  // namespace orv::app
