#pragma once
// Sizes, fonts and colours of the windows. Positions and sizes are designed in twips (1440
// to the inch) and drawn at the screen's resolution. One font family serves the windows,
// the dialogs, the help and the printed reports.
//
// Two looks: Classic, the program's own light colours (the default), and System, the
// desktop's palette, dark ones included. Either way every small text keeps a contrast of at
// least 4.5:1 against its background, and the marks (today, the running period, the next
// opening) are also told in bold, a border and words, never by colour alone.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weekly/cell_lines.h"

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

enum class Look { Classic, System };
std::string_view LookName(Look look);                       // "classic", "system"
std::optional<Look> ParseLook(std::string_view text);

// The colours of one look. Texts: `label` (the blue of captions and lists), `alert` (what
// went wrong, hints), `panelText` (the header panels). Backgrounds: `window` (the main
// window and its tabs), `box` (the date box and lists), `panel`, `caption` (the system's
// name), `about`, `invalid` (a date box whose text is no date), `noted` (a day with a solar
// term), `grid` (the grids' cells). Marks: `markLine` (today's column, the running period's row), `markCross` (the
// present cell, today in the month, the next opening), drawn with `markText`.
struct LookColours {
    QColor window, box, panel, caption, about, invalid, noted, grid;
    QColor text, label, alert, panelText;
    QColor markLine, markCross, markText;
};

// The colours of a look over the desktop's palette (only System reads it).
LookColours ColoursOf(Look look, const QPalette& desktop);

// Each text colour with each background it is drawn on, as the windows draw them.
struct TextOnBackground {
    const char* what;
    QColor text, background;
};
std::vector<TextOnBackground> TextPairs(const LookColours& c);

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// `wanted`, made lighter or darker as little as needed to reach `ratio` against every one
// of `backgrounds`.
QColor Readable(const QColor& wanted, const std::vector<QColor>& backgrounds, double ratio = 4.5);

// Puts a look in force for the windows made from now on: the application's palette (the
// style's own light one for Classic, the desktop's for System) and font. The look last put
// in force, and its colours:
void ApplyLook(Look look);
Look CurrentLook();
const LookColours& Colours();
// The desktop's palette as it was before any look was applied; tests and the screenshot
// tool set another (a dark one) in its place.
QPalette DesktopPalette();
void SetDesktopPalette(const QPalette& palette);
// A dark desktop palette, for trying the System look where the desktop has none.
QPalette DarkDesktopPalette();

// The one family of the windows and the printed reports (DejaVu Sans, as the reports use;
// characters it lacks come from the machine's fallback fonts).
QString FontFamily();
QFont SansFont(double points, bool bold = false);

// Text and background colours of a widget (its palette, so that styles keep their shapes).
void Paint(QWidget* widget, const QColor& text, const QColor& background);
void PaintText(QWidget* widget, const QColor& text);

// A grid cell's lines as the widgets show them, "\n" between them.
QString CellText(const CellLines& lines);

}  // namespace orv::app
