#include "messages.h"

#include <QMessageBox>

namespace orv::app {

namespace {

// Plain text: a message that quotes a date box entry or a settings value shows it as typed,
// never as markup.
void Show(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, "Orvanta", QString::fromStdString(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void MessageBoxes::Error(const std::string& text) {
    Show(parent_, QMessageBox::Warning, text);
}

void MessageBoxes::Information(const std::string& text) {
    Show(parent_, QMessageBox::Information, text);
}

}  // namespace orv::app
