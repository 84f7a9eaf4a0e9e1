#include "chooser.h"

#include <QLineEdit>

namespace orv::app {

Chooser::Chooser(bool editable, QWidget* parent) : QComboBox(parent) {
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // Every change of the entry, whatever made it, is one report; re-picking the shown entry
    // changes nothing that is shown.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!writing_) emit chosen();
    });
    if (lineEdit() != nullptr) {
        connect(lineEdit(), &QLineEdit::editingFinished, this, &Chooser::TypedTextDone);
    }
}

void Chooser::SetText(const QString& text) {
    writing_ = true;
    // A text with stray blanks picks the entry it names.
    int index = findText(text);
    if (index < 0) index = findText(text.trimmed());
    if (index >= 0) {
        setCurrentIndex(index);
    } else if (isEditable()) {
        setEditText(text);
    }
    writing_ = false;
}

QString Chooser::ChosenText() const {
    return currentIndex() >= 0 ? itemText(currentIndex()) : currentText();
}

void Chooser::TypedTextDone() {
    // Enter on a text that names an entry has chosen it already (the combo matched it); any
    // other text is dropped so that the box names the entry whose results are shown.
    const int index = findText(currentText());
    if (index >= 0) {
        if (index != currentIndex()) setCurrentIndex(index);
        return;
    }
    if (currentIndex() >= 0) setEditText(itemText(currentIndex()));
}

}  // namespace orv::app
