#include "window_style.h"

#include <QWidget>

namespace orv::app {

namespace {

QFont MakeFont(const QStringList& families, double points, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont SansFont(double points, bool bold) {
    return MakeFont({"Liberation Sans", "DejaVu Sans", "Sans Serif"}, points, bold);
}

QFont SerifFont(double points, bool bold) {
    return MakeFont({"Liberation Serif", "DejaVu Serif", "Serif"}, points, bold);
}

QFont FixedFont(double points, bool bold) {
    QFont f = MakeFont({"Liberation Mono", "DejaVu Sans Mono", "Monospace"}, points, bold);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

void Paint(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette p = widget->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        p.setColor(role, text);
    }
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Window, background);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void PaintText(QWidget* widget, const QColor& text) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    widget->setPalette(p);
}

QString CellText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

}  // namespace orv::app
