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
    const int index = Find(text);
    if (index >= 0) {
        setCurrentIndex(index);
    } else if (isEditable()) {
        setEditText(text);
    }
    writing_ = false;
}

QString Chooser::ChosenText() const {
    if (currentIndex() < 0) return currentText();
    const QVariant key = itemData(currentIndex());
    return key.isValid() ? key.toString() : itemText(currentIndex());
}

int Chooser::Find(const QString& text) const {
    // A text with stray blanks picks the entry it names.
    for (const QString& t : {text, text.trimmed()}) {
        if (const int i = findText(t); i >= 0) return i;
        if (const int i = findData(t); i >= 0) return i;
    }
    return -1;
}

void Chooser::ShowEntriesAs(const QStringList& texts) {
    writing_ = true;
    const QString typed = isEditable() && currentIndex() < 0 ? currentText() : QString();
    for (int i = 0; i < count() && i < texts.size(); ++i) {
        if (!itemData(i).isValid()) setItemData(i, itemText(i));
        setItemText(i, texts[i]);
    }
    if (isEditable() && currentIndex() >= 0) setEditText(itemText(currentIndex()));
    else if (!typed.isEmpty()) setEditText(typed);
    writing_ = false;
}

void Chooser::TypedTextDone() {
    // Enter on a text that names an entry has chosen it already (the combo matched it); any
    // other text is dropped so that the box names the entry whose results are shown.
    const QString typed = currentText();
    int index = Find(typed);
    if (index < 0 && resolve_ && !typed.trimmed().isEmpty()) index = Find(resolve_(typed.trimmed()));
    if (index >= 0) {
        if (index != currentIndex()) setCurrentIndex(index);
        else setEditText(itemText(index));
        return;
    }
    if (currentIndex() >= 0) setEditText(itemText(currentIndex()));
    // Said, not dropped silently: the user learns why the list did not change.
    if (!typed.trimmed().isEmpty() && typed != itemText(currentIndex())) emit unknownText(typed);
}

}  // namespace orv::app
