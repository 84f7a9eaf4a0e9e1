#include "messages.h"

#include <QMessageBox>

namespace orv::app {

void MessageBoxes::Error(const std::string& text) {
    QMessageBox::warning(parent_, "Orvanta", QString::fromStdString(text));
}

void MessageBoxes::Information(const std::string& text) {
    QMessageBox::information(parent_, "Orvanta", QString::fromStdString(text));
}

}  // namespace orv::app
