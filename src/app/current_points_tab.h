#pragma once
// The tab "Current Open Points": today's Gregorian and Chinese designations, the clock and
// the points open now under each system.

#include <QStringList>
#include <QWidget>

#include "window_style.h"
#include "views/current_points.h"

class QFontMetrics;
class QLabel;
class QListWidget;

namespace orv::app {

// Breaks text into lines no wider than width, only after ", " or "; "; a piece wider than
// width stays whole on its own line. Lines are joined with "\n".
QString WrapAtSeparators(const QString& text, const QFontMetrics& metrics, int width);

class CurrentPointsTab : public QWidget {
    Q_OBJECT
  public:
    CurrentPointsTab(const Twips& twips, QWidget* parent = nullptr);

    void SetClockText(const QString& text);
    void Show(const CurrentPointsView& view);
    // The lines under the header that name the settings off their default (time basis,
    // solar time, the day's and the period's stem-branch); hidden when empty.
    void SetNote(const QStringList& lines);
    QString Note() const;
    // One tooltip per item of the list (the points' reference lines); "" for none.
    void SetItemTooltips(const QStringList& tips);

    QString ClockText() const;
    QString GregorianText() const;
    QString ChineseText() const;
    QString CalendarText() const;  // the pillars and the solar terms, one a line
    QListWidget* List() const { return list_; }
    QStringList Items() const;  // the shown lines, unbroken

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillList();

    Twips twips_;
    QStringList items_;
    QStringList tips_;
    QWidget* header_;            // the panel of the captions and values
    QLabel* gregorianCaption_;   // Text5
    QLabel* chineseCaption_;
    QLabel* gregorian_;  // Text3(0)
    QLabel* clock_;      // Text1
    QLabel* chinese_;    // Text3(1)
    QLabel* note_;       // the settings off their default
    QLabel* calendar_;   // the pillars and the solar terms of now
    QListWidget* list_;  // List3(1)
};

}  // namespace orv::app
