/*
 * Holds the program's look as shared state: the chosen look, its computed colours and the desktop
 * palette. ApplyLook sets the look and colours along with the application's palette and font;
 * Colours hands the colours out, and Paint and PaintText put them on a widget through its palette.
 * The classic look uses fixed values, while under the system look Readable shifts the lightness of
 * text colours towards a wanted contrast with their backgrounds.
 */
#include "window_style.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace orv::app {

namespace {

Look g_look = Look::Classic;
std::optional<LookColours> g_colours;
std::optional<QPalette> g_desktop;

// Undoes the sRGB encoding of one channel (0 to 1), as luminance is a sum over linear light: a
// short straight piece near black, a power curve above it.
double Channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    // The weights add up to 1, so black gives 0 and white 1; green counts for most.
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

double WorstRatio(const QColor& text, const std::vector<QColor>& backgrounds) {
    // 21 is the ratio of white to black, (1 + 0.05) / (0 + 0.05), the highest there is, so a
    // background can only lower it; an empty list returns 21.
    double worst = 21;
    for (const QColor& b : backgrounds) worst = std::min(worst, ContrastRatio(text, b));
    return worst;
}

// `a` laid over `b` at `share` (0 to 1).
QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                            static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                            static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

std::string_view LookName(Look look) {
    return look == Look::System ? "system" : "classic";
}

// Exact and case-sensitive, the reverse of LookName; other text gives nullopt, so the caller
// chooses the fallback.
std::optional<Look> ParseLook(std::string_view text) {
    if (text == "classic") return Look::Classic;
    if (text == "system") return Look::System;
    return std::nullopt;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& wanted, const std::vector<QColor>& backgrounds, double ratio) {
    if (WorstRatio(wanted, backgrounds) >= ratio) return wanted;
    // The same hue and saturation, lighter or darker in small steps; the nearer of the two
    // that reads, else whichever reads best.
    const QColor hsl = wanted.toHsl();
    const float h = hsl.hslHueF(), s = hsl.hslSaturationF(), l = hsl.lightnessF();
    std::optional<QColor> best;
    double bestRatio = 0;
    // From lightness 0.5 the order is 0.49, 0.51, 0.48, 0.52 and so on, so the first hit is the
    // nearest and a tie goes to the darker. A hundred steps reach both ends from any start.
    for (int step = 1; step <= 100; ++step) {
        for (float dir : {-1.0f, 1.0f}) {
            const float tried = l + dir * static_cast<float>(step) / 100.0f;
            if (tried < 0 || tried > 1) continue;
            // A grey reports a negative hue; with saturation 0 the hue has no effect, so 0 serves.
            const QColor c = QColor::fromHslF(h < 0 ? 0 : h, s, tried).toRgb();
            const double r = WorstRatio(c, backgrounds);
            if (r >= ratio) return c;
            if (r > bestRatio) bestRatio = r, best = c;
        }
    }
    // No lightness reached the ratio, so the result falls short of it, and the caller gets no sign
    // of that.
    return best.value_or(wanted);
}

LookColours ColoursOf(Look look, const QPalette& d) {
    LookColours c;
    if (look == Look::Classic) {
        // The program's own colours; the green and the red are darker than they once were,
        // so that small text on the lavender panel and the cyan window reads (4.5:1 or more).
        c.window = QColor(0xC0, 0xFF, 0xFF);
        c.box = QColor(0x80, 0xFF, 0xFF);
        c.grid = Qt::white;
        c.panel = QColor(0xC0, 0xC0, 0xFF);
        c.caption = Qt::white;
        c.about = QColor(0xE0, 0xE0, 0xE0);
        c.invalid = QColor(0xFF, 0xB0, 0xB0);
        c.noted = QColor(0xE2, 0xF5, 0xD8);
        c.text = Qt::black;
        c.label = QColor(0x00, 0x00, 0xFF);
        c.alert = QColor(0xB0, 0x00, 0x00);
        c.panelText = QColor(0x00, 0x55, 0x00);
        c.markLine = QColor(0xFF, 0xF2, 0xB3);
        c.markCross = QColor(0xFF, 0xC0, 0x00);  // apart from white and from the lists' cyan
        c.markText = Qt::black;
        return c;
    }
    // The desktop's colours; the program's hues (blue, red, green) made as light or dark as
    // its backgrounds need.
    c.window = d.color(QPalette::Window);
    c.box = d.color(QPalette::Base);
    c.grid = d.color(QPalette::Base);
    c.panel = d.color(QPalette::AlternateBase);
    c.caption = d.color(QPalette::Base);
    c.about = d.color(QPalette::Window);
    // On a white box the green channel becomes 48 * 0.35 + 255 * 0.65, about 183, which gives a
    // pale red.
    c.invalid = Mix(QColor(0xFF, 0x30, 0x30), c.box, 0.35);
    c.noted = Mix(QColor(0x40, 0xB0, 0x40), c.box, 0.2);
    c.markLine = Mix(d.color(QPalette::Highlight), c.box, 0.25);
    c.markCross = Mix(d.color(QPalette::Highlight), c.box, 0.5);
    // Grid and about need no place in this list: here they equal box and window.
    c.text = Readable(d.color(QPalette::Text), {c.window, c.box, c.panel});
    c.label = Readable(d.color(QPalette::Link), {c.window, c.box, c.caption, c.invalid});
    c.alert = Readable(QColor(0xB0, 0x00, 0x00), {c.window, c.box, c.about});
    c.panelText = Readable(QColor(0x00, 0x55, 0x00), {c.panel});
    c.markText = Readable(d.color(QPalette::Text), {c.markLine, c.markCross, c.noted});
    return c;
}

// A background added here for a text colour also belongs in that colour's Readable list in
// ColoursOf, or the system look won't fit the text to it.
std::vector<TextOnBackground> TextPairs(const LookColours& c) {
    return {
        {"label on the window (start date, notes, selector lines)", c.label, c.window},
        {"label in the date box and the lists", c.label, c.box},
        {"label in the system's name", c.label, c.caption},
        {"label in a date box that holds no date", c.label, c.invalid},
        {"label on the about box (home page)", c.label, c.about},
        {"alert on the window (hint, daylight, a refused text)", c.alert, c.window},
        {"alert in a list", c.alert, c.box},
        {"alert on the about box (title)", c.alert, c.about},
        {"panel text on the panels", c.panelText, c.panel},
        {"text of the about box", c.text, c.about},
        {"text of the grids", c.text, c.grid},
        {"mark text on a marked line", c.markText, c.markLine},
        {"mark text on the present cell or the next opening", c.markText, c.markCross},
        {"mark text on a day with a solar term", c.markText, c.noted},
    };
}

QPalette DesktopPalette() {
    // Read once and kept, because after ApplyLook the application's palette may be the program's
    // own.
    if (!g_desktop) g_desktop = QGuiApplication::palette();
    return *g_desktop;
}

void SetDesktopPalette(const QPalette& palette) {
    // Colours already computed stay as they are until the next ApplyLook.
    g_desktop = palette;
}

QPalette DarkDesktopPalette() {
    QPalette p;
    const QColor window(0x2B, 0x2B, 0x2E), base(0x1E, 0x1E, 0x20), text(0xE8, 0xE8, 0xE8);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, QColor(0x33, 0x33, 0x3A));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(0x3A, 0x3A, 0x3E));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Highlight, QColor(0x3D, 0x7E, 0xDB));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(0x6A, 0xA8, 0xFF));
        p.setColor(group, QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x3E));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x55));
        p.setColor(group, QPalette::Midlight, QColor(0x44, 0x44, 0x48));
        p.setColor(group, QPalette::Mid, QColor(0x30, 0x30, 0x33));
        p.setColor(group, QPalette::Dark, QColor(0x18, 0x18, 0x1A));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    // Disabled widgets share the backgrounds but get grey text, so this group is set apart from
    // the loop above.
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0x3A, 0x3A, 0x3E));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

void ApplyLook(Look look) {
    // Must come before setPalette: a first read after it would store the palette set below as the
    // desktop's.
    const QPalette desktop = DesktopPalette();
    g_look = look;
    g_colours = ColoursOf(look, desktop);
    // Without a widgets application the look and colours are still set; only the palette and font
    // are skipped.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setPalette(look == Look::Classic ? QApplication::style()->standardPalette()
                                                       : desktop);
        QApplication::setFont(SansFont(9));  // dialogs, messages and the help
    }
}

Look CurrentLook() {
    return g_look;
}

const LookColours& Colours() {
    // Before any ApplyLook the classic colours serve, and their branch ignores the palette passed.
    // The reference points into g_colours, so after a later ApplyLook it shows the new values.
    if (!g_colours) g_colours = ColoursOf(Look::Classic, QPalette());
    return *g_colours;
}

QString FontFamily() {
    return QStringLiteral("DejaVu Sans");
}

QFont SansFont(double points, bool bold) {
    QFont f;
    f.setFamilies({FontFamily(), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void Paint(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette p = widget->palette();
    // Widgets differ in the role they draw with: entry fields use Text on Base, labels WindowText
    // on Window, buttons ButtonText. Setting them together lets one call suit these kinds.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        p.setColor(role, text);
    }
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Window, background);
    widget->setPalette(p);
    // A plain widget or label doesn't fill its background by itself, so the colour would not show.
    widget->setAutoFillBackground(true);
}

// Leaves the background alone, so a label still lets its parent show through.
void PaintText(QWidget* widget, const QColor& text) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    widget->setPalette(p);
}

QString CellText(const CellLines& lines) {
    return QString::fromStdString(JoinedLines(lines, "\n"));
}

}  // namespace orv::app
