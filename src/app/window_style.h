#pragma once
// Sizes, fonts and colours of the windows. Positions and sizes are designed in twips (1440
// to the inch) and drawn at the screen's resolution; the design fonts map to the nearest
// fonts a Debian machine has.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace orv::app {

class Twips {
  public:
    explicit Twips(double dotsPerInch) : dpi_(dotsPerInch) {}
    int operator()(int twips) const { return static_cast<int>(twips * dpi_ / 1440.0 + 0.5); }
    QRect Rect(int left, int top, int width, int height) const {
        return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
    }
    double dpi() const { return dpi_; }

  private:
    double dpi_;
};

namespace colours {
inline const QColor kWindow{0xC0, 0xFF, 0xFF};  // main window background
inline const QColor kBox{0x80, 0xFF, 0xFF};     // start-date box and lists
inline const QColor kPanel{0xC0, 0xC0, 0xFF};   // the text boxes of the views
inline const QColor kAbout{0xE0, 0xE0, 0xE0};   // about box
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kGreen{0x00, 0x80, 0x00};
inline const QColor kInvalid{0xFF, 0xB0, 0xB0};  // a start-date text that is not a date
}  // namespace colours

// MS Sans Serif and Arial (sans), Times New Roman (serif), Courier (fixed pitch).
QFont SansFont(double points, bool bold = false);
QFont SerifFont(double points, bool bold = false);
QFont FixedFont(double points, bool bold = false);

// Text and background colours of a widget (its palette, so that styles keep their shapes).
void Paint(QWidget* widget, const QColor& text, const QColor& background);
void PaintText(QWidget* widget, const QColor& text);

// The cell texts separate lines with "\r"; the widgets break lines at "\n".
QString CellText(const std::string& text);

}  // namespace orv::app
