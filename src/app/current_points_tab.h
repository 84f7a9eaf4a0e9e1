#pragma once
// The tab "Current Open Points": today's Gregorian and Chinese designations, the clock and
// the points open now under each system.

#include <QWidget>

#include "look.h"
#include "views/current_points.h"

class QLabel;
class QListWidget;

namespace orv::app {

class CurrentPointsTab : public QWidget {
    Q_OBJECT
  public:
    CurrentPointsTab(const Twips& twips, QWidget* parent = nullptr);

    void SetClockText(const QString& text);
    void Show(const CurrentPointsView& view);

    QString ClockText() const;
    QString GregorianText() const;
    QString ChineseText() const;
    QListWidget* List() const { return list_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Twips twips_;
    QLabel* captions_;   // Text5
    QLabel* gregorian_;  // Text3(0)
    QLabel* clock_;      // Text1
    QLabel* chinese_;    // Text3(1)
    QListWidget* list_;  // List3(1)
};

}  // namespace orv::app
