// The looks' colours: every small text reads at 4.5:1 or more against its background, in
// the Classic look and in the System look over a light or a dark desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

#include "window_style.h"

namespace orv::app::test {
namespace {

TEST(ContrastRatio, GivesTheKnownRatiosOfTheWebsGuidelines) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},  // the grey that just fails
        {QColor(0x00, 0x80, 0x00), QColor(0xC0, 0xC0, 0xFF), 2.99},  // the old panel green
        {QColor(0x00, 0x00, 0xFF), Qt::white, 8.59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.name().toStdString() + " on " + c.b.name().toStdString());
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01);  // the order does not count
    }
}

TEST(Look, EveryTextOfEachLookReadsOnItsBackground) {
    const struct {
        const char* name;
        Look look;
        QPalette desktop;
    } looks[] = {
        {"Classic", Look::Classic, QApplication::style()->standardPalette()},
        {"Classic on a dark desktop", Look::Classic, DarkDesktopPalette()},
        {"System, light", Look::System, QApplication::style()->standardPalette()},
        {"System, dark", Look::System, DarkDesktopPalette()},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        const LookColours c = ColoursOf(l.look, l.desktop);
        for (const TextOnBackground& pair : TextPairs(c)) {
            EXPECT_GE(ContrastRatio(pair.text, pair.background), 4.5)
                << pair.what << ": " << pair.text.name().toStdString() << " on "
                << pair.background.name().toStdString();
        }
        // The marks stand out from the plain cells and lines, and from each other.
        EXPECT_GE(ContrastRatio(c.markCross, c.grid), 1.3);
        EXPECT_GE(ContrastRatio(c.markCross, c.box), 1.3);
        EXPECT_NE(c.markLine, c.markCross);
        EXPECT_NE(c.markLine, c.grid);
    }
    // Classic keeps the program's hues: only the green and the red that did not read changed.
    const LookColours classic = ColoursOf(Look::Classic, QPalette());
    EXPECT_EQ(classic.window, QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(classic.panel, QColor(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(classic.label, QColor(0x00, 0x00, 0xFF));
}

TEST(Look, ReadableMovesAColourAsLittleAsNeededAndKeepsItsHue) {
    const QColor red(0xFF, 0x00, 0x00);
    EXPECT_EQ(Readable(red, {Qt::black}), red);  // already reads: unchanged
    const QColor onWhite = Readable(red, {Qt::white});
    EXPECT_GE(ContrastRatio(onWhite, Qt::white), 4.5);
    EXPECT_LT(ContrastRatio(onWhite, Qt::white), 5.0);  // no darker than needed
    EXPECT_EQ(onWhite.hslHue(), red.hslHue());
    const QColor onDark = Readable(QColor(0xB0, 0x00, 0x00), {QColor(0x1E, 0x1E, 0x20)});
    EXPECT_GE(ContrastRatio(onDark, QColor(0x1E, 0x1E, 0x20)), 4.5);
    EXPECT_GT(onDark.lightness(), QColor(0xB0, 0x00, 0x00).lightness());
}

TEST(Look, IsKeptByItsName) {
    for (Look look : {Look::Classic, Look::System}) EXPECT_EQ(ParseLook(LookName(look)), look);
    EXPECT_EQ(ParseLook("dark"), std::nullopt);
    EXPECT_EQ(ParseLook(""), std::nullopt);
}

}  // namespace
}  // namespace orv::app::test
